#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/loading/SceneBuilder.h"
#include "engine/loading/SceneError.h"
#include "engine/loading/TemplatePreload.h"
#include "engine/scenes/FieldInput.h"

namespace engine {

// A scene file read and parsed, or why it could not be; for a background load, also the
// templates it names.
struct ParsedScene {
  SceneJson document;
  SceneError error;
  bool ok = false;
  std::vector<ParsedTemplate> templates;
};

// One background load of a scene. Its file and the templates it names are read and parsed on a
// worker thread; the templates the content does not hold yet, then the scene's objects, are built
// a slice per frame on the frame thread. Progress runs from 0 to 0.9 while that goes on; once the
// scene is complete, the next frame builds nothing and puts it in place of the current one at its end
// and the load reports done (progress 1). A load whose file is broken logs why, fails and never
// finishes.
class SceneLoad {
 public:
  float progress() const { return done_ ? 1.0f : 0.9f * buildProgress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;

  std::string sceneName_;
  std::string file_;
  std::future<ParsedScene> parsing_;
  std::unique_ptr<TemplatePreload> templates_;
  std::unique_ptr<SceneBuilder> builder_;
  float buildProgress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

}  // namespace engine
