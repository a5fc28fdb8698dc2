#include "desktop/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>
#include <system_error>
#include <thread>

#include "engine/platform/Log.h"

namespace desktop {
namespace {

// xdg-open may run as long as the handler it starts, so the wait for it cannot happen on the
// frame thread. A detached thread per launch waits for exactly this child, which leaves every
// other child of the process, and the process-wide SIGCHLD disposition, untouched.
void ReapInBackground(pid_t child) {
  try {
    std::thread([child] {
      int status = 0;
      pid_t reaped = -1;
      do {
        reaped = waitpid(child, &status, 0);
      } while (reaped == -1 && errno == EINTR);
      if (reaped == child && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        engine::log::Error("xdg-open could not open the address (exit status " +
                   std::to_string(WEXITSTATUS(status)) + ")");
      }
    }).detach();
  } catch (const std::system_error& error) {
    engine::log::Error(std::string("cannot wait for xdg-open, it stays a zombie until exit: ") +
               error.what());
  }
}

}  // namespace

bool DesktopUrlOpener::Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  std::array<char*, 3> argv{program.data(), argument.data(), nullptr};

  posix_spawn_file_actions_t actions;
  if (int error = posix_spawn_file_actions_init(&actions); error != 0) {
    engine::log::Error("cannot start xdg-open: " + std::generic_category().message(error));
    return false;
  }
  // The handler outlives the game's files: it must not inherit the store's database or the log.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t child = -1;
  const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);

  if (error == ENOENT) {
    engine::log::Error("cannot open address: xdg-open was not found on PATH");
    return false;
  }
  if (error != 0) {
    engine::log::Error("cannot start xdg-open: " + std::generic_category().message(error));
    return false;
  }
  ReapInBackground(child);
  return true;
}

}  // namespace desktop
