/*
 * Passes a file's path and bare name to the page's script, if present.
 */
#include "web/Download.h"

#include <emscripten/em_asm.h>

#include <string>

namespace web {

void OfferDownload(const std::filesystem::path& file) {
  const std::string path = file.string();
  const std::string name = file.filename().string();
  // Blocks until the script has run, so both pointers stay valid.
  MAIN_THREAD_EM_ASM(
      {
        const platform = Module['redoubtPlatform'];
        if (platform) platform.offerDownload(UTF8ToString($0), UTF8ToString($1));
      },
      path.c_str(), name.c_str());
}

}  // namespace web
