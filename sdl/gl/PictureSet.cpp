/*
 * Loads picture descriptions from a folder and keeps them in one vector, searched by name. Load
 * gathers the .json paths, sorts them, parses each and passes the good ones to Add, which keeps
 * names unique. AddSprites then offers the held pictures to a sprite catalogue.
 */
#include "sdl/gl/PictureSet.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/ui/SpriteCatalog.h"

namespace sdl {

PictureSet PictureSet::Load(const std::filesystem::path& folder) {
  PictureSet set;
  std::error_code failure;
  std::vector<std::filesystem::path> files;
  // The error_code forms report failure without throwing. An error midway also ends the loop, and
  // the files found so far are then dropped.
  for (std::filesystem::directory_iterator it(folder, failure), end; !failure && it != end; it.increment(failure)) {
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  if (failure) {
    engine::log::Error("pictures folder " + folder.string() + " could not be read: " + failure.message());
    return set;
  }
  // Directory iteration has no set order; sorting makes the order of the pictures repeatable.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // Stands as the reason when the file does not open, as Parse is then not called.
    std::string error = "it could not be read";
    std::optional<PictureDescription> picture;
    if (in) picture = PictureDescription::Parse(file.stem().string(), text.str(), error);
    if (!picture) {
      engine::log::Error("picture " + file.string() + " left out: " + error);
      continue;
    }
    set.Add(std::move(*picture));
  }
  return set;
}

void PictureSet::Add(PictureDescription picture) {
  // A picture of the same name is replaced where it stands, so the order holds.
  const auto same = std::find_if(pictures_.begin(), pictures_.end(),
                                 [&](const PictureDescription& held) { return held.name == picture.name; });
  if (same != pictures_.end()) {
    *same = std::move(picture);
  } else {
    pictures_.push_back(std::move(picture));
  }
}

// The pointer leads into the vector, so a later Add may leave it dangling.
const PictureDescription* PictureSet::Find(std::string_view name) const {
  const auto found = std::find_if(pictures_.begin(), pictures_.end(),
                                  [&](const PictureDescription& held) { return held.name == name; });
  return found == pictures_.end() ? nullptr : &*found;
}

int PictureSet::AddSprites(engine::SpriteCatalog& catalog) const {
  int added = 0;
  for (const PictureDescription& picture : pictures_) {
    // An entry the catalogue already has wins over the picture's size.
    if (catalog.Find(picture.name)) continue;
    if (catalog.Add(picture.name, {static_cast<float>(picture.width), static_cast<float>(picture.height)})) ++added;
  }
  return added;
}

}  // namespace sdl
