/*
 * Keeps recent frame times in a ring buffer and rewrites the label with their mean on each
 * accepted frame, whether or not the overlay is shown. The constructor builds a canvas object with
 * one text child, and toggling flips the active state of the root alone. Later calls reach both
 * through handles and check for null before use.
 */
#include "app/FrameTimeOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/rendering/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Above any canvas a scene might bring.
constexpr int kSortingOrder = 1'000'000;

}  // namespace

FrameTimeOverlay::FrameTimeOverlay(engine::World& world) {
  engine::GameObject* root = world.CreateObject("FrameTimeOverlay");
  root->AddComponent<engine::Canvas>()->SetSortingOrder(kSortingOrder);
  engine::GameObject* label = world.CreateObject("Text", root);
  auto* rect = label->AddComponent<engine::RectTransform>();
  // Anchors and pivot share one corner, so the position is an offset from it: 12 right and, as y
  // grows upwards, 12 down.
  rect->SetAnchorMin({0, 1});
  rect->SetAnchorMax({0, 1});
  rect->SetPivot({0, 1});
  rect->SetAnchoredPosition({12, -12});
  rect->SetSizeDelta({320, 32});
  auto* text = label->AddComponent<engine::Text>();
  text->SetColor({1, 0.92f, 0.3f, 1});
  text->SetFontSize(22);
  world.DontDestroyOnLoad(*root);
  root->SetActive(false);
  root_ = root;
  text_ = text;
}

void FrameTimeOverlay::Toggle() {
  if (engine::GameObject* root = root_.get()) root->SetActive(!root->activeSelf());
}

bool FrameTimeOverlay::shown() const {
  const engine::GameObject* root = root_.get();
  return root && root->activeSelf();
}

void FrameTimeOverlay::AddFrame(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) return;
  // Once 30 frames are in, next_ points at the oldest: after slot 29 it wraps to 0. Until then the
  // filled slots are 0 to count_ - 1, which is why the sum stops at count_.
  frames_[next_] = seconds;
  next_ = (next_ + 1) % kFrames;
  count_ = std::min(count_ + 1, kFrames);
  if (engine::Text* text = text_.get()) {
    text->SetText(Describe(std::accumulate(frames_.begin(), frames_.begin() + count_, 0.0) / count_));
  }
}

std::string FrameTimeOverlay::text() const {
  const engine::Text* text = text_.get();
  return text ? text->text() : std::string();
}

std::string FrameTimeOverlay::Describe(double averageSeconds) {
  char line[48];
  std::snprintf(line, sizeof line, "%.1f ms per frame", averageSeconds * 1000);
  return line;
}

}  // namespace app
