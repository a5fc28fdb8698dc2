#pragma once

#include <filesystem>

namespace web {

// Where the F12 key writes a screenshot before OfferDownload hands it to the browser: a folder in
// memory, outside the kept folder, so that pictures never take the store's room in IndexedDB.
std::filesystem::path PicturesFolder(const std::filesystem::path& dataFolder);

}  // namespace web
