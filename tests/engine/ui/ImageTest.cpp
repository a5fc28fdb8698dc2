/*
 * Checks what an Image accepts and what it keeps when it refuses: the fill amount, the sprite
 * looked up by name, and the native size handed to the object's RectTransform. A refusal has to
 * leave the old value in place and write one log line, so the tests set a known value first and
 * then compare both value and log. The catalog that serves the names is tested at the end without
 * an Image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteCatalog.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// The object starts without a RectTransform; the tests that need one add it themselves, and one
// test depends on its absence.
class ImageTest : public ::testing::Test {
 protected:
  ImageTest() {
    catalog.Add("chapter_2", {256, 128});
    catalog.Add("locked", {64, 64});
  }

  LogCapture log;
  World world;
  SpriteCatalog catalog;
  GameObject* object = world.CreateObject("ChapterIcon");
  Image* image = object->AddComponent<Image>();
};

TEST_F(ImageTest, FillAmountIsClampedIntoZeroToOne) {
  struct Case {
    float set;
    float expected;
  };
  // Infinities count as out of range, not as errors: they land on the nearer end and, like the
  // finite rows, log nothing.
  const Case cases[] = {{-0.5f, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {2, 1}, {kInfinity, 1}, {-kInfinity, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    image->SetFillAmount(c.set);
    EXPECT_EQ(image->fillAmount(), c.expected);
  }
  EXPECT_TRUE(log.Lines().empty());
}

// NaN compares false with both ends, so clamping cannot place it. It has to be refused on its own,
// leaving 0.75.
TEST_F(ImageTest, FillAmountThatIsNotANumberKeepsTheOldOne) {
  image->SetFillAmount(0.75f);
  image->SetFillAmount(std::nanf(""));
  EXPECT_EQ(image->fillAmount(), 0.75f);
  EXPECT_EQ(log.Count("fill amount"), 1);
}

TEST_F(ImageTest, SpriteByNameComesFromTheCatalogAndAnUnknownNameKeepsTheOld) {
  EXPECT_TRUE(image->SetSprite("chapter_2", catalog));
  EXPECT_EQ(image->sprite(), (Sprite{"chapter_2", {256, 128}}));

  EXPECT_FALSE(image->SetSprite("chapter_9", catalog));
  EXPECT_EQ(image->sprite().name, "chapter_2");
  EXPECT_EQ(log.Count("chapter_9"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

// The spread anchors must close onto the old anchorMin, (0.2, 0.1), and sizeDelta must take the
// 256 by 128 of the sprite set last, with nothing left of the 64 by 64 before it.
TEST_F(ImageTest, SetNativeSizeGivesTheRectTheSpriteSizeEvenWhenItStretched) {
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchorMin({0.2f, 0.1f});
  rect->SetAnchorMax({0.8f, 0.9f});
  image->SetSprite("locked", catalog);
  image->SetSprite("chapter_2", catalog);

  image->SetNativeSize();
  EXPECT_EQ(rect->sizeDelta(), (Vector2{256, 128}));
  EXPECT_EQ(rect->anchorMax(), (Vector2{0.2f, 0.1f}));
  EXPECT_EQ(rect->anchorMin(), (Vector2{0.2f, 0.1f}));
  EXPECT_TRUE(log.Lines().empty());
}

// The sprite is checked first: with both sprite and rect missing, only "without a sprite" is
// logged, so "no RectTransform" still counts 1 after the second call. An empty Sprite set later
// brings the first complaint back.
TEST_F(ImageTest, SetNativeSizeWithoutSpriteOrRectLogsAndChangesNothing) {
  image->SetNativeSize();
  EXPECT_EQ(log.Count("without a sprite"), 1);

  image->SetSprite("chapter_2", catalog);
  image->SetNativeSize();
  EXPECT_EQ(log.Count("no RectTransform"), 1);

  auto* rect = object->AddComponent<RectTransform>();
  const Vector2 before = rect->sizeDelta();
  image->SetSprite(Sprite{});
  image->SetNativeSize();
  EXPECT_EQ(rect->sizeDelta(), before);
  EXPECT_EQ(log.Count("without a sprite"), 2);
}

TEST(SpriteCatalogTest, RefusesEntriesItCouldNotServe) {
  struct Case {
    const char* why;
    const char* name;
    Vector2 size;
  };
  const Case cases[] = {
      {"no name", "", {1, 1}},
      {"negative size", "bad", {-1, 4}},
      {"size not a number", "bad", {std::nanf(""), 4}},
      {"infinite size", "bad", {4, kInfinity}},
      {"name taken", "taken", {2, 2}},
  };
  SpriteCatalog catalog;
  ASSERT_TRUE(catalog.Add("taken", {8, 8}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new capture for each row, so that the expected count is one and not a running total.
    LogCapture log;
    EXPECT_FALSE(catalog.Add(c.name, c.size));
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  EXPECT_EQ(catalog.size(), 1u);
  EXPECT_EQ(catalog.Find("taken")->nativeSize, (Vector2{8, 8}));
  EXPECT_EQ(catalog.Find("bad"), nullptr);
}

}  // namespace
}  // namespace engine
