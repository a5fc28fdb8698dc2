#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// Null-safe steps on the widgets of the result and pause panels: a widget the scene leaves out is
// simply not shown.
namespace game::panel {

inline void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

inline void SetTextActive(const engine::Handle<engine::Text>& text, bool active) {
  if (text) text->gameObject().SetActive(active);
}

inline void Show(const engine::Handle<engine::Text>& text, std::string shown) {
  if (text) text->SetText(std::move(shown));
}

inline void Show(const engine::Handle<engine::Text>& text, int value) { Show(text, std::to_string(value)); }

}  // namespace game::panel
