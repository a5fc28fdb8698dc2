#include "sdl/audio/AlsaMessages.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace sdl {

#ifdef __EMSCRIPTEN__

// The browser has no ALSA, and a dlopen there stops the program.
void QuietAlsaMessages() {}

#else

namespace {

// ALSA's snd_lib_error_handler_t; declared here since SDL loads ALSA at run time and the build
// needs no ALSA headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void Discard(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsaMessages() {
  static const bool done = [] {
    // The library SDL opens later is this same one; it stays loaded for the handler to stay set.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;
    const auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    return set && set(&Discard) == 0;
  }();
  (void)done;
}

#endif

}  // namespace sdl
