/*
 * Opens the URL from the page's main thread and reports success regardless.
 */
#include "web/BrowserUrlOpener.h"

#include <emscripten/em_asm.h>

namespace web {

bool BrowserUrlOpener::Launch(const std::string& url) {
  MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
  return true;
}

}  // namespace web
