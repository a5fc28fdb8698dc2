#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/Agent.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterMotor.h"
#include "game/combat/CreateBullet.h"
#include "game/menu/GunInfo.h"
#include "game/mission/GamePlayHandler.h"
#include "game/player/SoldierController.h"
#include "game/player/SoldierCrosshair.h"
#include "game/player/SoldierGrenade.h"
#include "game/player/SoldierGun.h"
#include "game/player/SoldierInput.h"
#include "game/progress/GameManager.h"
#include "tests/game/mission/MissionScene.h"
#include "tests/game/progress/FreshGameManager.h"

namespace game::testing {

// An enemy soldier's motor that counts its death the way the game's death watch does: on the
// first frame it is no longer alive, one kill more for the mission.
class KillCountingMotor : public framework::CharacterMotor {
 protected:
  void OnFirstDeadFrame() override {
    if (GamePlayHandler* mission = GamePlayHandler::INStance.get()) mission->TotalKills(1);
  }
};

// Notes what the crosshair asks of an enemy's status display.
class StatsLog : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) {
    type.Operation<&StatsLog::ShowEnemyStats>("ShowEnemyStats");
  }
  void ShowEnemyStats(int show) { shown.push_back(show); }
  std::vector<int> shown;
};

// Counts the "explode" messages an object receives.
class DrumLog : public engine::Component {
 public:
  static void Describe(engine::ComponentType::Builder& type) { type.Operation<&DrumLog::explode>("explode"); }
  void explode() { ++explosions; }
  int explosions = 0;
};

// The player at the origin facing +z, with six guns (slots 1 to 3 assault rifles, 4 to 6 sniper
// rifles of zoom 4 and range 100), its SoldierInput and SoldierController; a camera tagged
// "MainCamera" 4 m behind it at eye height looking along +z, with the player's crosshair on a
// canvas below it; the touch buttons "Fire", "Zoom" and "Block"; the six gun buttons (each with a
// GunInfo, a Button and a lock overlay) and highlights (each with an overlay), the scope button,
// the fire button and the auto-shoot button. The mission controller joins with StartMission.
class WeaponScene : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr int kGuns = 6;
  static constexpr float kEyeHeight = 1.5f;

  WeaponScene() {
    SoldierGun::EnemyInstane = {};
    SoldierGrenade::Gernade = false;
    CreateBullet::STARTactionCam = false;
    BuildPlayer();
    BuildCamera();
    BuildGunButtons();
    engine::GameObject* touchRoot = world.CreateObject("Touch");
    for (const char* name : {"Fire", "Zoom", "Block"}) {
      world.CreateObject(name, touchRoot)->AddComponent<engine::TouchButton>(name);
    }
  }

  // The mission controller of a campaign level with a kill target of `target` (or, with
  // `endless`, the wave mode, which sets up the weapons at once); started by the next frame.
  void StartMission(int target, bool endless = false) {
    engine::GameObject* holder = world.CreateObject("GamePlay");
    holder->AddComponent<MissionEndStandIn>();
    handler = holder->AddComponent<GamePlayHandler>();
    handler->Player = player;
    handler->Endless = endless;
    handler->campaign = !endless;
    handler->EnemyKillAmount = {target};
    Frames(1);
  }

  // An enemy soldier tagged "Enemy" standing at `position`, its box collider on its root.
  engine::GameObject* PlaceEnemySoldier(const std::string& name, engine::Vector3 position) {
    engine::GameObject* enemy = world.CreateObject(name);
    enemy->SetTag("Enemy");
    enemy->transform().SetPosition(position);
    enemy->AddComponent<engine::BoxCollider>(engine::Vector3{1, 4, 1});
    enemy->AddComponent<framework::CharacterHealth>();
    enemy->AddComponent<KillCountingMotor>();
    return enemy;
  }
  // An enemy agent tagged "Enemy" at `position`, with 100 health.
  agents::Agent* PlaceAgent(engine::Vector3 position) {
    engine::GameObject* enemy = world.CreateObject("Agent");
    enemy->SetTag("Enemy");
    enemy->transform().SetPosition(position);
    enemy->AddComponent<engine::BoxCollider>(engine::Vector3{1, 4, 1});
    return enemy->AddComponent<agents::Agent>();
  }
  engine::GameObject* PlaceWall(const std::string& name, engine::Vector3 position) {
    engine::GameObject* wall = world.CreateObject(name);
    wall->transform().SetPosition(position);
    wall->AddComponent<engine::BoxCollider>(engine::Vector3{4, 4, 1});
    return wall;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  void Press(const char* name) {
    touch.Press(name);
    Frames(1);
  }
  void Release(const char* name) {
    touch.Release(name);
    Frames(1);
  }
  // Turns the camera (and so the aim and the crosshair) to look `degrees` right of +z.
  void LookRight(float degrees) { camera->transform().SetRotation(engine::Quaternion::Euler(0, degrees, 0)); }

  // Which highlights are shown, by index.
  std::vector<int> ShownHighlights() const {
    std::vector<int> shown;
    for (int i = 0; i < kGuns; ++i) {
      if (highlights[i]->activeSelf()) shown.push_back(i);
    }
    return shown;
  }
  std::vector<int> ShownButtons() const {
    std::vector<int> shown;
    for (int i = 0; i < kGuns; ++i) {
      if (buttons[i]->activeSelf()) shown.push_back(i);
    }
    return shown;
  }
  static bool OverlayShown(const engine::GameObject* entry) { return entry->GetChild(0)->activeSelf(); }

  GameManager& progress() { return GameManager::Instance(); }
  engine::PreferenceStore& prefs() { return world.prefs(); }

  engine::LogCapture log;
  engine::World world;
  FreshGameManager fresh{world};
  engine::TouchControls& touch = world.Subsystem<engine::TouchControls>();
  engine::GameObject* player = nullptr;
  std::vector<SoldierGun*> guns;
  framework::CharacterMotor* motor = nullptr;
  SoldierInput* input = nullptr;
  SoldierController* controller = nullptr;
  engine::Camera* camera = nullptr;
  SoldierCrosshair* crosshair = nullptr;
  engine::GameObject* fireButton = nullptr;
  engine::Image* autoShootImage = nullptr;
  engine::GameObject* scopeButton = nullptr;
  engine::Image* scopeOverlay = nullptr;
  std::vector<engine::GameObject*> buttons;
  std::vector<engine::GameObject*> highlights;
  GamePlayHandler* handler = nullptr;

 private:
  void BuildPlayer() {
    player = world.CreateObject("Player");
    player->SetTag("Player");
    // Inactive until its inventory is set, so that the motor wakes with it.
    player->SetActive(false);
    player->AddComponent<framework::CharacterHealth>();
    player->AddComponent<engine::Rigidbody>();
    player->AddComponent<engine::BoxCollider>(engine::Vector3{0.6f, 1.8f, 0.4f});
    std::vector<engine::Handle<framework::Gun>> weapons;
    for (int i = 0; i < kGuns; ++i) {
      SoldierGun* gun = world.CreateObject("Gun" + std::to_string(i), player)->AddComponent<SoldierGun>();
      if (i >= SoldierInput::kGunsPerKind) {
        gun->SetWeaponType(framework::WeaponType::Sniper);
        gun->zoom = 4;
        gun->SetScopePicture("scope_cross");
      }
      guns.push_back(gun);
      weapons.emplace_back(gun);
    }
    motor = player->AddComponent<framework::CharacterMotor>();
    motor->SetWeapons(weapons);
    motor->aimHeight = kEyeHeight;
    input = player->AddComponent<SoldierInput>();
    controller = player->AddComponent<SoldierController>();
    engine::GameObject* overlay = world.CreateObject("ScopeOverlay");
    overlay->SetActive(false);
    scopeOverlay = overlay->AddComponent<engine::Image>();
    controller->SetScopeOverlay(scopeOverlay);
    player->SetActive(true);
  }

  void BuildCamera() {
    engine::GameObject* cameraObject = world.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, kEyeHeight, -4});
    camera = cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* canvas = world.CreateObject("Canvas", cameraObject);
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* mark = world.CreateObject("Crosshair", canvas);
    mark->AddComponent<engine::RectTransform>();
    mark->AddComponent<engine::Image>();
    crosshair = mark->AddComponent<SoldierCrosshair>();
    crosshair->SetInput(input);
    fireButton = world.CreateObject("FireButton", canvas);
    crosshair->ButtonFire = fireButton;
    engine::GameObject* autoShoot = world.CreateObject("AutoShoot", canvas);
    autoShootImage = autoShoot->AddComponent<engine::Image>();
    crosshair->AutOSHOOT = autoShoot->AddComponent<engine::Button>();
    crosshair->AutoShootSpriteOn = engine::Sprite{"auto_on", {64, 64}};
    crosshair->AutoShootSpriteOff = engine::Sprite{"auto_off", {64, 64}};
    input->CH = crosshair;
  }

  void BuildGunButtons() {
    for (int i = 0; i < kGuns; ++i) {
      engine::GameObject* button = world.CreateObject("GunButton" + std::to_string(i));
      button->AddComponent<GunInfo>()->locked = i < SoldierInput::kGunsPerKind;
      button->AddComponent<engine::Button>();
      world.CreateObject("Lock", button);
      buttons.push_back(button);
      input->GunsImages.emplace_back(button);
      engine::GameObject* highlight = world.CreateObject("Highlight" + std::to_string(i));
      world.CreateObject("Overlay", highlight);
      highlights.push_back(highlight);
      input->GunsImagesLockedd.emplace_back(highlight);
    }
    scopeButton = world.CreateObject("ScopeBtn");
    input->ScopeBtn = scopeButton;
  }
};

}  // namespace game::testing
