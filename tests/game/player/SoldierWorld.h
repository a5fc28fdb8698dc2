#pragma once

#include <memory>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/routines/Routine.h"
#include "engine/scenes/TemplateRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/Grenade.h"
#include "framework/HitRecord.h"
#include "game/mission/GamePlayHandler.h"
#include "game/player/SoldierBodyPart.h"
#include "game/player/SoldierHealth.h"
#include "game/player/SoldierMotor.h"
#include "game/services/SoundManager.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game::testing {

// Counts the by-name calls that other components answer in a full scene: the result routine on
// the controller's object, the scope switch on the player, the death report on a spawner.
class CallCounter : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&CallCounter::OnDead>("OnDead")
        .Operation<&CallCounter::ScopeOff>("ScopeOff")
        .Operation<&CallCounter::updateWeapons>("updateWeapons")
        .Operation<&CallCounter::killEnemy>("killEnemy");
  }
  engine::Routine OnDead() {
    ++onDead;
    co_await engine::NextFrame();
  }
  void ScopeOff() { ++scopeOffs; }
  void updateWeapons() {}
  void killEnemy() { ++killReports; }

  int onDead = 0;
  int scopeOffs = 0;
  int killReports = 0;
};

enum class MissionMode { Endless, Campaign, Neither };

// A mission in a built world: the controller in `mode`, a sound manager, the two spawner
// containers (each unless left out), the player (tag "Player", 1000 health, a body, a grenade
// template) and an enemy (100 health, a head part, a health bar and status canvas). Nothing has
// started until the first Frames.
class SoldierWorld {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit SoldierWorld(MissionMode mode = MissionMode::Campaign, bool withSpawner = true, bool withSpawner1 = true) {
    engine::GameObject* holder = world.CreateObject("GamePlay");
    handler = holder->AddComponent<GamePlayHandler>();
    handler->Endless = mode == MissionMode::Endless;
    handler->campaign = mode == MissionMode::Campaign;
    handler->EnemyKillAmount = {50};
    handler->MedKit = world.CreateObject("MedKitText")->AddComponent<engine::Text>();
    handler->Grenades = world.CreateObject("GrenadesText")->AddComponent<engine::Text>();
    handler->Reloading = world.CreateObject("Reloading");
    handler->Reloading->SetActive(false);
    results = holder->AddComponent<CallCounter>();
    PlaceSoundManager();
    if (withSpawner) spawner = PlaceSpawner("Spawner");
    if (withSpawner1) spawner1 = PlaceSpawner("Spawner1");
    PlacePlayer();
    handler->Player = &player->gameObject();
    PlaceEnemy();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  void StepSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  static framework::HitRecord Hit(float damage, engine::GameObject* attacker = nullptr) {
    framework::HitRecord hit;
    hit.damage = damage;
    hit.attacker = attacker;
    return hit;
  }

  static engine::TemplateRef GrenadeTemplate() {
    auto grenade = engine::GameObject::Create("Grenade");
    grenade->AddComponent<engine::SphereCollider>(0.05f);
    grenade->AddComponent<engine::Rigidbody>();
    grenade->AddComponent<framework::Grenade>()->fuse = 5;
    return {"grenade", grenade};
  }

  engine::LogCapture log;
  engine::World world;
  FreshGameManager fresh{world};
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  GamePlayHandler* handler = nullptr;
  CallCounter* results = nullptr;
  CallCounter* spawner = nullptr;
  CallCounter* spawner1 = nullptr;
  SoundManager* sound = nullptr;
  SoldierMotor* player = nullptr;
  SoldierHealth* playerHealth = nullptr;
  CallCounter* playerCalls = nullptr;
  SoldierMotor* enemy = nullptr;
  SoldierHealth* enemyHealth = nullptr;
  SoldierBodyPart* enemyHead = nullptr;
  SoldierBodyPart* enemyTorso = nullptr;

 private:
  void PlaceSoundManager() {
    engine::GameObject* object = world.CreateObject("SoundManager");
    engine::AudioSource* own = object->AddComponent<engine::AudioSource>();
    sound = object->AddComponent<SoundManager>();
    sound->DieAudioSource = own;
    sound->die = {"die", 1};
    sound->GernadeThrowSound = {"grenade_throw", 1};
  }

  CallCounter* PlaceSpawner(const std::string& tag) {
    engine::GameObject* container = world.CreateObject(tag + "Container");
    container->SetTag(tag);
    return world.CreateObject("WaveSpawner", container)->AddComponent<CallCounter>();
  }

  void PlacePlayer() {
    engine::GameObject* object = world.CreateObject("Player");
    object->SetTag("Player");
    // Away from the enemy, and with no gravity, so that only the rules move its body.
    object->transform().SetPosition({0, 0, -20});
    engine::Rigidbody* body = object->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    playerHealth = object->AddComponent<SoldierHealth>();
    playerHealth->SetMaxHealth(1000);
    playerHealth->SetHealth(1000);
    playerHealth->IsPlayer = true;
    player = object->AddComponent<SoldierMotor>();
    player->SetGrenadeTemplate(GrenadeTemplate());
    playerCalls = object->AddComponent<CallCounter>();
  }

  void PlaceEnemy() {
    engine::GameObject* object = world.CreateObject("Enemy");
    object->SetTag("Enemy");
    // Inactive until its fields are set, so that it wakes with them as a scene's enemy does.
    object->SetActive(false);
    enemyHealth = object->AddComponent<SoldierHealth>();
    enemy = object->AddComponent<SoldierMotor>();
    enemyTorso = world.CreateObject("Torso", object)->AddComponent<SoldierBodyPart>();
    enemyHead = world.CreateObject("Head", object)->AddComponent<SoldierBodyPart>();
    enemyHead->Head = true;
    enemyHead->damageScale = 3;
    enemy->Can = world.CreateObject("Can", object);
    enemy->Icon = world.CreateObject("Icon", object);
    engine::Slider* bar = world.CreateObject("HealthBar", object)->AddComponent<engine::Slider>();
    bar->SetMaxValue(100);
    enemy->HealthSlider = bar;
    object->SetActive(true);
  }

};

}  // namespace game::testing
