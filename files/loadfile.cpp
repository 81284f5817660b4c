// Whole-file loading: measure the file, take a block, read it in.
#include "files/loadfile.h"

#include "files/dsfile.h"
#include "memory/partition.h"
#include "pc/pc.h"

namespace {

int Load(const char* name, int* file, uint16_t buffer, uint16_t* end, bool keep) {
  *file = dsopen(name, "r");
  if (*file == 0) return 0;
  // With keep set, a failure leaves the file open in *file, and closing it falls to the caller.
  auto fail = [&]() {
    if (!keep) {
      dsclose(*file);
      *file = 0;
    }
    return 0;
  };
  const uint32_t zero = 0;
  uint32_t length = 0;
  if (dslseek(*file, &zero, 2) != 0 || dslocate(*file, &length) != 0) return fail();
  // A file of 64 KiB or more is simply longer than the cap.
  const uint32_t size = length > 0xFFFF ? 0xFFFF : length;
  // One byte beyond the file leaves room for the NUL: 100 bytes take a block of 101 and 22015 take
  // 22016, but from 22016 on the block is all data and gets no NUL.
  const uint32_t count = size + 1 < kWholeFileCap ? size + 1 : kWholeFileCap;
  FreeHeld(buffer);
  if (r_salloc(buffer, uint16_t(count)) == 0) return fail();
  const uint16_t block = CellValue(buffer);
  const bool whole = size < kWholeFileCap;
  // Measuring left the position at the end of the file, where a read would return nothing.
  if (dslseek(*file, &zero, 0) != 0) return fail();
  const int got = dsread(*file, block, uint16_t(whole ? size : count));
  if (got < 0) {
    FreeHeld(buffer);
    return fail();
  }
  uint16_t stop = uint16_t(block + got);
  // The NUL follows the bytes really read, so a short read still ends as text.
  if (whole) pc::pokeb(pc::data_segment(), stop++, 0);
  if (end != nullptr) *end = stop;
  if (!keep) {
    dsclose(*file);
    *file = 0;
  }
  return 1;
}

}  // namespace

int LoadWholeFile(const char* name, int* file, uint16_t buffer, uint16_t* end) {
  return Load(name, file, buffer, end, false);
}

int LoadWholeFileKeepOpen(const char* name, int* file, uint16_t buffer, uint16_t* end) {
  return Load(name, file, buffer, end, true);
}
