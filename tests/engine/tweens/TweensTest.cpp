/*
 * Checks the Tweens subsystem, which moves values of UI components and transforms towards an end
 * value as the world steps. The tests start a tween, step the world in frames of 0.1 seconds and
 * compare the value partway and at the end. They also cover what surrounds the motion: scaled and
 * real time, delays, completion callbacks, cancelling, destroyed targets and refused arguments.
 * The id returned at the start tells whether a tween is still waiting or moving.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/tweens/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Ten frames make a second, so a tween of 1 second is halfway after five steps.
constexpr double kFrame = 0.1;
// Frame times are summed in floats; values reached after several frames carry their rounding.
constexpr float kTolerance = 1e-4f;

// With linear progress the expected values are plain fractions of the way.
TweenOptions Linear() { return {.ease = Ease::Linear}; }

class TweensTest : public ::testing::Test {
 protected:
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }

  LogCapture log;
  World world;
  // The subsystem belongs to world, so world has to be declared first; panel and its components
  // depend on it in the same way.
  Tweens& tweens = world.Subsystem<Tweens>();
  GameObject* panel = world.CreateObject("Panel");
  RectTransform* rect = panel->AddComponent<RectTransform>();
  Image* image = panel->AddComponent<Image>();
  Text* text = panel->AddComponent<Text>();
};

TEST_F(TweensTest, EachKindMovesItsOwnValueAndNothingElse) {
  struct Case {
    const char* name;
    std::function<TweenId()> start;
    std::function<void()> expectHalfway;
    std::function<void()> expectEnd;
  };
  const Case cases[] = {
      {"MoveAnchored", [&] { return tweens.MoveAnchored(*rect, {10, -20}, 1, Linear()); },
       [&] {
         EXPECT_NEAR(rect->anchoredPosition().x, 5, kTolerance);
         // The loop below starts y at 4, so halfway to -20 is 4 - 12 = -8.
         EXPECT_NEAR(rect->anchoredPosition().y, -8, kTolerance);
       },
       [&] { EXPECT_EQ(rect->anchoredPosition(), Vector2(10, -20)); }},
      {"MoveAnchoredX", [&] { return tweens.MoveAnchoredX(*rect, 10, 1, Linear()); },
       [&] { EXPECT_NEAR(rect->anchoredPosition().x, 5, kTolerance); },
       [&] { EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 4)); }},
      {"MoveAnchoredY", [&] { return tweens.MoveAnchoredY(*rect, 10, 1, Linear()); },
       [&] { EXPECT_NEAR(rect->anchoredPosition().y, 7, kTolerance); },
       [&] { EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 10)); }},
      {"Fade", [&] { return tweens.Fade(*image, 0, 1, Linear()); },
       [&] { EXPECT_NEAR(image->color().a, 0.5f, kTolerance); },
       [&] { EXPECT_EQ(image->color(), (Color{1, 0.5f, 0, 0})); }},
      {"Colour of an image", [&] { return tweens.Colour(*image, {0, 1, 1, 0}, 1, Linear()); },
       [&] {
         EXPECT_NEAR(image->color().r, 0.5f, kTolerance);
         // Green goes from 0.5 to 1, so its middle is 0.75; red and blue cross between 0 and 1 and
         // meet at 0.5.
         EXPECT_NEAR(image->color().g, 0.75f, kTolerance);
         EXPECT_NEAR(image->color().b, 0.5f, kTolerance);
       },
       [&] { EXPECT_EQ(image->color(), (Color{0, 1, 1, 0})); }},
      {"Colour of a text", [&] { return tweens.Colour(*text, Color::White(), 1, Linear()); },
       [&] { EXPECT_NEAR(text->color().r, 0.5f, kTolerance); },
       [&] { EXPECT_EQ(text->color(), Color::White()); }},
      {"Scale", [&] { return tweens.Scale(panel->transform(), 3, 1, Linear()); },
       [&] {
         // The one number given to Scale applies to all three axes: from 1 to 3, the middle is 2.
         EXPECT_NEAR(panel->transform().localScale().x, 2, kTolerance);
         EXPECT_NEAR(panel->transform().localScale().z, 2, kTolerance);
       },
       [&] { EXPECT_EQ(panel->transform().localScale(), Vector3(3, 3, 3)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back the same start values before each case, since the cases share one panel and each
    // leaves its end value behind.
    rect->SetAnchoredPosition({0, 4});
    image->SetColor({1, 0.5f, 0, 1});
    text->SetColor(Color::Black());
    panel->transform().SetLocalScale(Vector3::One());
    const Color untouchedText = text->color();
    const TweenId id = c.start();
    Steps(5);
    c.expectHalfway();
    EXPECT_TRUE(tweens.IsRunning(id));
    Steps(5);
    // The ends are compared exactly, without a tolerance: a finished tween holds the end value
    // itself, not a sum of frame times.
    c.expectEnd();
    EXPECT_FALSE(tweens.IsRunning(id));
    // The text stands for everything a tween must leave alone, except in the one case that
    // recolours it.
    if (std::string(c.name) != "Colour of a text") {
      EXPECT_EQ(text->color(), untouchedText);
    }
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweensTest, RotateTurnsTheWorldRotationTheShortestWay) {
  GameObject* base = world.CreateObject("Base");
  // Turning the parent makes the turret's local rotation differ from its world rotation, so a
  // tween working on the local one would miss the angles below.
  base->transform().SetRotation(Quaternion::AngleAxis(90, Vector3::Up()));
  GameObject* turret = world.CreateObject("Turret", base);
  turret->transform().SetRotation(Quaternion::Identity());
  // 270 degrees one way is 90 the other.
  const Quaternion to = Quaternion::AngleAxis(270, Vector3::Up());
  tweens.Rotate(turret->transform(), to, 1, Linear());
  Steps(5);
  // The short way is 90 degrees, so the middle is 45 from both ends. The long way would be 135
  // from both.
  EXPECT_NEAR(Angle(turret->transform().rotation(), Quaternion::Identity()), 45, 0.01f);
  EXPECT_NEAR(Angle(turret->transform().rotation(), to), 45, 0.01f);
  Steps(5);
  EXPECT_NEAR(Angle(turret->transform().rotation(), to), 0, 0.01f);
}

TEST_F(TweensTest, ScaledTweensFollowTheTimeScaleAndRealtimeOnesDoNot) {
  struct Case {
    float timeScale;
    bool realtime;
    float alphaAfterHalfASecond;
  };
  // Five frames are 0.5 real seconds. At scale 0.5 a scaled fade gets 0.25 seconds of its one
  // second, so alpha falls from 1 to 0.75. At scale 0 it stays at 1, and the realtime fades reach
  // 0.5 at either scale.
  const Case cases[] = {
      {1, false, 0.5f}, {0.5f, false, 0.75f}, {0, false, 1}, {0, true, 0.5f}, {0.5f, true, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "time scale " << c.timeScale << (c.realtime ? ", realtime" : ""));
    image->SetColor(Color::White());
    world.SetTimeScale(c.timeScale);
    tweens.Fade(*image, 0, 1, {.ease = Ease::Linear, .realtime = c.realtime});
    Steps(5);
    EXPECT_NEAR(image->color().a, c.alphaAfterHalfASecond, kTolerance);
    // The fade is not finished yet and would go on pulling at the image during the next case.
    tweens.CancelAll(*panel);
  }
}

TEST_F(TweensTest, ADelayedTweenStartsFromTheValueWhenItsDelayEnds) {
  TweenOptions options = Linear();
  options.delay = 0.5f;
  const TweenId id = tweens.MoveAnchoredX(*rect, 10, 1, options);
  Steps(3);
  EXPECT_EQ(rect->anchoredPosition().x, 0);
  EXPECT_TRUE(tweens.IsRunning(id)) << "waiting counts as running";
  rect->SetAnchoredPosition({4, 0});  // moved by something else during the delay
  // Completes the delay of 0.5 seconds; the tween has taken its start value but not moved yet.
  Steps(2);
  EXPECT_NEAR(rect->anchoredPosition().x, 4, kTolerance);
  Steps(5);
  // Halfway from 4 to 10. A start value taken when the tween was created would have been 0 and
  // given 5.
  EXPECT_NEAR(rect->anchoredPosition().x, 7, kTolerance);
  Steps(5);
  EXPECT_EQ(rect->anchoredPosition().x, 10);
  EXPECT_FALSE(tweens.IsRunning(id));

  // A realtime tween waits in real time too.
  world.SetTimeScale(0);
  // With a duration of 0 the value jumps to its end as soon as the delay is over, here at the
  // third frame.
  tweens.MoveAnchoredX(*rect, 0, 0, {.delay = 0.3f, .realtime = true});
  Steps(2);
  EXPECT_EQ(rect->anchoredPosition().x, 10);
  Steps(1);
  EXPECT_EQ(rect->anchoredPosition().x, 0);
}

TEST_F(TweensTest, CompletionRunsOnceAfterTheExactEndValue) {
  // OutExpo comes within 2^-10 of its end but never reaches it.
  int completions = 0;
  // No fade gives this alpha, so it cannot be mistaken for a value the callback saw.
  float alphaSeen = -1;
  const TweenId id = tweens.Fade(*image, 0.25f, 0.5f, {.ease = Ease::OutExpo, .onComplete = [&] {
                                                         ++completions;
                                                         alphaSeen = image->color().a;
                                                       }});
  Steps(4);
  EXPECT_EQ(completions, 0);
  Steps(1);
  EXPECT_EQ(completions, 1);
  // The end value is written before the callback runs. The curve alone would leave alpha near
  // 0.2507, as 2^-10 of the 0.75 to cover would be missing.
  EXPECT_EQ(alphaSeen, 0.25f);
  EXPECT_FALSE(tweens.IsRunning(id));
  Steps(5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweensTest, ACompletionCanStartTheNextTweenOnTheSameTarget) {
  Transform& target = panel->transform();
  int backDone = 0;
  tweens.Scale(target, 2, 0.3f, {.ease = Ease::Linear, .onComplete = [&] {
                                   // Starts a tween from inside a completion, while the world is
                                   // still stepping the tweens.
                                   tweens.Scale(target, 1, 0.3f, {.ease = Ease::Linear, .onComplete = [&] { ++backDone; }});
                                 }});
  Steps(3);
  EXPECT_EQ(target.localScale(), Vector3(2, 2, 2)) << "the new tween first moves next frame";
  Steps(1);
  // One frame is a third of the 0.3 seconds, so the way from 2 to 1 is a third done.
  EXPECT_NEAR(target.localScale().x, 2 - 1.0f / 3, kTolerance);
  Steps(2);
  EXPECT_EQ(target.localScale(), Vector3::One());
  EXPECT_EQ(backDone, 1);
}

TEST_F(TweensTest, ADestroyedTargetEndsItsTweensQuietly) {
  struct Case {
    const char* name;
    float delay;
  };
  // After the two frames below, the first case is already moving and the second is still waiting
  // out its delay.
  for (const Case& c : {Case{"while moving", 0}, Case{"during the delay", 1}}) {
    SCOPED_TRACE(c.name);
    GameObject* popup = world.CreateObject("Popup");
    int completions = 0;
    const TweenOptions options{.delay = c.delay, .onComplete = [&] { ++completions; }};
    const TweenId fade = tweens.Fade(*popup->AddComponent<Image>(), 0, 1, options);
    const TweenId scale = tweens.Scale(popup->transform(), 2, 1, options);
    Steps(2);
    world.Destroy(popup);
    EXPECT_FALSE(tweens.IsRunning(fade)) << "due for destruction counts as gone";
    // Twenty frames are 2 seconds, the delay and duration of the longer case together, so a
    // surviving tween would have run its completion by now.
    Steps(20);
    EXPECT_FALSE(tweens.IsRunning(fade));
    EXPECT_FALSE(tweens.IsRunning(scale));
    EXPECT_EQ(completions, 0);
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweensTest, ACancelledTweenStopsWhereItIsWithoutItsCompletion) {
  int completions = 0;
  const TweenId move = tweens.MoveAnchoredX(*rect, 10, 1, {.ease = Ease::Linear, .onComplete = [&] { ++completions; }});
  Steps(3);
  tweens.Cancel(move);
  Steps(10);
  // Three of ten frames were made before the cancel. The value neither goes on to 10 nor returns
  // to 0.
  EXPECT_NEAR(rect->anchoredPosition().x, 3, kTolerance);
  EXPECT_FALSE(tweens.IsRunning(move));
  EXPECT_EQ(completions, 0);
  tweens.Cancel(move);  // ended ids and empty ones are harmless
  tweens.Cancel({});

  // CancelAll takes the object's own tweens, not its children's.
  GameObject* child = world.CreateObject("Child", panel);
  const TweenId own = tweens.Fade(*image, 0, 1);
  // One tween is on a component and one on the transform; both count as the panel's own.
  const TweenId ownTransform = tweens.Scale(panel->transform(), 2, 1);
  const TweenId childs = tweens.Scale(child->transform(), 2, 1);
  tweens.CancelAll(*panel);
  EXPECT_FALSE(tweens.IsRunning(own));
  EXPECT_FALSE(tweens.IsRunning(ownTransform));
  EXPECT_TRUE(tweens.IsRunning(childs));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweensTest, BadTweensAreRefusedWithALogLine) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  World elsewhere;
  // Lives in a second world, so this world's subsystem must refuse it even though the image itself
  // is alive.
  Image* foreign = elsewhere.CreateObject("Foreign")->AddComponent<Image>();
  struct Case {
    const char* name;
    std::function<TweenId()> start;
    const char* reason;
  };
  const Case cases[] = {
      {"negative duration", [&] { return tweens.Fade(*image, 0, -1); }, "duration"},
      {"duration not a number", [&] { return tweens.Fade(*image, 0, kNaN); }, "duration"},
      {"infinite duration", [&] { return tweens.Fade(*image, 0, std::numeric_limits<float>::infinity()); },
       "duration"},
      {"negative delay", [&] { return tweens.Fade(*image, 0, 1, {.delay = -0.5f}); }, "delay"},
      {"end value not a number", [&] { return tweens.MoveAnchoredY(*rect, kNaN, 1); }, "end value"},
      {"rotation not a number", [&] { return tweens.Rotate(panel->transform(), {kNaN, 0, 0, 1}, 1); }, "end value"},
      {"target in another world", [&] { return tweens.Fade(*foreign, 0, 1); }, "not in this world"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // A refused start returns an id that tests as false.
    EXPECT_FALSE(c.start());
    EXPECT_EQ(log.Lines().size(), 1u);
    // The log line names the object of the refused target. Only the last case uses Foreign, so the
    // two counts add up to one.
    EXPECT_EQ(log.Count("\"Panel\" refused") + log.Count("\"Foreign\" refused"), 1);
    EXPECT_EQ(log.Count(c.reason), 1);
  }
  Steps(1);
  // Still the colour the image was created with, so none of the refused fades was started after
  // all.
  EXPECT_EQ(image->color(), Color::White());
}

}  // namespace
}  // namespace engine
