// Diagnostic lines: word-wrapped into MessageWindow in MessageColour. Before
// any message window is open they go to the error line on row 24 instead,
// so that a fatal message is never waited on unseen.
#include "memory/diag.h"

#include "flow/runstate.h"
#include "machine/detect.h"
#include "machine/exit.h"
#include "machine/format.h"
#include "machine/keyboard.h"
#include "screen/windows.h"

namespace {

constexpr int kFallbackRow = 24;
constexpr int kFallbackColour = 3;
int fallback_column = 0;

void FallbackText(const char* text) {
  for (; *text != '\0' && fallback_column < ScreenColumns; ++text)
    txcell(uint8_t(*text), kFallbackColour, kFallbackRow, fallback_column++, 1);
}

}  // namespace

void DiagLine(const char* text) {
  WindowRecord* w = OpenWindowRecord(MessageWindow);
  if (w == nullptr) {
    txcell(' ', 0, kFallbackRow, 0, ScreenColumns);
    fallback_column = 0;
    FallbackText(text);
    return;
  }
  w->flags &= uint16_t(~kWinContinue);
  txputsc(MessageWindow, text, MessageColour);
}

void DiagText(const char* text) {
  if (OpenWindowRecord(MessageWindow) == nullptr) {
    FallbackText(text);
    return;
  }
  txputsc(MessageWindow, text, MessageColour);
}

void DiagHex(uint16_t value) {
  char text[6] = " ";
  *fmthex(text + 1, value, -4) = '\0';
  DiagText(text);
}

void r_pfatal(const char* text) {
  DiagLine(text);
  keyread();
  progexit(0);
}

void ResetDiag() {
  fallback_column = 0;
}
