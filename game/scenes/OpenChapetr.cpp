#include "game/scenes/OpenChapetr.h"

#include <cstddef>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/progress/Keys.h"

namespace game {

void OpenChapetr::Describe(engine::ComponentType::Builder& type) { type.Field<&OpenChapetr::Chapter>("Chapter"); }

void OpenChapetr::Start() {
  const int chapter = world()->prefs().GetInt(keys::kCurrentChapNo);
  // The scene should list a panel for every value the key can hold; a stored value beyond them
  // opens nothing rather than a wrong panel.
  if (chapter < 0 || static_cast<std::size_t>(chapter) >= Chapter.size()) {
    engine::log::Error("OpenChapetr: the stored \"CurrentChapNo\" " + std::to_string(chapter) +
                       " has no panel in Chapter (" + std::to_string(Chapter.size()) + " panels); none is opened");
    return;
  }
  engine::GameObject* panel = Chapter[static_cast<std::size_t>(chapter)].get();
  if (!panel) {
    engine::log::Error("OpenChapetr: Chapter entry " + std::to_string(chapter) + " names no panel; none is opened");
    return;
  }
  panel->SetActive(true);
}

}  // namespace game
