/*
 * Tests which groups of enemies the campaign spawner sends, when they come, and when it stays
 * silent. CampaignWorld builds a small level by hand. A test may still change preferences or
 * progress after that, and Begin then switches the spawner on. Time moves only through Frames, so
 * each wait is a number of 1/60 s steps. Most scenarios alternate NextGroup, which waits for
 * living copies to appear, with Kill, which plays a death and reports it to the spawner.
 * GameManager is a singleton, so the level, kill target and started flag are written to shared
 * state for each scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/CharacterController.h"
#include "framework/CharacterHealth.h"
#include "game/combat/CampaignSpawner.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game::testing {
namespace {

// A campaign level being played: the player with its controller, three placed entries in each
// of the spawner's lists (inactive models named "<list><i>", each with a health), and the
// spawner on an object tagged "Spawner1", inactive until Begin as at a level's start.
class CampaignWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // The default kill target is far above what a test reaches: the longest plan below sends 22
  // enemies. Only a test that passes its own target sees the spawner stop. Passing 0 entries
  // leaves all four lists empty.
  explicit CampaignWorld(int level, int killTarget = 1000, int entries = 3) {
    engine::GameObject* player = world.CreateObject("Player");
    player->SetTag("Player");
    controller = player->AddComponent<framework::CharacterController>();
    holder = world.CreateObject("Spawner");
    holder->SetTag("Spawner1");
    // The holder goes inactive before the spawner is added, so the lists, level and preferences
    // can all be filled in before Begin activates it.
    holder->SetActive(false);
    spawner = holder->AddComponent<CampaignSpawner>();
    engine::GameObject* placed = world.CreateObject("Placed");
    placed->SetActive(false);
    for (auto [list, name] : {std::pair{&spawner->SimpleEnemy, "SimpleEnemy"}, {&spawner->GernadeEnemy, "GernadeEnemy"},
                              {&spawner->StaticShooter, "StaticShooter"}, {&spawner->FreeEnemies, "FreeEnemies"}}) {
      for (int i = 0; i < entries; ++i) {
        engine::GameObject* entry = world.CreateObject(name + std::to_string(i), placed);
        entry->SetTag("Enemy");
        // The x position equals the entry's index, so a copy's position tells which entry it was
        // made from.
        entry->transform().SetPosition({static_cast<float>(i), 0, 5});
        entry->AddComponent<framework::CharacterHealth>();
        list->emplace_back(entry);
      }
    }
    GameManager& progress = GameManager::Instance();
    progress.CurrentLevelNumber = level;
    progress.TotalEnemiesToBeKilled = killTarget;
    progress.IsGameStarted = true;
  }

  void Begin() { holder->SetActive(true); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame. 2.9 s is 174 frames, and a quotient just below that
  // would otherwise be cut to 173.
  void StepSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  // The living copies (the placed models are under an inactive holder, so not found).
  std::vector<engine::GameObject*> Copies() const {
    std::vector<engine::GameObject*> living = world.FindGameObjectsWithTag("Enemy");
    // A body keeps its tag for the 2 s until it is removed, longer than the one second before the
    // next group. Without this filter the dead would be counted with the newcomers. Every object
    // tagged "Enemy" must carry a health, since the pointer is used unchecked.
    std::erase_if(living, [](engine::GameObject* copy) { return copy->GetComponent<framework::CharacterHealth>()->isDead(); });
    return living;
  }
  // Kills `count` copies through their health, and each reports its death as a dying enemy
  // does, on the frame its health has marked it dead.
  void Kill(std::size_t count) {
    std::vector<engine::GameObject*> copies = Copies();
    // Asking for more than are alive kills them all, which is how Kill(100) clears a group.
    copies.resize(std::min(count, copies.size()));
    for (engine::GameObject* copy : copies) copy->GetComponent<framework::CharacterHealth>()->Kill();
    // The deaths must come before the reports, because the spawner ignores a report while its
    // enemy is still alive.
    Frames(1);
    for (engine::GameObject* copy : copies) {
      holder->BroadcastMessage("killEnemy");

      world.Destroy(copy, 2);
    }
  }
  // Waits for the next group and returns its size (0 if none comes within five seconds).
  int NextGroup() {
    const std::size_t before = Copies().size();
    for (int frame = 0; frame < 300; ++frame) {
      Frames(1);
      // The first change in the count ends the wait, so a whole group has to appear within one
      // frame to be measured in full. No living copy may vanish meanwhile, as a drop would end the
      // wait too.
      if (Copies().size() != before) return static_cast<int>(Copies().size() - before);
    }
    return 0;
  }
  std::vector<int> Groups(int count) {
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
      sizes.push_back(NextGroup());
      Kill(100);
    }
    return sizes;
  }

  // The log is declared before the world, so it is built first and destroyed last.
  engine::LogCapture log;
  engine::World world;
  FreshGameManager fresh{world};
  framework::CharacterController* controller = nullptr;
  engine::GameObject* holder = nullptr;
  CampaignSpawner* spawner = nullptr;
};

TEST(CampaignSpawnerPlan, GroupsByLevelAndChapter) {
  struct Case {
    int chapter;
    int level;
    std::vector<int> groups;
  };
  const Case cases[] = {
      {0, 0, {1, 2, 3, 3, 3, 3, 3}},
      {0, 1, {1, 2, 3, 3, 3, 3, 3}},
      {0, 2, {1, 2, 3, 4, 4, 4, 4}},
      {1, 2, {1, 2, 3, 3, 3, 3, 3}},
      {2, 2, {1, 2, 3, 3, 3, 3, 3}},
      {0, 3, {1, 2, 3, 3, 4, 4, 4}},
      {0, 4, {1, 2, 3, 3, 3, 4, 4}},
      {1, 4, {1, 2, 3, 3, 3, 4, 4}},
  };
  for (const Case& c : cases) {
    CampaignWorld scene(c.level);
    // Rows for chapter 0 leave the preference unset, so they also cover the default. It has to be
    // written before Begin.
    if (c.chapter != 0) scene.world.prefs().SetInt(keys::kCurrentChapNo, c.chapter);
    scene.Begin();
    EXPECT_EQ(scene.Groups(static_cast<int>(c.groups.size())), c.groups) << "chapter " << c.chapter << " level " << c.level;
  }
}

TEST(CampaignSpawnerPlan, TheNextGroupComesOneSecondAfterTheLastDeathUntilTheKillTarget) {
  CampaignWorld scene(0, 10);
  scene.Begin();
  // These groups add up to 9 kills, one short of the target of 10, so the target falls inside the
  // fifth group.
  EXPECT_EQ(scene.Groups(4), (std::vector<int>{1, 2, 3, 3}));
  ASSERT_EQ(scene.spawner->killedEnemy, 9);
  // The ninth kill brought a fifth group; its first kill reaches the target and nothing follows.
  EXPECT_EQ(scene.NextGroup(), 3);
  scene.Kill(1);
  EXPECT_EQ(scene.spawner->killedEnemy, 10);
  // The mission ends here; the rest of the group, killed too, brings nobody more.
  scene.Kill(2);
  EXPECT_EQ(scene.NextGroup(), 0);
  // Kills after the target are still counted: 10 + 2 = 12.
  EXPECT_EQ(scene.spawner->killedEnemy, 12);
}

TEST(CampaignSpawnerPlan, AGroupArrivesOneSecondAfterTheDeathNotAfterTheBodyIsGone) {
  CampaignWorld scene(0);
  scene.Begin();
  ASSERT_EQ(scene.NextGroup(), 1);
  scene.Kill(1);  // reported on this frame; the body stays 2 s
  // One second is 60 frames. Nobody has come 58 frames after the report, and the group is there by
  // frame 61.
  scene.Frames(58);
  EXPECT_TRUE(scene.Copies().empty());
  scene.Frames(3);
  EXPECT_EQ(scene.Copies().size(), 2u);
  // The first enemy's body, still tagged, and the two new copies.
  EXPECT_EQ(scene.world.FindGameObjectsWithTag("Enemy").size(), 3u);
}

TEST(CampaignSpawnerPlan, FreeAttackersOfGroupsOfTwoOrMoreStartOneEntryOn) {
  CampaignWorld scene(3);
  scene.Begin();
  std::vector<std::vector<std::string>> picked;
  for (int group = 0; group < 3; ++group) {
    scene.NextGroup();
    picked.emplace_back();
    // A copy keeps its entry's name, which identifies the pick.
    for (engine::GameObject* copy : scene.Copies()) picked.back().push_back(copy->name());
    scene.Kill(100);
  }
  // With three entries, the second group skips FreeEnemies1, takes FreeEnemies2 and wraps round to
  // FreeEnemies0. The third starts at FreeEnemies1. The order within a group matters to this
  // comparison.
  EXPECT_EQ(picked, (std::vector<std::vector<std::string>>{
                        {"FreeEnemies0"}, {"FreeEnemies2", "FreeEnemies0"}, {"FreeEnemies1", "FreeEnemies2", "FreeEnemies0"}}));
}

TEST(CampaignSpawnerPlan, CopiesStandWhereTheirEntriesStandAndAreActive) {
  CampaignWorld scene(0);
  scene.Begin();
  scene.Groups(1);
  ASSERT_EQ(scene.NextGroup(), 2);
  const std::vector<engine::GameObject*> copies = scene.Copies();
  EXPECT_FLOAT_EQ(copies[0]->transform().position().x, 1);
  EXPECT_FLOAT_EQ(copies[1]->transform().position().x, 2);
  EXPECT_TRUE(copies[0]->activeInHierarchy());
}

TEST(CampaignSpawnerFaults, ReportsOfEnemiesItDidNotSendAreNotCounted) {
  CampaignWorld scene(0);
  scene.Begin();
  // Before any group, and while its own enemy is alive.
  scene.holder->BroadcastMessage("killEnemy");
  ASSERT_EQ(scene.NextGroup(), 1);
  scene.holder->BroadcastMessage("killEnemy");
  EXPECT_EQ(scene.spawner->numEnemy, 1);
  EXPECT_EQ(scene.spawner->killedEnemy, 0);
  scene.Kill(1);
  EXPECT_EQ(scene.spawner->numEnemy, 0);
  EXPECT_EQ(scene.spawner->killedEnemy, 1);
  // The two ignored reports have neither shifted the plan nor brought an extra group.
  EXPECT_EQ(scene.NextGroup(), 2);
}

TEST(CampaignSpawnerFaults, ACopyRemovedWithoutDyingFreesTheNextGroupWithoutAKill) {
  CampaignWorld scene(0);
  scene.Begin();
  ASSERT_EQ(scene.NextGroup(), 1);
  scene.world.Destroy(scene.Copies()[0]);
  EXPECT_EQ(scene.NextGroup(), 2);
  EXPECT_EQ(scene.spawner->killedEnemy, 0);
}

TEST(CampaignSpawnerFaults, AnEmptyListOrALevelOutsideThePlanSpawnsNothingWithOneLine) {
  struct Case {
    int chapter;
    int level;
    int entries;
    const char* line;
  };
  // Level index 1 names "GernadeEnemy" although all the lists are empty, because its first group
  // draws on that list.
  for (const Case& c : {Case{0, 1, 0, "the enemy list \"GernadeEnemy\" is empty"},
                        Case{3, 0, 3, "no enemy plan for chapter index 3 and level index 0"},
                        Case{0, 5, 3, "no enemy plan for chapter index 0 and level index 5"}}) {
    CampaignWorld scene(c.level, 1000, c.entries);
    scene.world.prefs().SetInt(keys::kCurrentChapNo, c.chapter);
    scene.Begin();
    scene.StepSeconds(5);
    EXPECT_TRUE(scene.Copies().empty()) << c.line;
    // Five seconds are 300 frames, so a count of one shows that the message is not repeated while
    // the spawner stays on.
    EXPECT_EQ(scene.log.Count(c.line), 1) << c.line;
  }
}

TEST(CampaignSpawnerLifecycle, NothingIsSentBeforeTheGameStartsOrAfterTheSpawnerIsOff) {
  CampaignWorld scene(0);
  // The constructor has already set this flag, so it is cleared here, before Begin.
  GameManager::Instance().IsGameStarted = false;
  scene.Begin();
  scene.StepSeconds(3);
  EXPECT_TRUE(scene.Copies().empty());
  GameManager::Instance().IsGameStarted = true;
  scene.Frames(30);
  // Switched off with a call pending (the level was won): it never comes.
  scene.holder->SetActive(false);
  scene.StepSeconds(3);
  EXPECT_TRUE(scene.Copies().empty());
}

TEST(CampaignSpawnerLifecycle, EachGroupRaisesTheZoomForThreeSecondsAndSwitchingOffLowersIt) {
  CampaignWorld scene(0);
  scene.Begin();
  ASSERT_EQ(scene.NextGroup(), 1);
  EXPECT_TRUE(scene.controller->zoomInput());
  // The enemy is left alive, so no second group can raise the zoom again during the measurement.
  // The checks fall at 2.9 s and 3.1 s.
  scene.StepSeconds(2.9);
  EXPECT_TRUE(scene.controller->zoomInput());
  scene.StepSeconds(0.2);
  EXPECT_FALSE(scene.controller->zoomInput());
  scene.Kill(1);
  ASSERT_EQ(scene.NextGroup(), 2);
  scene.holder->SetActive(false);
  // No frame runs after the switch-off, so the zoom must drop during deactivation itself and not
  // when its three seconds are up.
  EXPECT_FALSE(scene.controller->zoomInput());
}

}  // namespace
}  // namespace game::testing
