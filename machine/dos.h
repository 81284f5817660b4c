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
// The current drive, 0 = A.
int dos_current_drive();
// Moves the file pointer to the end; 0 or the system's error number.
int dos_seek_end(int handle);
// Writes count bytes from the data segment at offset in one call; the
// number written, or -1.
int dos_write_data(int handle, uint16_t offset, uint16_t count);
// The date (year, month 1-12, day) and time of day (hour, minute, second).
void dos_get_date(int* year, int* month, int* day);
void dos_get_time(int* hour, int* minute, int* second);
