// The program's hooks on the timer (08h), video (10h), timer tick (1Ch) and
// system (21h) interrupts, and the state they share with the foreground.
#pragma once

#include <cstdint>

#include "pc/pc.h"

// Called at every timer interrupt; the music player replaces it and calls
// the previous routine from its own.
using TickFn = void (*)();
extern TickFn TickRoutine;
// The divisor wanted for timer channel 0 (0 means 65536); the timer hook
// applies it at the end of its next interrupt.
extern uint16_t TimerDivisor;

// The segment of the command interpreter that started the program, or 0.
extern uint16_t CommandSeg;

// Finds CommandSeg by walking the parents of the program segment prefix.
uint16_t FindCommandSeg(uint16_t psp);
// Saves the four vectors and the machine state found at start-up, then
// points the vectors at the program's hooks.
void InstallHooks();

void ResetHooks();

// Clock60: a 16-bit fraction below a 32-bit count of sixtieths of a second.
extern uint32_t Clock60Count;
extern uint16_t Clock60Fraction;
