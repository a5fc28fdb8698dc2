#include "web/PicturesFolder.h"

namespace web {

// Same signature as on the desktop, where the data folder is the last resort; here it never is.
std::filesystem::path PicturesFolder(const std::filesystem::path&) { return "/screenshots"; }

}  // namespace web
