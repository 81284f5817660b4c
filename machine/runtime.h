// The language runtime's start-up: the command line split into words, with
// "<" and ">" redirecting the standard input and output.
#pragma once

#include <cstdint>

constexpr int kMaxArgs = 30;

extern char CommandLine[128];
extern char* ArgVector[kMaxArgs];
extern int ArgCount;

// The end of the static data in the data segment, where the partition
// begins; read once by the memory manager, moved by nothing.
extern uint16_t HeapBreak;

// Copies the command tail out of the program segment prefix.
void KeepCommandTail(uint16_t psp);
// Splits CommandLine into ArgVector and applies redirections; a redirection
// that fails ends the program with status 10.
void SplitCommandLine();
// Closes the standard streams the runtime opened.
void RuntimeCleanup();
// Called once by progexit before the program ends; nullptr for none.
extern void (*AtProgramExit)();

void ResetRuntime();
