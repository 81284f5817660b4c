// Forced into every source file of the program (not the virtual PC, not the
// front-ends): the program reaches the host only through pc/pc.h.
// The allowed standard headers are read first; after that, any use of a host
// service below is a compile error.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Files, streams and the console.
#pragma GCC poison fopen freopen fdopen tmpfile popen open openat creat
#pragma GCC poison printf fprintf puts fputs putchar getchar scanf fscanf perror
#pragma GCC poison cout cerr clog cin ifstream ofstream fstream
// Clocks, sleeping and chance.
#pragma GCC poison rand srand random srandom drand48 random_device
#pragma GCC poison clock_gettime gettimeofday steady_clock system_clock high_resolution_clock
#pragma GCC poison sleep usleep nanosleep sleep_for sleep_until
// Processes and the environment.
#pragma GCC poison time clock exit _Exit quick_exit
#pragma GCC poison system getenv setenv fork exec execv execvp abort_handler_s
// Threads: the program is single-threaded; the machine owns its thread.
#pragma GCC poison pthread_create jthread
// Window and sound libraries.
#pragma GCC poison SDL_Init SDL_CreateWindow SDL_PollEvent SDL_GetTicks png_create_write_struct
