/*
 * Dresses a framework soldier in the game's figure template, drives it through its motor, gun and
 * health, and reads back where the figure's parts went. The figure is never told directly what to
 * do: tests move, aim, fire or hit the character, step the world by some frames, and compare
 * positions, directions and the recoil, flinch and fall amounts. The fixture builds the undressed
 * soldier, and a test dresses it before it reads any part. Later tests cover the boss, which runs
 * on an agent, and figures whose parts are missing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "agents/Agent.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/media/AudioOutput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/rendering/ShapeRenderer.h"
#include "framework/BodyPartHealth.h"
#include "framework/CharacterHealth.h"
#include "framework/CharacterMotor.h"
#include "framework/Gun.h"
#include "framework/HitRecord.h"
#include "game/GameComponents.h"
#include "game/look/SoldierFigure.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 60;
// Paths from the figure's root for FindChild. They spell out the template's hierarchy, so moving a
// part to another parent there means changing them here.
constexpr const char* kTorso = "Hips/Waist/Torso";
constexpr const char* kGun = "Hips/Waist/Torso/Gun";
constexpr const char* kFlash = "Hips/Waist/Torso/Gun/Muzzle/Flash";
constexpr const char* kThighL = "Hips/HipL/ThighL";
constexpr const char* kThighR = "Hips/HipR/ThighR";
constexpr const char* kUpperArmR = "Hips/Waist/Torso/ShoulderR/UpperArmR";

// A soldier of the framework (motor, health, one rifle) at the origin facing +z, wearing the
// game's figure template, with a wall far ahead to shoot at.
class SoldierFigureTest : public ::testing::Test {
 protected:
  // The soldier stays inactive until its health, gun and motor are in place and the motor has its
  // weapon, so it is switched on as a complete character. The wall is 1 thick and centred at z =
  // 30, which puts its near face at 29.5, the distance the tracer test expects.
  SoldierFigureTest() {
    RegisterGameComponents(content.components());
    content.clips().AddDescribedSounds(content.root() / "sounds");
    soldier = world.CreateObject("Soldier");
    soldier->SetActive(false);
    soldier->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    health = soldier->AddComponent<framework::CharacterHealth>();
    gun = world.CreateObject("Rifle", soldier)->AddComponent<framework::Gun>();
    gun->fireRate = 10;
    motor = soldier->AddComponent<framework::CharacterMotor>();
    motor->SetWeapons({gun});
    soldier->SetActive(true);
    engine::GameObject* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({0, 1.5f, 30});
    wall->AddComponent<engine::BoxCollider>(engine::Vector3{20, 6, 1});
  }

  // Hangs a new figure under the soldier and keeps it in figureObject, which Pointing and Place
  // read unchecked, so this comes before them. If the template cannot be made, it records a
  // failure with the last log line and returns null, for the caller to assert on. A second call
  // points figureObject at the new figure and leaves the old one in the world until it is
  // destroyed.
  SoldierFigure* Dress() {
    const auto made = content.Template("soldier_figure");
    EXPECT_TRUE(made) << (log.Lines().empty() ? "" : log.Lines().back());
    if (!made) return nullptr;
    figureObject = world.Instantiate(*made, soldier);
    return figureObject->GetComponent<SoldierFigure>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  // Where a part points, in the soldier's frame: its local down axis (limbs hang along it).
  engine::Vector3 Pointing(const char* part) const {
    // This matches the soldier's frame only while the soldier faces +z. A limb hanging straight
    // down gives y = -1, a level one pointing forward gives z = 1.
    return figureObject->FindChild(part)->transform().rotation() * engine::Vector3{0, -1, 0};
  }
  engine::Vector3 Place(const char* part) const { return figureObject->FindChild(part)->transform().position(); }

  // Strikes the front of the chest through the character's health, the way a shot would reach it.
  // Passing health() + 1 makes the hit a killing one.
  void Hit(float damage) {
    framework::HitRecord hit;
    hit.damage = damage;
    hit.position = {0, 1.2f, 0.2f};
    hit.normal = {0, 0, 1};
    health->OnHit(hit);
  }

  // Members are built in this order and destroyed in reverse: the log listens before the content
  // library is opened, the world goes before the library its templates came from, and physics can
  // be bound because the world already exists.
  engine::LogCapture log;
  engine::ContentLibrary content{REDOUBT_CONTENT_DIR};
  engine::World world;
  engine::PhysicsWorld& physics = world.Subsystem<engine::PhysicsWorld>();
  engine::GameObject* soldier = nullptr;
  engine::GameObject* figureObject = nullptr;
  framework::CharacterHealth* health = nullptr;
  framework::CharacterMotor* motor = nullptr;
  framework::Gun* gun = nullptr;
};

// Searches depth first, starting with the root itself, and returns the first object of that name.
// Unlike a FindChild path, it does not depend on where the part hangs.
const engine::GameObject* FindPart(const engine::GameObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (const auto& child : root.children()) {
    if (const engine::GameObject* found = FindPart(*child, name)) return found;
  }
  return nullptr;
}

// The swings are z values from Pointing, so each is the sine of the thigh's angle from straight
// down: 0.45 is about 27 degrees and 0.7 about 44.
struct StrideCase {
  const char* name;
  float speed;  // a fraction of the motor's move speed, 0 standing
  float leastSwing, mostSwing;  // of the widest thigh swing over a stride, forward from straight down
  bool dust;  // kicked up at the footfalls
};

TEST_F(SoldierFigureTest, LegsSwingInTurnAndWiderTheFasterTheSoldierGoesAndRunnersKickUpDust) {
  const StrideCase cases[] = {
      {"standing", 0, 0, 0.01f, false},
      {"walking", framework::CharacterMotor::kWalkSpeed, 0.2f, 0.45f, false},
      {"running", framework::CharacterMotor::kRunSpeed, 0.5f, 0.7f, true},
  };
  SoldierFigure* figure = Dress();
  ASSERT_TRUE(figure);
  figure->stepDust = {"step_dust", content.Template("step_dust")};
  for (const StrideCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from the origin, and the half second of standing lets the legs come
    // to rest, so the widest swing measured below belongs to this case alone.
    soldier->transform().SetPosition({});
    Frames(30);
    if (c.speed > 0) motor->MoveTo({0, 0, 100}, c.speed);
    float widest = 0;
    bool legsCrossed = false;
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      const float left = Pointing(kThighL).z;
      const float right = Pointing(kThighR).z;
      widest = std::max({widest, left, right});
      // One leg forward while the other is back.
      legsCrossed = legsCrossed || left * right < -0.01f;
    }
    motor->StopMoving();
    EXPECT_GE(widest, c.leastSwing);
    EXPECT_LE(widest, c.mostSwing);
    EXPECT_EQ(legsCrossed, c.speed > 0);
    // The cases run in order of speed: no dust until the run.
    EXPECT_EQ(world.Find("StepDust") != nullptr, c.dust);
  }
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty log.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// The soldier jumps 13 units between two frames. Read as movement, that would be 780 units a
// second and throw the legs wide, so the thighs must still hang straight.
TEST_F(SoldierFigureTest, APlacementIsNoStride) {
  ASSERT_TRUE(Dress());
  Frames(2);
  soldier->transform().SetPosition({12, 0, 5});
  Frames(2);
  EXPECT_LT(std::abs(Pointing(kThighL).z), 0.01f);
  EXPECT_LT(std::abs(Pointing(kThighR).z), 0.01f);
}

TEST_F(SoldierFigureTest, CoverLowersTheHipsAndFiringFromItPopsTheSoldierUpToAim) {
  SoldierFigure* figure = Dress();
  ASSERT_TRUE(figure);
  Frames(2);
  const float standingHips = Place("Hips").y;
  // A hanging arm points down, so its y is near -1 and grows as the arm is raised; the later check
  // looks for a rise of 0.3.
  const float loweredArm = Pointing(kUpperArmR).y;
  motor->SetInCover(true);
  Frames(30);
  EXPECT_LT(Place("Hips").y, standingHips - 0.3f) << "down behind cover";
  EXPECT_GT(Place("Hips").y, 0.3f) << "crouched, not in the ground";

  // Slot 1 holds the fixture's one rifle. Aim and trigger are both set before stepping, since it
  // is firing that brings the soldier up out of cover.
  motor->EquipSlot(1);
  motor->AimAt({0, 1.5f, 30});
  motor->SetFiring(true);
  Frames(30);
  ASSERT_TRUE(motor->isAimingFromCover());
  EXPECT_NEAR(Place("Hips").y, standingHips, 0.01f) << "up over the cover";
  EXPECT_GT(Pointing(kUpperArmR).y, loweredArm + 0.3f) << "the arms come up to aim";

  motor->SetFiring(false);
  Frames(30);
  EXPECT_LT(Place("Hips").y, standingHips - 0.3f) << "back down once the firing stops";
}

// A head-shot must land where the head is seen, down in cover and up over it.
TEST_F(SoldierFigureTest, TheHeadColliderGoesWhereTheHeadIsDrawn) {
  // Two body parts, one marked as the head and one not, show that the figure carries the head
  // collider along and leaves other parts where they are. Both exist before the figure is dressed.
  engine::GameObject* headPart = world.CreateObject("Head", soldier);
  headPart->transform().SetLocalPosition({0, 1.75f, 0});
  headPart->AddComponent<engine::SphereCollider>(0.15f);
  headPart->AddComponent<framework::BodyPartHealth>()->SetIsHead(true);
  engine::GameObject* arm = world.CreateObject("Arm", soldier);
  arm->transform().SetLocalPosition({0.4f, 1.3f, 0});
  arm->AddComponent<engine::SphereCollider>(0.1f);
  arm->AddComponent<framework::BodyPartHealth>();
  ASSERT_TRUE(Dress());
  Frames(2);
  const engine::Vector3 rest = headPart->transform().position();
  EXPECT_NEAR(rest.y, 1.75f, 0.01f) << "a standing soldier's head part stays where the template put it";
  // The collider and the drawn head need not sit at the same height, so the checks carry the gap
  // along. If the head were drawn at 1.70 standing and 1.20 in cover, the collider at 1.75 would
  // have to come down to 1.25.
  const float drawnRest = Place("Hips/Waist/Torso/Neck/Head").y;

  // Hit from in front, along z towards the soldier.
  const auto hitAt = [&](float height) -> const engine::GameObject* {
    const auto hit = physics.Raycast({0, height, -5}, {0, 0, 1}, 10, engine::LayerMask::All(),
                                     engine::QueryTriggers::Ignore);
    return hit ? hit->gameObject : nullptr;
  };
  motor->SetInCover(true);
  Frames(30);
  const float drawn = Place("Hips/Waist/Torso/Neck/Head").y;
  ASSERT_LT(drawn, drawnRest - 0.3f);
  EXPECT_NEAR(headPart->transform().position().y, drawn + (rest.y - drawnRest), 0.01f);
  // The ray may hit nothing or some other part here; it just must not find the head.
  EXPECT_NE(hitAt(rest.y), headPart) << "nothing to hit where the head stood";
  EXPECT_EQ(hitAt(headPart->transform().position().y), headPart);
  EXPECT_NEAR(arm->transform().position().y, 1.3f, 1e-5f) << "the other parts stay on the character";

  motor->EquipSlot(1);
  motor->AimAt({0, 1.5f, 30});
  motor->SetFiring(true);
  Frames(30);
  ASSERT_TRUE(motor->isAimingFromCover());
  EXPECT_NEAR(headPart->transform().position().y, Place("Hips/Waist/Torso/Neck/Head").y + (rest.y - drawnRest), 0.01f);
  EXPECT_GT(headPart->transform().position().y, rest.y - 0.1f) << "up over the cover to aim";
}

TEST_F(SoldierFigureTest, EachShotKicksTheGunBackWithAFlashAndItReturns) {
  SoldierFigure* figure = Dress();
  ASSERT_TRUE(figure);
  // Both shots get a clip, so the name found in the played list proves which of them the figure
  // chose for this gun.
  figure->rifleShot = engine::AudioClip{"gunshot", 0.3f};
  figure->sniperShot = engine::AudioClip{"sniper_shot", 1};
  engine::GameObject* flash = figureObject->FindChild(kFlash);
  motor->EquipSlot(1);
  motor->AimAt({0, 1.5f, 30});
  Frames(30);
  EXPECT_FALSE(flash->activeSelf()) << "no flash before a shot";
  const engine::Vector3 rest = Place(kGun);

  // The trigger is down for a single frame, and the ammo count confirms that exactly one round
  // left. The recoil is read in that same frame, while it is still at its full 1.
  motor->SetFiring(true);
  Frames(1);
  motor->SetFiring(false);
  ASSERT_EQ(gun->ammo(), gun->magazineSize() - 1);
  EXPECT_FLOAT_EQ(figure->recoilAmount(), 1);
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_LT(Place(kGun).z, rest.z - 0.05f) << "kicked back towards the shooter";
  const auto& played = world.Subsystem<engine::AudioOutput>().played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "gunshot") << "the regular gun's shot";

  // Six frames are 0.1 s, by which the flash must be gone; after six more, 0.2 s from the shot,
  // the recoil must have run out entirely.
  Frames(6);
  EXPECT_FALSE(flash->activeSelf()) << "a flash lasts a few frames";
  Frames(6);
  EXPECT_FLOAT_EQ(figure->recoilAmount(), 0);
  // The arms were still rising to aim during the kick; compare after they settled.
  Frames(30);
  EXPECT_NEAR(Place(kGun).z, rest.z, 0.05f);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

struct TracerCase {
  const char* name;
  bool targetMoves;  // a body with a Rigidbody in the line of fire, not the static wall
  // Where the line of fire ends, taken from the near face of the box: the wall gives 30 - 0.5 =
  // 29.5, the body 10 - 0.3 = 9.7.
  float length;
  bool impact;
};

TEST_F(SoldierFigureTest, AShotDrawsItsTracerToWhereItEndsAndMarksTheStaticWorldOnly) {
  const TracerCase cases[] = {
      {"at the wall", false, 29.5f, true},
      {"at a soldier in front of it", true, 9.7f, false},
  };
  for (const TracerCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* body = world.CreateObject("Body");
    body->transform().SetPosition({0, 1.5f, 10});
    body->AddComponent<engine::BoxCollider>(engine::Vector3{1, 2, 0.6f});
    if (c.targetMoves) {
      body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    } else {
      // Switched off, the body leaves the line of fire free as far as the wall.
      body->SetActive(false);
    }
    SoldierFigure* figure = Dress();
    ASSERT_TRUE(figure);
    figure->impactEffect = {"impact", content.Template("impact")};
    motor->EquipSlot(1);
    motor->AimAt({0, 1.5f, 30});
    Frames(2);
    motor->SetFiring(true);
    Frames(1);
    motor->SetFiring(false);

    const engine::Transform& tracer = figureObject->FindChild("Hips/Waist/Torso/Gun/Muzzle/Tracer")->transform();
    EXPECT_TRUE(tracer.gameObject().activeSelf());
    // The tracer is one unit long in its own space and stretched to the shot's length, so local z
    // = 1 is its far end.
    const engine::Vector3 end = tracer.TransformPoint({0, 0, 1});
    EXPECT_NEAR(end.z, c.length, 0.15f);
    EXPECT_NEAR(end.y, 1.5f, 0.15f) << "towards the aim point";
    const engine::GameObject* impact = world.Find("Impact");
    // An impact from the first case may still exist, switched off in its pool, so being found is
    // not enough: it must be active to count.
    EXPECT_EQ(impact != nullptr && impact->activeSelf(), c.impact);
    if (impact && c.impact) {
      EXPECT_NEAR(impact->transform().position().z, 29.5f, 0.01f);
    }
    Frames(6);
    EXPECT_FALSE(tracer.gameObject().activeSelf());
    world.Destroy(figureObject);
    world.Destroy(body);
    Frames(30);  // the impact fades and goes back to its pool
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(SoldierFigureTest, AHitMakesTheBodyFlinchBrieflyAndBleedWhereItStruck) {
  SoldierFigure* figure = Dress();
  ASSERT_TRUE(figure);
  figure->bloodEffect = {"blood", content.Template("blood")};
  Frames(2);
  EXPECT_EQ(world.Find("Blood"), nullptr);
  const engine::Vector3 upright = figureObject->FindChild(kTorso)->transform().up();
  Hit(10);
  Frames(1);
  EXPECT_GT(figure->flinchAmount(), 0.9f);
  const engine::GameObject* blood = world.Find("Blood");
  ASSERT_NE(blood, nullptr);
  EXPECT_EQ(blood->transform().position(), (engine::Vector3{0, 1.2f, 0.2f}));
  // The hit comes from +z, so a torso thrown back tips its up axis towards -z.
  EXPECT_LT(figureObject->FindChild(kTorso)->transform().up().z, upright.z - 0.2f) << "thrown back";
  Frames(30);
  EXPECT_FLOAT_EQ(figure->flinchAmount(), 0);
  EXPECT_NEAR(figureObject->FindChild(kTorso)->transform().up().z, upright.z, 0.01f);
}

TEST_F(SoldierFigureTest, TheThrowingArmWindsUpWithTheGrenadeAndSwingsOverOnTheThrow) {
  ASSERT_TRUE(Dress());
  // Taking out a grenade draws on this count, so the soldier is given one first.
  motor->grenades = 1;
  // Any template will do: the grenade never leaves the hand here.
  motor->SetGrenadeTemplate({"grenade", content.Template("grenade")});
  ASSERT_TRUE(motor->TakeOutGrenade());
  Frames(2);
  EXPECT_GT(Pointing(kUpperArmR).y, 0.7f) << "the arm raised over the shoulder";
  ASSERT_TRUE(motor->ReadyGrenade());
  Frames(1);
  motor->CancelGrenade();  // what a throw leaves: no grenade in hand
  // Nine frames, 0.15 s after the grenade left the hand, catch the arm in the middle of its swing,
  // when it points up and forward at once. Much later it would already be back on the gun.
  Frames(9);
  const engine::Vector3 swinging = Pointing(kUpperArmR);
  EXPECT_GT(swinging.y, 0.3f) << "over the top";
  EXPECT_GT(swinging.z, 0.3f) << "and forward";
  Frames(30);
  EXPECT_LT(Pointing(kUpperArmR).y, -0.5f) << "back on the gun";
}

TEST_F(SoldierFigureTest, DeathTipsTheFigureOverAndItStaysDown) {
  SoldierFigure* figure = Dress();
  ASSERT_TRUE(figure);
  Frames(2);
  // One point more than the health left, so this hit kills. The figure must then fall and not
  // flinch, since both at once would mix two poses.
  Hit(health->health() + 1);
  Frames(10);
  const float partway = figure->fallAmount();
  EXPECT_GT(partway, 0);
  EXPECT_LT(partway, 1) << "it topples, it does not snap";
  EXPECT_FLOAT_EQ(figure->flinchAmount(), 0) << "the killing hit is no flinch";
  Frames(120);
  EXPECT_FLOAT_EQ(figure->fallAmount(), 1);
  const engine::Vector3 up = figureObject->transform().TransformDirection({0, 1, 0});
  const engine::Vector3 soldierUp = soldier->transform().up();
  // The dot product of the two up axes is the cosine of the angle between them, so less than 0.05
  // means more than about 87 degrees. It is taken against the soldier's own up axis because the
  // dead body may itself be tipped by the physics.
  EXPECT_LT(up.x * soldierUp.x + up.y * soldierUp.y + up.z * soldierUp.z, 0.05f) << "lying flat";
  Hit(10);
  Frames(60);
  EXPECT_FLOAT_EQ(figure->fallAmount(), 1) << "and stays down";
}

// The outfits colour these parts by name and toggle the glasses by name.
TEST_F(SoldierFigureTest, TheTemplateHasEveryDressablePartAndItsGlassesStartOff) {
  const auto made = content.Template("soldier_figure");
  ASSERT_TRUE(made);
  // Looked up by bare name anywhere in the template, and each must carry a shape, as there would
  // be nothing to colour without one.
  for (const char* part : {"Hips", "Torso", "Head", "Helmet", "UpperArmL", "UpperArmR", "ForearmL", "ForearmR", "ThighL",
                           "ThighR", "ShinL", "ShinR", "Gun"}) {
    SCOPED_TRACE(part);
    const engine::GameObject* found = FindPart(*made, part);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found->GetComponent<engine::ShapeRenderer>(), nullptr);
  }
  const engine::GameObject* glasses = made->FindChild("Hips/Waist/Torso/Neck/Head/Glasses");
  ASSERT_NE(glasses, nullptr);
  for (const char* pair : {"Glasses0", "Glasses1", "Glasses2"}) {
    SCOPED_TRACE(pair);
    ASSERT_NE(glasses->FindChild(pair), nullptr);
    EXPECT_FALSE(glasses->FindChild(pair)->activeSelf());
  }
}

// The boss has an agent in place of the framework health and motor, so this checks that the figure
// takes its flinch and fall from there too. The figure arrives inside the boss template, hence the
// search among the children and not a call to Dress.
TEST_F(SoldierFigureTest, TheBossFigureFollowsItsAgentThroughHitsAndDeath) {
  const auto made = content.Template("boss");
  ASSERT_TRUE(made) << (log.Lines().empty() ? "" : log.Lines().back());
  engine::GameObject* boss = world.Instantiate(*made, {0, 0, 20}, engine::Quaternion::Euler({0, 180, 0}));
  auto* agent = boss->GetComponent<agents::Agent>();
  ASSERT_NE(agent, nullptr);
  engine::GameObject* figureChild = nullptr;
  for (const auto& child : boss->children()) {
    if (child->GetComponent<SoldierFigure>()) figureChild = child.get();
  }
  ASSERT_NE(figureChild, nullptr);
  const SoldierFigure& figure = *figureChild->GetComponent<SoldierFigure>();
  Frames(2);
  agent->Damage(10, agents::AttackerType::Player, nullptr, 0, false);
  Frames(1);
  EXPECT_GT(figure.flinchAmount(), 0.9f);
  agent->Damage(agent->health(), agents::AttackerType::Player, nullptr, 0, false);
  Frames(120);
  EXPECT_FLOAT_EQ(figure.fallAmount(), 1);
}

// The body the death lets go falls by the physics; whatever it does, the figure ends on the ground.
TEST_F(SoldierFigureTest, ADeadSoldierThrownByTheHitEndsLyingOnTheGround) {
  engine::GameObject* ground = world.CreateObject("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>(engine::Vector3{40, 1, 40});
  // A capsule 1.6 high with its centre at 0.8 stands on the ground, whose top is at y = 0, and
  // gives the body something to land on once it falls.
  soldier->AddComponent<engine::CapsuleCollider>(0.3f, 1.6f)->SetCenter({0, 0.8f, 0});
  ASSERT_TRUE(Dress());
  Frames(2);
  Hit(health->health() + 1);
  Frames(240);
  const engine::Vector3 head = Place("Hips/Waist/Torso/Neck/Head");
  const engine::Vector3 feet = Place("Hips/HipL/ThighL/KneeL/ShinL/BootL");
  EXPECT_LT(head.y, 0.5f);
  EXPECT_LT(feet.y, 0.5f);
  // The lower of the two ends must clear the ground, which rules out a figure that lies flat but
  // sunk into it.
  EXPECT_GT(std::min(head.y, feet.y), 0.08f) << "on the ground, not half in it";
}

// Two faults are set up before the first frame: a figure with no character above it, and one with
// a hip detached. Running afterwards would move the hips of a working figure, so unchanged hips
// show that posing never began. Comparing the whole log also shows that each complaint is made
// once and not repeated every frame.
TEST_F(SoldierFigureTest, AFigureThatCannotBePosedSaysWhyAndLeavesItsPartsAlone) {
  engine::GameObject* loose = world.CreateObject("Loose");
  loose->AddComponent<SoldierFigure>();
  const auto made = content.Template("soldier_figure");
  ASSERT_TRUE(made);
  engine::GameObject* broken = world.Instantiate(*made, soldier);
  broken->FindChild("Hips/HipL")->SetParent(nullptr);
  Frames(1);
  const engine::Vector3 hips = broken->FindChild("Hips")->transform().localPosition();
  motor->MoveTo({0, 0, 100}, framework::CharacterMotor::kRunSpeed);
  Frames(30);
  EXPECT_EQ(broken->FindChild("Hips")->transform().localPosition(), hips);
  const std::vector<std::string> expected = {"SoldierFigure: Loose is not under a character",
                                             "SoldierFigure: Figure has no part Hips/HipL"};
  EXPECT_EQ(log.Lines(), expected);
}

// Here the parts vanish after posing has begun, so the figure has to notice it while running. It
// stops altogether: even the killing hit leaves the fall at 0, and nothing is logged.
TEST_F(SoldierFigureTest, PartsDestroyedWhilePlayingEndThePosingWithoutAFault) {
  SoldierFigure* figure = Dress();
  ASSERT_TRUE(figure);
  Frames(2);
  for (const char* part : {kGun, "Hips/HipL/ThighL/KneeL"}) world.Destroy(figureObject->FindChild(part));
  Frames(1);
  motor->MoveTo({0, 0, 100}, framework::CharacterMotor::kRunSpeed);
  Hit(health->health() + 1);
  Frames(60);
  EXPECT_FLOAT_EQ(figure->fallAmount(), 0);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

}  // namespace
}  // namespace game
