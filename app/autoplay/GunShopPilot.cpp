/*
 * Steps through the gun shop as a state machine, with at most one successful press per Act call,
 * which returns true just when a press landed. In each tab it walks to the last gun, then back to
 * the first one that is owned or affordable, and selects it. After the last tab, or when a needed
 * button cannot be pressed, it leaves. Reset must come before another visit, since kDone ends
 * every later call.
 */
#include "app/autoplay/GunShopPilot.h"

#include <array>
#include <charconv>
#include <string_view>

#include "app/script/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

constexpr std::string_view kShop = "Canvas/GunShop";
constexpr std::array<std::string_view, 2> kTabs = {"Canvas/GunShop/AssaultTab", "Canvas/GunShop/SniperTab"};

bool Shown(const engine::World& world, std::string_view path) {
  const engine::GameObject* object = FindObject(world, path);
  return object && object->activeInHierarchy();
}

const engine::Text* TextAt(const engine::World& world, std::string_view path) {
  const engine::GameObject* object = FindObject(world, path);
  return object ? object->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void GunShopPilot::Reset() {
  phase_ = Phase::kOpen;
  category_ = 0;
  lastName_.clear();
}

bool GunShopPilot::Act() {
  switch (phase_) {
    case Phase::kOpen:
      if (Shown(world_, kShop)) {
        phase_ = Phase::kTab;
        return Act();
      }
      // The phase stays kOpen after this press; a later call moves on once the panel is active.
      if (hands_.Click("Canvas/PlayerMode/GunShop")) return true;
      // The mode panel is ready but has no shop to open; until it is ready, wait.
      if (hands_.Usable("Canvas/PlayerMode/Campaign")) phase_ = Phase::kDone;
      return false;
    case Phase::kTab:
      lastName_.clear();
      phase_ = Phase::kToLast;
      return hands_.Click(kTabs[static_cast<std::size_t>(category_)]) || Leave();
    case Phase::kToLast:
      return ToLast();
    case Phase::kChoose:
      return Choose();
    case Phase::kSelect:
      if (!hands_.Click("Canvas/GunShop/Select")) return Leave();
      return NextCategory();
    case Phase::kBack:
      return Leave();
    case Phase::kDone:
      return false;
  }
  return false;
}

bool GunShopPilot::ToLast() {
  const std::string name = ShownName();
  // A repeated name marks the end of the list: if Next stays on C, the calls read A, B, C, C and
  // the fourth starts choosing.
  if (name != lastName_) {
    lastName_ = name;
    return hands_.Click("Canvas/GunShop/Next") || Leave();
  }
  // Choose uses the same field to spot the first gun; left set, the last gun would end its walk at
  // once.
  lastName_.clear();
  phase_ = Phase::kChoose;
  return Choose();
}

// Owned guns show no Buy button; a gun further down the list than one owned is no better.
bool GunShopPilot::Choose() {
  // Leaving here skips any remaining tab too.
  if (Shown(world_, "Canvas/GunShop/OutOffCash")) return Leave();
  const std::string name = ShownName();
  if (!Shown(world_, "Canvas/GunShop/Buy")) return hands_.Click("Canvas/GunShop/Select") ? NextCategory() : Leave();
  if (CanAffordShown()) {
    phase_ = Phase::kSelect;
    return hands_.Click("Canvas/GunShop/Buy") || Leave();
  }
  // Back at the first gun, and it is neither owned nor affordable: nothing to have here.
  if (name == lastName_) {
    // Nothing has been pressed yet, so Act carries on with the next tab or Back within this call.
    NextCategory();
    return Act();
  }
  lastName_ = name;
  return hands_.Click("Canvas/GunShop/Previous") || Leave();
}

bool GunShopPilot::NextCategory() {
  ++category_;
  // With two tabs, 0 becomes 1 and opens the second; 1 becomes 2 and goes to kBack, so kTabs is
  // not indexed past its end.
  phase_ = category_ < static_cast<int>(kTabs.size()) ? Phase::kTab : Phase::kBack;
  return true;
}

bool GunShopPilot::Leave() {
  // Set before the click, so a failed Back is not retried.
  phase_ = Phase::kDone;
  return hands_.Click("Canvas/GunShop/Back");
}

std::string GunShopPilot::ShownName() const {
  const engine::Text* name = TextAt(world_, "Canvas/GunShop/GunName");
  return name ? name->text() : std::string();
}

bool GunShopPilot::CanAffordShown() const {
  const engine::Text* price = TextAt(world_, "Canvas/GunShop/WeaponPrice");
  if (!price) return false;
  const std::string& text = price->text();
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "500" passes, while "1,500" stops at the comma and counts as
  // unaffordable.
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return false;
  return world_.prefs().GetInt("Coins") >= value;
}

}  // namespace app
