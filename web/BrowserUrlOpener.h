#pragma once

#include <string>

#include "engine/platform/UrlOpener.h"

namespace web {

// Opens the address in a new tab, with no handle back to the game's page (noopener). Only the
// http(s) addresses that engine::UrlOpener lets through get here. The browser answers nothing
// about a tab opened this way, so whether a popup blocker stopped it cannot be told.
class BrowserUrlOpener : public engine::UrlOpener {
 protected:
  bool Launch(const std::string& url) override;
};

}  // namespace web
