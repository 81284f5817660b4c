#include "files/errors.h"

#include "machine/detect.h"
#include "machine/keyboard.h"
#include "screen/windows.h"

int8_t LastError;  // loaded by ResetProgram()

namespace {

struct ErrorText {
  int8_t code;
  const char* message;
};

// Ends with the pair whose text every other code shows.
constexpr ErrorText kMessages[] = {
    {1, "Disk full"},        {3, "Too many fd"}, {5, "No such fd"},
    {6, "No such wn"},       {8, "Syser"},       {11, "Too many wn"},
    {15, "Bad file format"}, {16, "No memory"},  {-1, "No such error code"},
};

// System error numbers 0 to 18 in order.
constexpr int8_t kSystemToCode[19] = {-1, 8, 13, 13, 3, 8, 5, 8, 8, 8, 8, 8, 8, 8, -1, 8, 8, 8, 17};

constexpr int kErrorRow = 24;
constexpr int kErrorColour = 3;

void ClearErrorRow() {
  txcell(' ', 0, kErrorRow, 0, ScreenColumns);
}

}  // namespace

int8_t errmap(int system_error) {
  if (system_error < 0 || system_error > 18) return kErrUnknown;
  return kSystemToCode[system_error];
}

const char* errmessage(int code) {
  const ErrorText* entry = kMessages;
  while (entry->code != code && entry->code != -1) ++entry;
  return entry->message;
}

void errshow(int code, const char* where) {
  ClearErrorRow();
  int column = 0;
  // The line is cut at the screen's edge rather than run off it.
  auto put = [&column](char c) {
    if (column < ScreenColumns) txcell(uint8_t(c), kErrorColour, kErrorRow, column++, 1);
  };
  for (const char* p = errmessage(code); *p != '\0'; ++p) put(*p);
  put(' ');
  for (const char* p = where; *p != '\0'; ++p) put(*p);
  keyread();
  ClearErrorRow();
}
