// The screens that open the program: start-up with the title, the names
// pages, and the welcome with the name entry.
#pragma once

// Runs once before the first name entry: the screen, the data directory,
// the picture cache, the title with its tune, and the names pages on 'C'.
void StartupSequence();
// The two pages of names read from the files "names" and "names2".
void ShowNamesScreens();
// Asks for the student's name; leaves ProgramState at 3 or ends the program.
void WelcomeNameEntry();
