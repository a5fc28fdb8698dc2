/*
 * Loads the real content catalogue and checks the finished character templates, without a world or
 * any simulation. For each soldier it finds the child that wears the figure, makes sure that no
 * second shape is drawn on the body or head, and collects torso and helmet colours. The collected
 * looks are then compared pair by pair, so a new soldier kind belongs in the list of names to be
 * covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/math/Color.h"
#include "engine/platform/Log.h"
#include "engine/rendering/ShapeRenderer.h"
#include "game/GameComponents.h"
#include "game/look/SoldierFigure.h"

namespace game {
namespace {

// Looks at direct children and returns the first that carries the component, or null when there is
// none.
const engine::GameObject* FigureOf(const engine::GameObject& character) {
  for (const auto& child : character.children()) {
    if (child->GetComponent<SoldierFigure>()) return child.get();
  }
  return nullptr;
}

// A missing part or shape gives the default colour, so two characters lacking both parts compare
// as alike and fail.
engine::Color ColourAt(const engine::GameObject& figure, const std::string& path) {
  const engine::GameObject* part = figure.FindChild(path);
  const auto* shape = part ? part->GetComponent<engine::ShapeRenderer>() : nullptr;
  return shape ? shape->color() : engine::Color{};
}

// Every soldier the player meets or plays wears the figure, each enemy kind in a look of its own,
// and the figure is all that is drawn of it: a shape left on the body or the head would show
// through the figure.
TEST(FigureTemplatesTest, EverySoldierWearsTheFigureAndEachEnemyKindLooksItsOwn) {
  engine::LogCapture log;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  RegisterGameComponents(content.components());
  ASSERT_TRUE(content.LoadCatalog());
  content.clips().AddDescribedSounds(content.root() / "sounds");
  struct Look {
    std::string name;
    engine::Color torso, helmet;
  };
  std::vector<Look> looks;
  for (const char* name : {"enemy_static", "enemy_sniper", "enemy_grenadier", "enemy_free_attacker", "enemy_trencher",
                           "boss", "level_player"}) {
    SCOPED_TRACE(name);
    const auto made = content.Template(name);
    ASSERT_TRUE(made) << (log.Lines().empty() ? "" : log.Lines().back());
    const engine::GameObject* figure = FigureOf(*made);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(made->GetComponent<engine::ShapeRenderer>(), nullptr);
    if (const engine::GameObject* head = made->FindChild("Head")) {
      EXPECT_EQ(head->GetComponent<engine::ShapeRenderer>(), nullptr);
    }
    looks.push_back({name, ColourAt(*figure, "Hips/Waist/Torso"),
                     ColourAt(*figure, "Hips/Waist/Torso/Neck/Head/Helmet")});
  }
  // Seven looks make 21 pairs; a pair passes if either the torso or the helmet differs.
  for (std::size_t i = 0; i < looks.size(); ++i) {
    for (std::size_t j = i + 1; j < looks.size(); ++j) {
      EXPECT_FALSE(looks[i].torso == looks[j].torso && looks[i].helmet == looks[j].helmet)
          << looks[i].name << " and " << looks[j].name << " look alike";
    }
  }
  const auto boss = content.Template("boss");
  EXPECT_GT(FigureOf(*boss)->transform().localScale().y, 1.2f) << "the boss stands taller";
}

}  // namespace
}  // namespace game
