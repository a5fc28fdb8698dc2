#include "web/BrowserStorage.h"

#include <emscripten/em_asm.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace web {

std::optional<std::string> StorageRefusal() {
  // The page's answer is read on the main thread, where js/platform.js keeps it.
  // A pointer fits the int the call returns: the heap of wasm32 is addressed in 32 bits.
  char* refusal = reinterpret_cast<char*>(static_cast<std::uintptr_t>(MAIN_THREAD_EM_ASM_INT({
    const platform = Module['redoubtPlatform'];
    const refusal = platform ? platform.storageRefusal() : 'the game was linked without platform.js';
    return refusal ? allocateUTF8(refusal) : 0;
  })));
  if (!refusal) return std::nullopt;
  const std::unique_ptr<char, decltype(&std::free)> owned(refusal, &std::free);
  return std::string(owned.get());
}

void NoteStoreCommitted() {
  MAIN_THREAD_EM_ASM({
    const platform = Module['redoubtPlatform'];
    if (platform) platform.noteCommit();
  });
}

}  // namespace web
