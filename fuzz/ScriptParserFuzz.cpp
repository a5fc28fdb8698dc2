// Feeds arbitrary bytes to the script runner as a script: every line must parse into a command or
// be refused with an error, never crash, leak or read out of bounds. Nothing is run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  app::ScriptRunner::FromText("fuzz.script", text);
  return 0;
}
