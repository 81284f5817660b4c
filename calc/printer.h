// The printer on the first parallel port, driven through the BIOS one
// character at a time.
#pragma once

// Sends one character; 0, or -8 (LastError 8) when the printer did not
// take it.
int prchar(char c);
// Sends text while LastError stays 0; 0, or minus LastError.
int prtext(const char* text);
// "  Printer Not Ready" in the calculator's title window.
void ShowPrinterNotReady();
