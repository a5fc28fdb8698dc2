#include "app/autoplay/MenuPilot.h"

#include "app/script/ObjectPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"

namespace app {
namespace {

constexpr double kPressInterval = 0.5;
constexpr int kBoardButtons = 5;
// Below this much stored energy (two launches of a first-chapter level) the bot watches the
// rewarded ad that pays energy, once a visit to the menu, so that an ad that does not fill cannot
// hold it there.
constexpr int kEnergyWanted = 4;

bool Shown(const engine::World& world, std::string_view path) {
  const engine::GameObject* object = FindObject(world, path);
  return object && object->activeInHierarchy();
}

}  // namespace

void MenuPilot::Step(double seconds) {
  untilNextPress_ -= seconds;
  if (untilNextPress_ > 0) return;
  if (Act()) untilNextPress_ = kPressInterval;
}

bool MenuPilot::Act() {
  const std::string& scene = world_.activeSceneName();
  if (scene != "MainMenu") {
    askedForEnergy_ = false;
    shop_.Reset();
  }
  if (scene == "Consent") return hands_.Click("Canvas/AcceptButton");
  if (scene == "MainMenu") return OnMainMenu();
  if (scene == "campaignMode") return OnBoards();
  return false;
}

bool MenuPilot::OnMainMenu() {
  if (hands_.Click("Canvas/PrivacyPanel/AgreeButton")) return true;
  if (Shown(world_, "Canvas/UserProfilePannel")) {
    engine::GameObject* field = FindObject(world_, "Canvas/UserProfilePannel/NameField");
    auto* input = field ? field->GetComponent<engine::InputField>() : nullptr;
    if (input && input->text().empty() && input->interactable() && field->activeInHierarchy()) {
      input->Type(name_);
      input->EndEdit();
      return true;
    }
    return hands_.Click("Canvas/UserProfilePannel/ConfirmButton");
  }
  if (!askedForEnergy_ && world_.prefs().GetInt("Power") < kEnergyWanted &&
      (hands_.Click("Canvas/LowPower/EnergyAd") || hands_.Click("Canvas/PlayerMode/EnergyAd"))) {
    askedForEnergy_ = true;
    return true;
  }
  if (!shop_.done()) return shop_.Act();
  return hands_.Click("Canvas/PlayerMode/Campaign");
}

bool MenuPilot::OnBoards() {
  // Too little energy for the level: back to the menu, where the energy offer is.
  if (Shown(world_, "Canvas/MenuBoards/LowPower")) return hands_.Click("Canvas/Back");
  if (Shown(world_, "Canvas/MenuBoards/LevelBoard")) {
    if (!PickLastUnlocked("Canvas/MenuBoards/LevelBoard/Level", "Canvas/MenuBoards/LevelBoard/Play")) return false;
    ++refusedPlays_;
    return hands_.Click("Canvas/MenuBoards/LevelBoard/Play");
  }
  return PickLastUnlocked("Canvas/MenuBoards/ChapterBoard/Chapter", "Canvas/MenuBoards/ChapterBoard/Continue") &&
         hands_.Click("Canvas/MenuBoards/ChapterBoard/Continue");
}

// A locked entry can be highlighted but leaves `go` unusable, as its lock shows; the last entry
// that leaves it usable is the furthest one the player has reached.
bool MenuPilot::PickLastUnlocked(const std::string& prefix, const std::string& go) {
  for (int number = kBoardButtons; number >= 1; --number) {
    if (hands_.Click(prefix + std::to_string(number)) && hands_.Usable(go)) return true;
  }
  return false;
}

}  // namespace app
