#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What a headless run was told on the command line.
struct HeadlessOptions {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::uint64_t> seed;
  double frameTime = 1.0 / 60.0;
  // The first scene: by name from the build list, or any scene file; else build position 0.
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> sceneFile;
  // Frames to run without a script (0: until the game quits).
  std::int64_t frames = 0;
  std::optional<std::filesystem::path> script;
  // Buttons pressed, in order, once the first scene has started (a run without a script).
  std::vector<std::string> presses;
  // The bot plays (beside the script's commands, if any), writing a line per mission to the report.
  bool autoplay = false;
  std::optional<std::filesystem::path> autoplayReport;
  // Unset: the content folder of the source tree this binary was built from.
  std::optional<std::filesystem::path> contentDir;
};

}  // namespace app
