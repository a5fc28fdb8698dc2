#pragma once

#include <string>

namespace engine {

// Why a scene or template file was refused: the file, the line when the parser can tell it, the
// object path and field when the fault is in one, and what was wrong.
struct SceneError {
  std::string file;
  int line = 0;
  std::string objectPath;
  std::string field;
  std::string message;

  // "content/scenes/Splash.json:12: object "Canvas/Bar", field "value": expected a number"
  std::string Describe() const {
    std::string text = file;
    if (line > 0) text += ":" + std::to_string(line);
    text += ": ";
    if (!objectPath.empty()) text += "object \"" + objectPath + "\", ";
    if (!field.empty()) text += "field \"" + field + "\", ";
    return text + message;
  }
};

}  // namespace engine
