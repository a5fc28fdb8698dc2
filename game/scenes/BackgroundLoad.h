#pragma once

namespace game {

// A background scene load as the loading screen follows it, once per frame: the progress figure
// (0 to 0.9 while the scene is read and built), whether it is done, and whether it failed (a
// broken scene file; such a load never finishes).
class BackgroundLoad {
 public:
  virtual ~BackgroundLoad() = default;
  virtual float progress() const = 0;
  virtual bool isDone() const = 0;
  virtual bool failed() const = 0;
};

}  // namespace game
