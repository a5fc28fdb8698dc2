#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/ui/Toggle.h"
#include "tests/app/WindowTestSupport.h"

extern char** environ;

// SDL's X11 video talks to D-Bus (input methods, the screensaver), and libdbus keeps a buffer
// that only its own shutdown frees, which SDL never calls: LeakSanitizer would report that
// library's buffer at the exit of every test process that opened an X11 window.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace app {
namespace {

// A real X server without a screen, on a display number of its own choosing (so parallel tests
// never meet). SDL's video stays connected until the process ends, and Xlib ends a process whose
// server goes away, so a server that has had a client ends itself (-terminate) when this process
// does; one that never had a client is stopped here.
class Xvfb {
 public:
  Xvfb() {
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    const std::string fd = std::to_string(pipe[1]);
    const char* arguments[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                               "-terminate", nullptr};
    if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) pid_ = 0;
    ::close(pipe[1]);
    if (pid_ != 0) display_ = ReadDisplay(pipe[0]);
    ::close(pipe[0]);
  }
  ~Xvfb() {
    if (pid_ == 0 || connected_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;

  // ":N" once the server is ready; empty when it did not start.
  const std::string& display() const { return display_; }
  // A client is connected: the server now ends with this process.
  void Connected() { connected_ = true; }

 private:
  // Xvfb writes its display number once it accepts connections.
  static std::string ReadDisplay(int fd) {
    std::string number;
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10'000) == 1 && ::read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number.empty() ? number : ":" + number;
  }

  pid_t pid_ = 0;
  bool connected_ = false;
  std::string display_;
};

// A click in a real X11 window: SDL's mouse events for the window, in window coordinates, reach
// the button under the pointer and through it the operation it is bound to. Skipped where Xvfb is
// not installed or its GL has no 3.3 core context.
class WindowClickTest : public ::testing::Test, protected testing::WindowGameFixture {
 protected:
  void SetUp() override {
    if (xvfb_.display().empty()) GTEST_SKIP() << "Xvfb is not installed or did not start";
    setenv("DISPLAY", xvfb_.display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string why;
    game = Open(why);
    // SDL's video connects before the window opens, and stays.
    if (SDL_WasInit(SDL_INIT_VIDEO)) xvfb_.Connected();
    if (!game) GTEST_SKIP() << why << " under Xvfb";
  }

  bool RememberIsOn() const {
    const engine::GameObject* remember = game->world().Find("Canvas/Remember");
    return remember && remember->GetComponent<engine::Toggle>()->isOn();
  }

  Xvfb xvfb_;
};

TEST_F(WindowClickTest, AClickOnTheButtonRunsItsBoundOperationAndOneBesideItDoesNot) {
  sdl::LoopOptions loop;
  loop.frames = 12;
  int frame = 0;
  bool onAfterMiss = true;
  SDL_Point accept{-1, -1};
  loop.beforeFrame = [&] {
    ++frame;
    // The scene joins at the end of the first frame and is laid out by the second.
    if (frame == 3) testing::PushClick(*game, {4, 4});
    if (frame == 6) {
      onAfterMiss = RememberIsOn();
      accept = testing::WindowPointOf(*game, "Canvas/Accept");
      testing::PushClick(*game, accept);
    }
  };
  ASSERT_EQ(game->Run(loop), 0);
  EXPECT_EQ(game->window().window().windowSize().x, 640) << "a real window of the asked size";
  ASSERT_GE(accept.x, 0) << "Canvas/Accept was not laid out";
  EXPECT_FALSE(onAfterMiss) << "a click in the top-left corner hits no button";
  EXPECT_TRUE(RememberIsOn()) << "the click at " << accept.x << "," << accept.y << " pressed Accept";
}

}  // namespace
}  // namespace app
