/*
 * Exercises an animator as a store of named triggers and typed parameters, set by direct calls or
 * by messages sent to its object. A trigger stays set until it is consumed or reset, while a
 * separate record keeps each firing in order. Parameters hold their last value and read as false
 * or zero before they are set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/media/Animator.h"

namespace engine {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  // Members are initialised in this order: the object needs the world, and the component needs the
  // object.
  World world;
  GameObject* object = world.CreateObject("Player");
  Animator* animator = object->AddComponent<Animator>();
};

TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrReset) {
  animator->SetTrigger("Victory");
  // Setting a set trigger again does not queue a second one: a single consume clears it.
  animator->SetTrigger("Victory");
  EXPECT_TRUE(animator->IsTriggerSet("Victory"));
  EXPECT_TRUE(animator->ConsumeTrigger("Victory"));
  EXPECT_FALSE(animator->IsTriggerSet("Victory"));
  EXPECT_FALSE(animator->ConsumeTrigger("Victory"));

  animator->SetTrigger("Hit");
  animator->ResetTrigger("Hit");
  animator->ResetTrigger("NeverSet");
  EXPECT_FALSE(animator->ConsumeTrigger("Hit"));
  // The record keeps both Victory firings and the Hit that was reset; resetting a name that was
  // not set adds nothing.
  EXPECT_EQ(animator->triggersFired(), (std::vector<std::string>{"Victory", "Victory", "Hit"}));
}

TEST_F(AnimatorTest, TriggersAnswerByNameAndADisabledAnimatorStillTakesThem) {
  animator->SetEnabled(false);
  // The message is matched by method name and its argument becomes the trigger name. It arrives
  // although the animator is disabled.
  EXPECT_TRUE(object->SendMessage("SetTrigger", "Victory"));
  EXPECT_TRUE(animator->IsTriggerSet("Victory"));
  EXPECT_TRUE(object->SendMessage("ResetTrigger", "Victory"));
  EXPECT_FALSE(animator->IsTriggerSet("Victory"));
}

TEST_F(AnimatorTest, ParametersReadTheirLastValueAndAbsentOnesReadZero) {
  EXPECT_FALSE(animator->GetBool("Crouch"));
  EXPECT_EQ(animator->GetFloat("Speed"), 0);
  EXPECT_EQ(animator->GetInteger("Weapon"), 0);

  animator->SetBool("Crouch", true);
  animator->SetFloat("Speed", 2.5f);
  animator->SetFloat("Speed", 3.5f);
  animator->SetInteger("Weapon", 4);
  EXPECT_TRUE(animator->GetBool("Crouch"));
  EXPECT_EQ(animator->GetFloat("Speed"), 3.5f);
  EXPECT_EQ(animator->GetInteger("Weapon"), 4);
  // Each kind has its own names.
  EXPECT_EQ(animator->GetInteger("Speed"), 0);
  EXPECT_FALSE(animator->IsTriggerSet("Crouch"));
}

}  // namespace
}  // namespace engine
