#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Camera.h"
#include "framework/CharacterController.h"
#include "framework/CharacterMotor.h"
#include "framework/Gun.h"
#include "framework/PlayerInput.h"
#include "tests/framework/FrameworkScene.h"

namespace framework::testing {

// A player soldier at the origin facing +z (slot 1 an assault rifle, slot 2 a sniper rifle with
// zoom 4 and the scope picture "scope_cross") with its CharacterMotor, PlayerInput and
// CharacterController; a camera tagged "MainCamera" 4 m behind it at eye height looking along +z;
// and the touch buttons "Fire", "Zoom", "Block", "Scope" and "Grenade".
template <class Input = PlayerInput, class Controller = CharacterController>
class PlayerScene : public FrameworkScene {
 public:
  static constexpr float kEyeHeight = 1.5f;
  static constexpr float kCameraBack = -4;

 protected:
  PlayerScene() {
    engine::GameObject* cameraObject = world.CreateObject("Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, kEyeHeight, kCameraBack});
    camera = cameraObject->AddComponent<engine::Camera>();

    CharacterHealth* health = PlaceSoldier("Player", {});
    engine::GameObject& soldier = health->gameObject();
    soldier.SetTag("Player");
    // Inactive until its inventory is set, so that the motor wakes with it.
    soldier.SetActive(false);
    soldier.AddComponent<engine::Rigidbody>();
    rifle = world.CreateObject("Rifle", &soldier)->AddComponent<Gun>();
    sniper = world.CreateObject("Sniper", &soldier)->AddComponent<Gun>();
    sniper->SetWeaponType(WeaponType::Sniper);
    sniper->zoom = 4;
    sniper->SetScopePicture("scope_cross");
    motor = soldier.AddComponent<CharacterMotor>();
    motor->SetWeapons({rifle, sniper});
    motor->aimHeight = kEyeHeight;
    input = soldier.AddComponent<Input>();
    controller = soldier.AddComponent<Controller>();
    soldier.SetActive(true);
    player = &soldier;

    engine::GameObject* touch = world.CreateObject("Touch");
    for (const char* name : {"Fire", "Zoom", "Block", "Scope", "Grenade"}) {
      world.CreateObject(name, touch)->AddComponent<engine::TouchButton>(name);
    }
  }

  // A box `size` wide and high, 1 m deep, centred at `position`.
  engine::GameObject* PlaceBox(std::string name, engine::Vector3 position, float size = 6) {
    engine::GameObject* box = world.CreateObject(std::move(name));
    box->transform().SetPosition(position);
    box->AddComponent<engine::BoxCollider>(engine::Vector3{size, size, 1});
    return box;
  }

  // Presses (or releases) a touch button for the next frame and steps it.
  void Press(const char* name) {
    touch.Press(name);
    Frames(1);
  }
  void Release(const char* name) {
    touch.Release(name);
    Frames(1);
  }

  engine::TouchControls& touch = world.Subsystem<engine::TouchControls>();
  engine::Camera* camera = nullptr;
  engine::GameObject* player = nullptr;
  Gun* rifle = nullptr;
  Gun* sniper = nullptr;
  CharacterMotor* motor = nullptr;
  Input* input = nullptr;
  Controller* controller = nullptr;
};

}  // namespace framework::testing
