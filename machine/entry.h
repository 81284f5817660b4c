// Where DOS enters the program: DS = ES = the program segment prefix.
#pragma once

#include "pc/pc.h"

void StartProgram(pc::Regs& r);
