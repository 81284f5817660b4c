// The C calls that the web page makes (frontends/web/api.cpp tells what
// each does).
#pragma once

#include <cstdint>

extern "C" {
// Starts the program, moves its time on and carries keys, picture, sound and text between page and
// program as plain C types; the pointers returned lead into buffers the module keeps and reuses.
void zw_start(const char* args);
int zw_add_files(const uint8_t* pack, uint32_t size);
const char* zw_error();
void zw_run(uint32_t clocks);
int zw_running();
int zw_key(const char* code, const char* key, int modifiers);
void zw_break();
int zw_frame_new();
const uint8_t* zw_frame();
void zw_sound(int on);
const int16_t* zw_sound_data();
uint32_t zw_sound_count();
void zw_sound_take();
uint32_t zw_rate();
uint32_t zw_timer_hz();
const char* zw_screen_text();
const char* zw_console();
void zw_next_disk();
uint32_t zw_disk_state();
uint32_t zw_printer_size();
// Call straight after zw_printer_size(): screen, console and record text overwrite the same
// buffer.
const char* zw_printer_data();
void zw_record_keep(const char* text);
uint32_t zw_record_size();
const char* zw_record_data();
}
