// What the script does to the grid: choosing its picture and layout ("@d"),
// clearing cells ("@c") and writing cell texts ("&c", "&d").
#pragma once

// "@d": reads the picture's name, draws it and selects its layout; the
// cells become empty.
void SetGridPicture();
// Prints blanks over cell n and empties its text.
void ClearGridCell(int n);
// "@c": clears the entry cells of the layout, keeping its headings.
void ClearGridEntries();
// "&c" (centre 1) or "&d" (centre 0): text into cell n.
void WriteCell(int n, const char* text, int centre);
