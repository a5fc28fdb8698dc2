#pragma once

#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/TemplateRef.h"
#include "framework/CharacterController.h"
#include "game/combat/Spawner.h"
#include "game/mission/GamePlayHandler.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game::testing {

// On an enemy template: keeps the id that the spawner sends with "setName".
class NameTaker : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) { type.Operation<&NameTaker::setName>("setName"); }
  void setName(int id) { received.push_back(id); }

  std::vector<int> received;
};

// Answers the weapon set-up that the endless mission's start asks of the player.
class WeaponsStandIn : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&WeaponsStandIn::updateWeapons>("updateWeapons");
  }
  void updateWeapons() {}
};

// An endless mission in a built world: the controller, the player with its controller (whose
// zoom request the spawner raises), `spawnPoints` markers tagged "SpawnPoins" 10 m apart along
// x, and a wave spawner (tag "Spawner") whose six lists each hold one template named "L<level>"
// (tag "Enemy"). The spawner's object stays inactive until Begin, so that a test sets its fields
// first, as a scene file would.
class SpawnerWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit SpawnerWorld(int spawnPoints = 3) {
    // Both counters belong to the process; each test starts as a new process would.
    Spawner::SpawnID = 0;
    GamePlayHandler::DummywaveNo = 0;
    engine::GameObject* player = world.CreateObject("Player");
    player->SetTag("Player");
    player->AddComponent<WeaponsStandIn>();
    controller = player->AddComponent<framework::CharacterController>();
    handler = world.CreateObject("GamePlay")->AddComponent<GamePlayHandler>();
    handler->Endless = true;
    handler->Player = player;
    for (int i = 0; i < spawnPoints; ++i) {
      engine::GameObject* marker = world.CreateObject("Point" + std::to_string(i));
      marker->SetTag("SpawnPoins");
      marker->transform().SetPosition({10.0f * static_cast<float>(i), 0, 0});
    }
    holder = world.CreateObject("Spawner");
    holder->SetTag("Spawner");
    holder->SetActive(false);
    spawner = holder->AddComponent<Spawner>();
    std::vector<engine::TemplateRef>* lists[] = {&spawner->trencher,
                                                 &spawner->trencherGernade,
                                                 &spawner->trencherGernadeSniper,
                                                 &spawner->staticShooterWithTrencherGernade,
                                                 &spawner->shooterFreeAttackerWithCoverGernadeSniper,
                                                 &spawner->staticShooterCointainerWithAll};
    for (int level = 0; level < 6; ++level) lists[level]->push_back(EnemyTemplate("L" + std::to_string(level)));
    spawner->_controller = controller;
  }

  static engine::TemplateRef EnemyTemplate(const std::string& name) {
    auto enemy = engine::GameObject::Create(name);
    enemy->SetTag("Enemy");
    enemy->AddComponent<NameTaker>();
    return {name, enemy};
  }

  void Begin() { holder->SetActive(true); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  void StepSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  std::vector<engine::GameObject*> Enemies() const { return world.FindGameObjectsWithTag("Enemy"); }
  // Every placed enemy dies: it reports to the spawner as a dying enemy does and goes.
  int KillAll() {
    int killed = 0;
    for (engine::GameObject* enemy : Enemies()) {
      holder->BroadcastMessage("killEnemy");
      world.Destroy(enemy);
      ++killed;
    }
    return killed;
  }

  engine::LogCapture log;
  engine::World world;
  FreshGameManager fresh{world};
  GamePlayHandler* handler = nullptr;
  framework::CharacterController* controller = nullptr;
  engine::GameObject* holder = nullptr;
  Spawner* spawner = nullptr;
};

}  // namespace game::testing
