#include "game/menu/Shades.h"

#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scenes/FieldWriters.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"

namespace game {
namespace {

using ObjectList = std::vector<engine::Handle<engine::GameObject>>;

void SetEntryActive(const ObjectList& list, int index, bool active) {
  if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) return;
  list[index]->SetActive(active);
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
  if (world()->prefs().GetInt(keys::Glasses(selected)) != 1) return;
  SetEntryActive(Shadess, selected, true);
  SetEntryActive(Glasses, selected, true);
}

void Shades::ShadesOff() {
  for (const ObjectList* list : {&Shadess, &Glasses}) {
    for (int i = 0; i < static_cast<int>(list->size()); ++i) SetEntryActive(*list, i, false);
  }
}

}  // namespace game
