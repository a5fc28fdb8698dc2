// Feeds arbitrary bytes to the bindings reader as bindings.json: the text is refused with a reason
// or read into bindings that save to a text reading back the same, never a crash, leak or read out
// of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sdl/input/Bindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<sdl::Bindings> bindings = sdl::Bindings::Parse(text, error);
  if (!bindings) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::string again;
  const std::optional<sdl::Bindings> reread = sdl::Bindings::Parse(bindings->ToJson(), again);
  if (!reread || !(*reread == *bindings)) std::abort();
  return 0;
}
