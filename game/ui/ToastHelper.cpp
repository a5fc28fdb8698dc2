/*
 * Logs a message and builds a toast from two objects, a dark frame and a text label as its child,
 * then schedules the removal. Nothing is kept between calls; each one makes its own objects.
 */
#include "game/ui/ToastHelper.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void ToastHelper::ShowToast(engine::World& world, std::string_view message, bool longDuration) {
  engine::log::Info(message);
  engine::GameObject* toast = world.CreateObject(std::string(kObjectName));
  auto* frame = toast->AddComponent<engine::RectTransform>();
  // Equal anchors give the frame a fixed size, the 720 by 64 set below, instead of stretching it
  // with its parent.
  frame->SetAnchorMin({0.5f, 0});
  frame->SetAnchorMax({0.5f, 0});
  frame->SetAnchoredPosition({0, 90});
  frame->SetSizeDelta({720, 64});
  toast->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.1f, 0.85f});
  engine::GameObject* label = world.CreateObject("Message", toast);
  auto* labelFrame = label->AddComponent<engine::RectTransform>();
  // Anchors from corner to corner with no size delta make the label fill the frame, whatever size
  // that has.
  labelFrame->SetAnchorMin({0, 0});
  labelFrame->SetAnchorMax({1, 1});
  labelFrame->SetSizeDelta({0, 0});
  auto* text = label->AddComponent<engine::Text>();
  text->SetText(std::string(message));
  text->SetColor(engine::Color::White());
  // The widget default is too small to read at a glance on a phone or a wide window.
  text->SetFontSize(kFontSize);
  // The delay goes to Destroy, so the caller has nothing to hold or clean up.
  world.Destroy(toast, longDuration ? kLongSeconds : kShortSeconds);
}

}  // namespace game
