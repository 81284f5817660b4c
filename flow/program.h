// Every program-wide variable back to its value at load, so the program can
// start afresh in the same process.
#pragma once

void ResetProgram();
