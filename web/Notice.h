#pragma once

#include <string_view>

namespace web {

// The line the page shows when the browser will not keep the player's progress.
inline constexpr std::string_view kCannotSaveNotice = "Progress cannot be saved in this browser";

// Shows `text` in the page's one-line notice element (#notice); an empty text hides it.
void ShowNotice(std::string_view text);

}  // namespace web
