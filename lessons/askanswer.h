// The "@i" command: one grid cell asked for and judged, or with cell 0 a
// wait on the step.
#pragma once

// Reads "(cell,kind,expected)" from the script and asks for the cell until
// the answer is accepted, the problem is skipped, or Esc.
void AskAnswer();
