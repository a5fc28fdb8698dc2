/*
 * Feeds key and pointer events to the Input subsystem and checks the button states, axes and
 * movement it reports. Events gather between steps, and a World step turns them into what is read
 * during that frame, so the tests feed, step and then read. Press and release edges and pointer
 * movement last one frame, while a held button and the pointer position stay until an event
 * changes them. Bad values must leave the state alone and be logged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// No expected value depends on this length: the mouse axes are movement times sensitivity, with no
// division by time.
constexpr double kFrame = 1.0 / 60;

class InputTest : public ::testing::Test {
 protected:
  LogCapture log;
  World world;
  // Needs the world, so it has to be declared after it.
  Input& input = world.Subsystem<Input>();
};

// The same sequence must give the same states whichever button carries it.
struct Feed {
  const char* name;
  // The functions take the Input as an argument because each case runs against a new one.
  std::function<void(Input&)> down;
  std::function<void(Input&)> up;
  std::function<ButtonState(const Input&)> read;
};

TEST_F(InputTest, EdgesLastExactlyTheFrameAfterTheirEvents) {
  constexpr ButtonState kUp{};
  // The three flags read as held, went down this frame, went up this frame.
  constexpr ButtonState kHeld{true, false, false};
  constexpr ButtonState kPressed{true, true, false};
  constexpr ButtonState kReleased{false, false, true};
  // Down and up before the same frame: both edges are set though the button is no longer held, so
  // a quick tap is not lost.
  constexpr ButtonState kClicked{false, true, true};
  constexpr ButtonState kPressedAgain{true, true, true};
  struct Case {
    const char* name;
    std::vector<std::string> before[3];  // events arriving before each of three frames
    ButtonState expected[3];
  };
  // Edges come from changes of state, not from events. A repeated down while held gives no second
  // press, and an up without a down gives no release. In "released and pressed again" frame 2 sees
  // up then down, so it is held with both edges, and frame 3 is plain held.
  const Case cases[] = {
      {"press and hold", {{"down"}, {}, {}}, {kPressed, kHeld, kHeld}},
      {"press, release next frame", {{"down"}, {"up"}, {}}, {kPressed, kReleased, kUp}},
      {"down and up between two frames", {{"down", "up"}, {}, {}}, {kClicked, kUp, kUp}},
      {"down, up, down between two frames", {{"down", "up", "down"}, {}, {}}, {kPressedAgain, kHeld, kHeld}},
      {"released and pressed again", {{"down"}, {"up", "down"}, {}}, {kPressed, kPressedAgain, kHeld}},
      {"repeated down while held", {{"down"}, {"down"}, {"down"}}, {kPressed, kHeld, kHeld}},
      {"up that was never down", {{"up"}, {}, {}}, {kUp, kUp, kUp}},
  };
  const Feed feeds[] = {
      {"pointer", [](Input& i) { i.PointerDown(); }, [](Input& i) { i.PointerUp(); },
       [](const Input& i) { return i.pointerButton(); }},
      {"key", [](Input& i) { i.KeyDown("space"); }, [](Input& i) { i.KeyUp("space"); },
       [](const Input& i) { return i.Key("space"); }},
  };
  for (const Feed& feed : feeds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(feed.name) + ": " + c.name);
      // A new world for each case, so that no button stays held from the one before.
      World fresh;
      Input& in = fresh.Subsystem<Input>();
      for (int frame = 0; frame < 3; ++frame) {
        // Everything for the frame goes in before the step; a word other than "down" counts as an
        // up.
        for (const std::string& event : c.before[frame]) (event == "down" ? feed.down : feed.up)(in);
        fresh.Step(kFrame);
        EXPECT_EQ(feed.read(in), c.expected[frame]) << "frame " << frame + 1;
      }
    }
  }
}

// Feeds the input from inside the frame, as a script step run by a component would.
class PressesDuringUpdate : public Component {
 public:
  explicit PressesDuringUpdate(std::vector<ButtonState>& seen) : seen_(&seen) {}
  void Update() override {
    // The vector is touched from Update alone, so it must live for as long as the world is
    // stepped.
    Input& input = world()->Subsystem<Input>();
    seen_->push_back(input.Key("e"));
    // Comes after the read, in the first frame, so the first entry shows the key before the press.
    if (time().frameCount == 1) input.KeyDown("e");
  }

 private:
  std::vector<ButtonState>* seen_;
};

TEST_F(InputTest, EventsDuringAFrameCountForTheNextOne) {
  std::vector<ButtonState> seen;
  world.CreateObject("Script")->AddComponent<PressesDuringUpdate>(seen);
  world.Step(kFrame);
  EXPECT_EQ(input.Key("e"), ButtonState{}) << "still frame 1 after its Update";
  world.Step(kFrame);
  world.Step(kFrame);
  // Frame 1 sees the key up, frame 2 the press made during frame 1, frame 3 a plain hold.
  EXPECT_EQ(seen, (std::vector<ButtonState>{{}, {true, true, false}, {true, false, false}}));
}

TEST_F(InputTest, KeyAxesComeFromTheirKeys) {
  struct Case {
    std::vector<std::string> held;
    float horizontal;
    float vertical;
  };
  // Opposite keys add up to 0, also when one is an arrow and the other a letter. Capital D and W
  // count as d and w, and e and q belong to neither axis.
  const Case cases[] = {
      {{}, 0, 0},
      {{"d"}, 1, 0},
      {{"right"}, 1, 0},
      {{"a"}, -1, 0},
      {{"left"}, -1, 0},
      {{"w"}, 0, 1},
      {{"up"}, 0, 1},
      {{"s"}, 0, -1},
      {{"down"}, 0, -1},
      {{"a", "d"}, 0, 0},
      {{"left", "d"}, 0, 0},
      {{"w", "down"}, 0, 0},
      {{"D", "W"}, 1, 1},
      {{"a", "s"}, -1, -1},
      {{"e", "q"}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.held));
    World fresh;
    Input& in = fresh.Subsystem<Input>();
    for (const std::string& key : c.held) in.KeyDown(key);
    fresh.Step(kFrame);
    EXPECT_EQ(in.Axis("Horizontal"), c.horizontal);
    EXPECT_EQ(in.Axis("Vertical"), c.vertical);
    // Released under the same spelling as pressed, capitals included, which must bring both axes
    // back to 0.
    for (const std::string& key : c.held) in.KeyUp(key);
    fresh.Step(kFrame);
    EXPECT_EQ(in.Axis("Horizontal"), 0);
    EXPECT_EQ(in.Axis("Vertical"), 0);
  }
}

TEST_F(InputTest, PointerMovementMakesTheMouseAxesAndTheDragOfOneFrame) {
  input.PointerMoved({100, 100});  // places the pointer; nothing moved yet
  world.Step(kFrame);
  EXPECT_EQ(input.pointerPosition(), Vector2(100, 100));
  EXPECT_EQ(input.pointerDelta(), Vector2(0, 0));

  // Movements within a frame add up: (10, -5) and then (20, -5) give (30, -10), measured from
  // (100, 100).
  input.PointerMoved({110, 95});
  input.PointerMoved({130, 90});
  world.Step(kFrame);
  EXPECT_EQ(input.pointerPosition(), Vector2(130, 90));
  EXPECT_EQ(input.pointerDelta(), Vector2(30, -10));
  EXPECT_EQ(input.dragDelta(), Vector2(0, 0)) << "the button is up";
  EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 30 * Input::kDefaultMouseSensitivity);
  EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), -10 * Input::kDefaultMouseSensitivity);

  // With no new events the movement falls back to zero.
  world.Step(kFrame);
  EXPECT_EQ(input.pointerDelta(), Vector2(0, 0));
  EXPECT_EQ(input.Axis("Mouse X"), 0);

  // Only the movement after the press is a drag.
  input.SetMouseSensitivity(0.5f);
  // From (130, 90) this moves (10, 0) before the press, and the next one (4, 6) after it. The
  // pointer delta is their sum, (14, 6), and the drag just (4, 6). At sensitivity 0.5 the axes
  // give 7 and 3, so they follow the whole movement, not the drag.
  input.PointerMoved({140, 90});
  input.PointerDown();
  input.PointerMoved({144, 96});
  world.Step(kFrame);
  EXPECT_EQ(input.pointerDelta(), Vector2(14, 6));
  EXPECT_EQ(input.dragDelta(), Vector2(4, 6));
  EXPECT_FLOAT_EQ(input.Axis("Mouse X"), 7);
  EXPECT_FLOAT_EQ(input.Axis("Mouse Y"), 3);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(InputTest, BadFeedsAndUnknownAxesAreLoggedAndChangeNothing) {
  input.PointerMoved({10, 10});
  // One bad coordinate refuses the whole position, so the good y of 3 is not taken either.
  input.PointerMoved({std::numeric_limits<float>::quiet_NaN(), 3});
  input.PointerMoved({std::numeric_limits<float>::infinity(), 3});
  input.KeyDown("");
  input.KeyUp("");
  input.SetMouseSensitivity(std::numeric_limits<float>::infinity());
  world.Step(kFrame);
  EXPECT_EQ(input.pointerPosition(), Vector2(10, 10));
  EXPECT_EQ(input.mouseSensitivity(), Input::kDefaultMouseSensitivity);
  // Two positions, two empty key names and one sensitivity.
  EXPECT_EQ(log.Count("refused"), 5);

  EXPECT_EQ(input.Axis("Jump"), 0);
  EXPECT_EQ(input.Axis("Jump"), 0);
  // Asked for twice, reported once, so code that polls a misspelt axis does not flood the log.
  EXPECT_EQ(log.Count("\"Jump\""), 1);
}

}  // namespace
}  // namespace engine
