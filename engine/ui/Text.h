#pragma once

#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/math/Color.h"

namespace engine {

// A text widget: what it shows (UTF-8), in which colour and at which font size in pixels.
class Text : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type);

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  int fontSize() const { return fontSize_; }
  // A size below 1 is refused with a log line.
  void SetFontSize(int size);

 private:
  std::string text_;
  Color color_ = Color::Black();
  int fontSize_ = 14;
};

}  // namespace engine
