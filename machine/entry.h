// Where DOS enters the program: DS = ES = the program segment prefix.
#pragma once

#include "machine/pc/pc.h"

void StartProgram(pc::Regs& r);
