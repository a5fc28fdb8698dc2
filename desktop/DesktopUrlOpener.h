#pragma once

#include <string>

#include "engine/platform/UrlOpener.h"

namespace desktop {

// Hands the address to the desktop's default handler through `xdg-open`, found on PATH. The
// address travels as a single program argument, never through a shell. Launch returns once the
// program has started; whether a browser then shows the page is the desktop's business (a failing
// xdg-open is logged when it exits).
class DesktopUrlOpener : public engine::UrlOpener {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace desktop
