// Loads SDL2 at run time and looks up the functions the front-ends call.
#include "frontends/window/sdl.h"

#include <dlfcn.h>

#include <string>

namespace frontend {
namespace {

// The library's run-time name first; the development link for builds of
// SDL2 that have no versioned name.
constexpr const char* kLibraryNames[] = {"libSDL2-2.0.so.0", "libSDL2.so"};

enum class Loaded { NotYet, Yes, No };
Loaded loaded = Loaded::NotYet;
std::string failure;

bool load() {
  void* library = nullptr;
  for (const char* name : kLibraryNames) {
    library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library) break;
  }
  if (!library) {
    const char* why = dlerror();
    failure = std::string("cannot load SDL2 (") + kLibraryNames[0] + ")" +
              (why ? std::string(": ") + why : std::string());
    return false;
  }
  // Never closed: SDL keeps threads and drivers of its own until the end.
#define ZOT_SDL_LOOK_UP(fn)                                 \
  fn = reinterpret_cast<decltype(fn)>(dlsym(library, #fn)); \
  if (!fn) {                                                \
    failure = "the SDL2 library found has no " #fn;         \
    return false;                                           \
  }
  ZOT_SDL_FUNCTIONS(ZOT_SDL_LOOK_UP)
#undef ZOT_SDL_LOOK_UP
  return true;
}

}  // namespace

bool load_sdl(std::ostream& errors) {
  if (loaded == Loaded::NotYet) loaded = load() ? Loaded::Yes : Loaded::No;
  if (loaded == Loaded::No) errors << "zot: " << failure << "\n";
  return loaded == Loaded::Yes;
}

}  // namespace frontend
