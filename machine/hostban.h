// Forced into every source file of the program (not the virtual PC, not the
// front-ends): the program reaches the host only through pc/pc.h.
//
// The boundary is checked where it can be seen, at link level: a test lists
// the program library's undefined symbols and allows only the virtual PC's
// interface and a few string routines. This header adds what the linker
// cannot see: the machine's own headers refuse to be included, and the few
// host facilities that compile to no symbol at all (atomics, inline
// assembly, the time-stamp counter) are poisoned.
#pragma once

#define ZOT_PROGRAM_CODE 1

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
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

#pragma GCC poison atomic atomic_ref atomic_flag atomic_thread_fence atomic_signal_fence
#pragma GCC poison asm __asm__ __rdtsc __builtin_ia32_rdtsc
