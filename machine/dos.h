// The few DOS services the program calls, with texts copied into the data
// segment where DOS can read them. Results follow the system: a handle or a
// byte count, or -1 with the system's error number in *error.
#pragma once

#include <cstdint>

#include "pc/pc.h"

int dos_open(const char* name, int access, int* error);
int dos_create(const char* name, int* error);
int dos_close(int handle);
int dos_write(int handle, const char* text, int length);
int dos_version_major();
pc::FarPtr dos_getvect(uint8_t vector);
void dos_setvect(uint8_t vector, pc::FarPtr target);
// Selects drive 0 = A; changes directory. 0 or the system's error number.
int dos_select_drive(int drive);
int dos_chdir(const char* path);
