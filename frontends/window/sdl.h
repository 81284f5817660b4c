// SDL2, loaded when a window or sound is wanted: zot is not linked with it,
// so that a headless or terminal run (and --help) starts without mapping
// SDL and the fifty libraries it brings.
#pragma once

#include <SDL2/SDL.h>

#include <ostream>

// Every SDL function the front-ends call. A new one is added here, and is
// then called by its own name in namespace frontend.
#define ZOT_SDL_FUNCTIONS(X)     \
  X(SDL_Init)                    \
  X(SDL_InitSubSystem)           \
  X(SDL_QuitSubSystem)           \
  X(SDL_Quit)                    \
  X(SDL_GetError)                \
  X(SDL_getenv)                  \
  X(SDL_SetHint)                 \
  X(SDL_GetCurrentVideoDriver)   \
  X(SDL_CreateWindow)            \
  X(SDL_DestroyWindow)           \
  X(SDL_SetWindowTitle)          \
  X(SDL_SetWindowMinimumSize)    \
  X(SDL_GetWindowFlags)          \
  X(SDL_SetWindowFullscreen)     \
  X(SDL_CreateRenderer)          \
  X(SDL_DestroyRenderer)         \
  X(SDL_GetRendererOutputSize)   \
  X(SDL_SetRenderTarget)         \
  X(SDL_SetRenderDrawColor)      \
  X(SDL_RenderClear)             \
  X(SDL_RenderCopy)              \
  X(SDL_RenderPresent)           \
  X(SDL_CreateTexture)           \
  X(SDL_DestroyTexture)          \
  X(SDL_UpdateTexture)           \
  X(SDL_StartTextInput)          \
  X(SDL_StopTextInput)           \
  X(SDL_PollEvent)               \
  X(SDL_GetTicks)                \
  X(SDL_GetPerformanceCounter)   \
  X(SDL_GetPerformanceFrequency) \
  X(SDL_Delay)                   \
  X(SDL_OpenAudioDevice)         \
  X(SDL_PauseAudioDevice)        \
  X(SDL_CloseAudioDevice)        \
  X(SDL_QueueAudio)              \
  X(SDL_GetQueuedAudioSize)

namespace frontend {

// Loads the SDL2 library and fills in the functions; false, with a note on
// errors, when it cannot be had. The library is loaded once and stays
// loaded; later calls give the first answer at once.
bool load_sdl(std::ostream& errors);

// The functions, named as SDL names them: inside namespace frontend a call
// such as SDL_Init(...) finds these pointers before SDL's own declarations,
// which are never linked. They are null until load_sdl() succeeds.
#define ZOT_SDL_POINTER(name) inline decltype(&::name) name = nullptr;
ZOT_SDL_FUNCTIONS(ZOT_SDL_POINTER)
#undef ZOT_SDL_POINTER

}  // namespace frontend
