#pragma once

#include <filesystem>

#include "app/HeadlessOptions.h"

namespace app {

// The content folder used when --content-dir is not given: an installed binary's own (from its
// folder, ../share/redoubt/content under a usual prefix), else the source tree's it was built from.
std::filesystem::path DefaultContentDir();

// Runs the game without a window: readies the content and the scene manager (repeatable
// background loads), loads the first scene, then either runs frames or, with a script, runs the
// first scene in (one frame) and then the script's commands.
// Script runs keep the wall clock on a manual clock that starts at the system's local time and
// only set-clock moves, and record web addresses instead of opening them.
// Returns the process exit code: 0 done or the script passed, 1 the game could not start or the
// script did not pass.
int RunHeadless(const HeadlessOptions& options);

}  // namespace app
