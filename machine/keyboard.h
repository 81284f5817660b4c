// Reading the keyboard through the BIOS: test, read, discard typed-ahead
// keys, and wait with a time-out in sixtieths of a second.
#pragma once

#include <cstdint>

// 1 when a key is waiting (it stays waiting), else 0.
int keyready();
// The next key code; waits for one. Ctrl-Break gives DOS its chance first.
uint16_t keyread();
// Discards every waiting key, then waits for one more and discards it too.
void keyflushwait();
// Waits at most *timeout sixtieths of a second for a key. Returns the key
// (LastError 0, *timeout the time left) or kKeyTimedOut (LastError 9,
// *timeout 0).
uint16_t keywaittimed(uint32_t* timeout);
uint16_t keywait(uint16_t timeout);
