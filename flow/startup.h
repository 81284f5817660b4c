// The screens that open the program: start-up, welcome and name entry.
#pragma once

// Runs once before the first name entry: the screen and the data directory.
void StartupSequence();
// Asks for the student's name; leaves ProgramState at 3 or ends the program.
void WelcomeNameEntry();
