/*
 * Checks that a tag lookup returns active objects only, is renewed in a later frame, and hands out
 * handles that go null when their object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/TaggedObjects.h"

namespace framework {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(TaggedObjectsTest, EachFrameLooksAgainAndDestroyedObjectsReadNull) {
  engine::World world;
  engine::GameObject* first = world.CreateObject("First");
  first->SetTag("Enemy");
  engine::GameObject* asleep = world.CreateObject("Asleep");
  asleep->SetTag("Enemy");
  // Tagged but inactive, so the first lookup must leave it out.
  asleep->SetActive(false);
  world.CreateObject("Untagged");
  auto& tagged = world.Subsystem<TaggedObjects>();

  ASSERT_EQ(tagged.Find("Enemy").size(), 1u);
  EXPECT_EQ(tagged.Find("Enemy")[0].get(), first);
  EXPECT_TRUE(tagged.Find("Player").empty()) << "each tag has its own look";

  world.Step(kFrame);
  engine::GameObject* second = world.CreateObject("Second");
  second->SetTag("Enemy");
  asleep->SetActive(true);
  world.Step(kFrame);
  // Kept by reference and not looked up again below, so the count tests the handles themselves: of
  // three, the destroyed one reads null and two stay live.
  const auto& found = tagged.Find("Enemy");
  ASSERT_EQ(found.size(), 3u) << "a new frame finds what was tagged or woken since";

  world.Destroy(second);
  world.Step(kFrame);
  int live = 0;
  for (const auto& handle : found) live += handle ? 1 : 0;
  EXPECT_EQ(live, 2);
}

}  // namespace
}  // namespace framework
