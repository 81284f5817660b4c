// The value stack's blocks. Until the partition allocator is in the
// program they come from two fixed buffers of the same size.
#include "calc/stacks.h"

#include <cstdint>

int32_t* ValueNums;
int32_t* ValueDens;

namespace {
int32_t NumBlock[kValueStackEntries];
int32_t DenBlock[kValueStackEntries];
}  // namespace

int ObtainValueStacks() {
  if (ValueNums != nullptr || ValueDens != nullptr) return -1;  // already held
  ValueNums = NumBlock;
  ValueDens = DenBlock;
  return 0;
}

void ReleaseValueStacks() {
  ValueNums = nullptr;
  ValueDens = nullptr;
}

void ResetValueStacks() {
  ReleaseValueStacks();
}
