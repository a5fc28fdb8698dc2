/*
 * Passes text to the page's script, if present.
 */
#include "web/Notice.h"

#include <emscripten/em_asm.h>

#include <string>

namespace web {

void ShowNotice(std::string_view text) {
  // A string_view need not end in the zero that UTF8ToString stops at.
  const std::string line(text);
  MAIN_THREAD_EM_ASM(
      {
        const platform = Module['redoubtPlatform'];
        if (platform) platform.showNotice(UTF8ToString($0));
      },
      line.c_str());
}

}  // namespace web
