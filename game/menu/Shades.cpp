/*
 * Switches glasses objects on a model according to the selection held by `GameManager` and the
 * ownership flags in the preferences. `ShadesOn` adds the selected pair without hiding another, so
 * a change of glasses needs `ShadesOff` first.
 */
#include "game/menu/Shades.h"

#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

using ObjectList = std::vector<engine::Handle<engine::GameObject>>;

// Does no range check of its own: callers must pass an index inside the list. An unset entry is
// skipped.
void SetEntryActive(const ObjectList& list, int index, bool active) {
  if (list[index]) list[index]->SetActive(active);
}

// Each list is checked separately, so one that is too short logs its error while the other still
// shows its pair.
void ShowSelected(const ObjectList& list, std::string_view listName, int selected) {
  if (selected >= static_cast<int>(list.size())) {
    engine::log::Error("Shades: " + std::string(listName) + " has no entry for glasses item " +
                       std::to_string(selected) + " (it holds " + std::to_string(list.size()) + ")");
    return;
  }
  SetEntryActive(list, selected, true);
}

}  // namespace

void Shades::Describe(engine::ComponentType::Builder& type) {
  type.Field<&Shades::Shadess>("Shadess")
      .Field<&Shades::Glasses>("Glasses")
      .Operation<&Shades::ShadesOn>("ShadesOn")
      .Operation<&Shades::ShadesOff>("ShadesOff");
}

void Shades::ShadesOn() {
  const int selected = GameManager::Instance().CurrentGlasses();
  // A negative selection means no glasses and ends here before a key is built from it. A stored 1
  // marks the item as owned.
  if (selected < 0 || world()->prefs().GetInt(keys::Glasses(selected)) != 1) return;
  ShowSelected(Shadess, "Shadess", selected);
  ShowSelected(Glasses, "Glasses", selected);
}

void Shades::ShadesOff() {
  for (const ObjectList* list : {&Shadess, &Glasses}) {
    for (int i = 0; i < static_cast<int>(list->size()); ++i) SetEntryActive(*list, i, false);
  }
}

}  // namespace game
