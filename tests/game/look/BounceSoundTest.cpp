/*
 * Plays a small ball through four short scenes and reads the audio output's list of played clips
 * to tell whether the sound component on it spoke. Each case builds a world of its own, so the
 * list starts empty and a knock from one scene cannot count in the next. The ball needs its
 * collider, body and audio source beside the sound, and the clip is set before the first step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/look/BounceSound.h"

namespace game {
namespace {

struct BounceCase {
  const char* name;
  engine::Vector3 start;
  engine::Vector3 velocity;
  bool floor;
  int knocks;  // at least this many; 0: none at all
};

// A small ball, as a grenade, in a world with or without a floor.
TEST(BounceSoundTest, KnocksWhenTheBodyBouncesAndNeverInFreeFallOrAtRest) {
  const BounceCase cases[] = {
      {"dropped on the floor", {0, 2, 0}, {}, true, 1},
      {"thrown along the floor", {0, 0.3f, 0}, {4, 0, 0}, true, 1},
      {"falling with nothing below", {0, 2, 0}, {}, false, 0},
      {"lying on the floor", {0, 0.06f, 0}, {}, true, 0},
  };
  for (const BounceCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World world;
    world.Subsystem<engine::PhysicsWorld>();
    if (c.floor) {
      engine::GameObject* floor = world.CreateObject("Floor");
      // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a ball of radius 0.06
      // rests at 0.06.
      floor->transform().SetPosition({0, -0.5f, 0});
      floor->AddComponent<engine::BoxCollider>(engine::Vector3{20, 1, 20});
    }
    engine::GameObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition(c.start);
    ball->AddComponent<engine::SphereCollider>(0.06f);
    engine::Rigidbody* body = ball->AddComponent<engine::Rigidbody>();
    body->SetVelocity(c.velocity);
    ball->AddComponent<engine::AudioSource>();
    BounceSound* sound = ball->AddComponent<BounceSound>();
    sound->clip = engine::AudioClip{"grenade_bounce", 0.25f};
    // Two seconds of simulation, enough for a drop from 2 units to land under earth gravity.
    for (int frame = 0; frame < 120; ++frame) world.Step(1.0 / 60);
    const auto& played = world.Subsystem<engine::AudioOutput>().played();
    if (c.knocks == 0) {
      EXPECT_TRUE(played.empty());
    } else {
      ASSERT_GE(static_cast<int>(played.size()), c.knocks);
      EXPECT_EQ(played.front().clip, "grenade_bounce");
    }
  }
}

}  // namespace
}  // namespace game
