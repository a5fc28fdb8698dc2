#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneBuilder.h"

namespace testsupport {

// The first root object that the scene text builds, as if it were the file "test.json"; null with
// the parse or build error's description in `error`.
inline std::shared_ptr<engine::GameObject> BuildFirstRoot(engine::ContentLibrary& content, const std::string& text,
                                                          std::string& error) {
  engine::SceneJson document;
  engine::SceneError parseError;
  if (!engine::ParseJson(text, document, parseError)) {
    error = parseError.Describe();
    return nullptr;
  }
  engine::SceneBuilder builder(content, "test.json", std::move(document));
  builder.Run();
  if (builder.failed()) {
    error = builder.error().Describe();
    return nullptr;
  }
  std::vector<std::shared_ptr<engine::GameObject>> roots = builder.TakeRoots();
  if (roots.empty()) {
    error = "the scene has no objects";
    return nullptr;
  }
  return std::move(roots.front());
}

}  // namespace testsupport
