#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/Handle.h"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine

namespace app {

// The F3 overlay: the real time per frame, averaged over the last kFrames frames, as interface
// text in the top-left corner above every other canvas. It is an object of the world that
// survives scene changes, hidden until toggled.
class FrameTimeOverlay {
 public:
  static constexpr std::size_t kFrames = 30;

  explicit FrameTimeOverlay(engine::World& world);

  void Toggle();
  bool shown() const;
  // The real seconds the last frame took.
  void AddFrame(double seconds);
  // What the overlay shows now ("16.7 ms per frame"); empty until a frame has been added.
  std::string text() const;

  static std::string Describe(double averageSeconds);

 private:
  engine::Handle<engine::GameObject> root_;
  engine::Handle<engine::Text> text_;
  std::array<double, kFrames> frames_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};

}  // namespace app
