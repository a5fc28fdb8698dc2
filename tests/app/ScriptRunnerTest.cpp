/*
 * Checks the script language from text to outcome: a line is parsed into a command with either an
 * action or an error, and a runner executes the actions in order against a live world. The table
 * tests need no world. The fixture builds a small canvas and a context, and the tests push one
 * script or several through that same context, so frames, preferences and log lines carry over
 * from run to run. Results are read from the report text and from what the buttons and the input
 * field recorded. The last test covers the path lookup by itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/script/ObjectPath.h"
#include "app/script/ScriptCommand.h"
#include "app/script/ScriptRunner.h"
#include "app/script/TimeCommands.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app {
namespace {

using ::testing::HasSubstr;
using engine::GameObject;

constexpr double kFrame = 1.0 / 60;

// Asks the world to quit in its third Update.
class QuitOnThirdFrame : public engine::Component {
 public:
  void Update() override {
    // Equality makes the request happen once, in the third Update, even if further Updates follow.
    // A test can then predict the quitting frame as the frames run before the object was created
    // plus 3.
    if (++frames_ == 3) world()->Quit();
  }

 private:
  int frames_ = 0;
};

// Table test of one line at a time. An expected error is matched as a substring, so a row may
// quote just the part that matters, but a row with no error demands an exactly empty one.
TEST(ScriptLineTest, GoodLinesParseAndBadOnesSayWhy) {
  struct Case {
    const char* line;
    const char* command;  // empty for a blank line or a comment
    const char* error;    // empty when the line parses
  };
  // Edge cases worth keeping: a carriage return at the end is ignored, "#" opens a comment after
  // leading spaces, and unquoted text runs to the end of the line. 1e400 is too large for a double
  // and is refused, 2031 is not a leap year so its 29 February is refused, and 2031-1-5 fails for
  // lack of leading zeros. Command names and the words true and false are case sensitive.
  const Case cases[] = {
      {"", "", ""},
      {"   # a comment with click in it", "", ""},
      {"wait 1.5", "wait", ""},
      {"  wait 0\r", "wait", ""},
      {"frames 12", "frames", ""},
      {"click Canvas/Accept", "click", ""},
      {"click \"Canvas/Play Button\"", "click", ""},
      {"click-bound AcceptConsent", "click-bound", ""},
      {"type Canvas/Name Private Ryan", "type", ""},
      {"type Canvas/Name \"\"", "type", ""},
      {"expect-text Canvas/Title Level 1 - 3", "expect-text", ""},
      {"expect-active Canvas/Help false", "expect-active", ""},
      {"expect-interactable Canvas/Play true", "expect-interactable", ""},
      {"expect-scene MainMenu", "expect-scene", ""},
      {"expect-pref Coins -40", "expect-pref", ""},
      {"set-pref PlayerName \"42\"", "set-pref", ""},
      {"set-clock 2031-02-28 23:59:59", "set-clock", ""},
      {"expect-log scene loaded", "expect-log", ""},

      {"jump Canvas/Accept", "jump", "unknown command \"jump\""},
      {"Wait 1", "Wait", "unknown command \"Wait\""},
      {"wait", "wait", "missing SECONDS (usage: wait SECONDS)"},
      {"wait soon", "wait", "SECONDS is a number of seconds from 0 to 86400, not \"soon\""},
      {"wait -1", "wait", "not \"-1\""},
      {"wait 1e400", "wait", "not \"1e400\""},
      {"wait 1 2", "wait", "unexpected \"2\" at the end"},
      {"frames 1.5", "frames", "N is a whole number from 0 to 100000000, not \"1.5\""},
      {"frames -3", "frames", "not \"-3\""},
      {"click", "click", "missing PATH (usage: click PATH)"},
      {"click Canvas/Accept now", "click", "unexpected \"now\" at the end"},
      {"click \"Canvas/Accept", "click", "PATH has no closing quote"},
      {"click \"Canvas\"/Accept", "click", "PATH runs on after its closing quote"},
      {"click-bound", "click-bound", "missing OPERATION"},
      {"type Canvas/Name", "type", "missing TEXT (write \"\" for an empty text) (usage: type PATH TEXT)"},
      {"expect-active Canvas/Help", "expect-active", "missing the expected state"},
      {"expect-active Canvas/Help yes", "expect-active", "the expected state is true or false, not \"yes\""},
      {"expect-interactable Canvas/Play True", "expect-interactable", "is true or false, not \"True\""},
      {"expect-scene", "expect-scene", "missing NAME"},
      {"expect-scene Main Menu", "expect-scene", "unexpected \"Menu\" at the end"},
      {"expect-pref Coins", "expect-pref", "missing VALUE"},
      {"set-pref Coins 99999999999", "set-pref", "VALUE 99999999999 is outside the integer range; quote it"},
      {"set-clock 2031-02-29 10:00:00", "set-clock", "\"2031-02-29 10:00:00\" is not a local time"},
      {"set-clock 2031-1-5 10:00:00", "set-clock", "is not a local time YYYY-MM-DD HH:MM:SS"},
      {"set-clock", "set-clock", "missing YYYY-MM-DD HH:MM:SS"},
      {"expect-log \"\"", "expect-log", "TEXT is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptLine parsed = ParseScriptLine(c.line);
    // The command word is reported for bad lines too, even an unknown one such as "jump", so an
    // error can still be tied to what was written.
    EXPECT_EQ(parsed.command, c.command);
    if (*c.error) {
      EXPECT_THAT(parsed.error, HasSubstr(c.error));
      // A refused line must carry no action, otherwise a runner could execute something half
      // parsed.
      EXPECT_FALSE(parsed.action);
    } else {
      EXPECT_EQ(parsed.error, "");
      // A blank line or a comment is neither an error nor a command: both the error and the action
      // are empty. A caller has to test the action before calling it.
      EXPECT_EQ(static_cast<bool>(parsed.action), *c.command != '\0');
    }
  }
}

// Walks the command table itself, so a command added there is covered without a change here.
TEST(ScriptLineTest, EveryCommandInTheTableParsesAndHasItsNameFirstInItsUsage) {
  for (const ScriptCommandKind& kind : ScriptCommandKinds()) {
    SCOPED_TRACE(kind.name);
    // The trailing space is part of the comparison: for "wait" the first five characters must be
    // "wait ". Without it a usage text starting with "click-bound" would pass for "click". It also
    // means a command without arguments would fail this check.
    EXPECT_EQ(kind.usage.substr(0, kind.name.size() + 1), std::string(kind.name) + " ");
    // The bare name usually lacks its arguments and so has an error. The test therefore looks at
    // the recognised command and not at whether the line is valid.
    EXPECT_EQ(ParseScriptLine(kind.name).command, kind.name);
    EXPECT_FALSE(kind.summary.empty());
  }
}

// The frame count is the quotient rounded up: 0.25 s at 0.1 s is 2.5 and becomes 3, and 0.001 s
// still costs one frame. Zero seconds cost none.
TEST(FramesToWaitTest, RunsWholeFramesUntilTheTimeHasPassed) {
  struct Case {
    double seconds, frameSeconds;
    std::int64_t frames;
  };
  // Several quotients are whole on paper but not exact in binary floating point, such as 0.1 s at
  // 1/60 s or 0.3 s at 0.1 s. They must give 6 and 3, not one frame more from a rounding error.
  const Case cases[] = {
      {1.5, kFrame, 90}, {0.1, kFrame, 6},  {1.0 / 60, kFrame, 1}, {0.001, kFrame, 1},
      {0, kFrame, 0},    {0.25, 0.1, 3},    {0.3, 0.1, 3},         {2, 0.5, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FramesToWait(c.seconds, c.frameSeconds), c.frames) << c.seconds << " s at " << c.frameSeconds << " s";
  }
}

// A small interface in a world of its own, with a clock the scripts may set.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The body runs after the member initializers below have built the objects, so title, nameField,
  // accept and help are valid here.
  ScriptRunnerTest() {
    title->AddComponent<engine::Text>()->SetText("Welcome");
    // The typing test relies on this limit to cut its text short.
    nameField->SetCharacterLimit(10);
    // Records the text handed over when editing ends, which lets a test tell leaving the field
    // from merely changing it.
    nameField->onEndEdit().Add([this](const std::string& text) { ended.push_back(text); });
    accept->AddListener([this] { pressed.push_back("Accept"); });
    // Close stays active in itself and is hidden through its parent alone. Tests use it to check
    // that a command looks at the whole chain of parents.
    world.CreateObject("Close", help)->AddComponent<engine::Button>();
    help->SetActive(false);
  }

  // Builds the world's platform around a clock that tests can set, and hands the clock's address
  // out through the reference. The platform owns the clock, so the pointer is good no longer than
  // that owner lives.
  static engine::Platform MakePlatform(engine::ManualClock*& clock) {
    auto manual = std::make_unique<engine::ManualClock>(engine::LocalDateTime{2030, 6, 1, 12, 0, 0});
    // Must come before the move below, which leaves manual empty. Moving a unique_ptr does not
    // move the object, so the address stays right.
    clock = manual.get();
    return {engine::PreferenceStore::InMemory(), std::move(manual), std::make_unique<engine::RecordingUrlOpener>(), 1};
  }

  // Each call parses a new script under a fixed name, which is why reports start with "script
  // test.script". The context is shared, so its frame count keeps growing over several calls in
  // one test.
  ScriptOutcome Run(const std::string& text) { return ScriptRunner::FromText("test.script", text).Run(context); }
  // Runs a script that has to fail and returns its report for the caller to compare. It uses
  // EXPECT because the ASSERT macros return without a value and do not compile in a function that
  // returns a string.
  std::string Failure(const std::string& line) {
    const ScriptOutcome outcome = Run(line);
    EXPECT_FALSE(outcome.passed) << line;
    return outcome.report;
  }
  // Adds a button whose presses land in the shared list under its name.
  engine::Button* AddButton(const std::string& name, GameObject* parent) {
    auto* button = world.CreateObject(name, parent)->AddComponent<engine::Button>();
    // The name is captured by copy because the listener outlives this call, while the reference
    // may be to a temporary string.
    button->AddListener([this, name] { pressed.push_back(name); });
    return button;
  }

  // Declared first so that it exists before the world is built and is destroyed after the context
  // that refers to it.
  engine::LogCapture log;
  // Has to stay above world. Members are initialized in declaration order, and MakePlatform writes
  // this pointer while world is being built; declared later, its nullptr initializer would wipe
  // the address out again.
  engine::ManualClock* clock = nullptr;
  engine::World world{MakePlatform(clock)};
  // Needs world, clock and log to be ready, so it follows them. It takes the pointer that
  // MakePlatform has just filled in.
  ScriptContext context{world, kFrame, clock, log};
  std::vector<std::string> pressed;
  std::vector<std::string> ended;
  // The parent comes before its children, since each of them passes it on construction. The order
  // of the children also shows up in the reports that list buttons.
  GameObject* canvas = world.CreateObject("Canvas");
  GameObject* title = world.CreateObject("Title", canvas);
  engine::InputField* nameField = world.CreateObject("Name", canvas)->AddComponent<engine::InputField>();
  engine::Button* accept = world.CreateObject("Accept", canvas)->AddComponent<engine::Button>();
  GameObject* help = world.CreateObject("Help", canvas);
};

TEST_F(ScriptRunnerTest, PassingScriptReportsItsCommandsAndFramesAndSkipsCommentsAndBlankLines) {
  const ScriptOutcome outcome = Run("# start\n\nwait 0.5\r\n  frames 3\nexpect-text Canvas/Title Welcome\n");
  EXPECT_TRUE(outcome.passed);
  // The wait is 0.5 s or 30 frames and "frames 3" adds 3, giving 33. The comment and the blank
  // line do not count as commands, and neither the carriage return nor the indentation gets in the
  // way.
  EXPECT_EQ(outcome.report, "script test.script passed: 3 commands, 33 frames");
  EXPECT_EQ(world.time().frameCount, 33);
}

TEST_F(ScriptRunnerTest, FirstFailureStopsTheRunAndNamesItsLine) {
  const ScriptOutcome outcome = Run("frames 2\n# check\nexpect-text Canvas/Title Goodbye\nset-pref Coins 5\n");
  EXPECT_FALSE(outcome.passed);
  EXPECT_EQ(outcome.report, "script test.script:3: expect-text Canvas/Title Goodbye: it shows \"Welcome\"");
  // The last line would have stored Coins; its absence shows that the run ended at the failure.
  EXPECT_FALSE(world.prefs().HasKey("Coins"));
}

// Parsing goes through the whole text before anything runs, so an author sees all the mistakes at
// once and a script with a late typo leaves no half-done changes.
TEST_F(ScriptRunnerTest, BadLinesAreAllReportedAndNothingRuns) {
  const ScriptRunner runner = ScriptRunner::FromText("bad.script", "set-pref Coins 5\nfly away\n\nwait later\n");
  EXPECT_THAT(runner.errors(), ::testing::ElementsAre("script bad.script:2: fly away: unknown command \"fly\"",
                                                      HasSubstr("script bad.script:4: wait later: SECONDS is")));
  EXPECT_FALSE(runner.Run(context).passed);
  // The first line is valid, yet it must not have run: one bad line anywhere holds back the entire
  // script.
  EXPECT_FALSE(world.prefs().HasKey("Coins"));
  EXPECT_EQ(context.framesRun(), 0);
}

TEST_F(ScriptRunnerTest, UnreadableFileIsOneError) {
  const ScriptRunner runner = ScriptRunner::FromFile("/nonexistent/run.script");
  // The error has no line number, since no line was read.
  EXPECT_THAT(runner.errors(), ::testing::ElementsAre("script /nonexistent/run.script: cannot be read"));
}

TEST_F(ScriptRunnerTest, WaitAndFramesStepTheFrameTimeAndFailOnceTheGameHasQuit) {
  EXPECT_TRUE(Run("wait 1.5").passed);
  EXPECT_EQ(world.time().frameCount, 90);
  // The time is a sum of 90 frame steps, so it is compared with a tolerance and not for equality.
  EXPECT_NEAR(world.time().unscaledTime, 1.5, 1e-4);

  // With scale 0 the scaled time stands still. A wait must be turned into a number of frames, or
  // it would never end here.
  world.SetTimeScale(0);
  EXPECT_TRUE(Run("wait 0.25").passed) << "a paused game still moves on";
  // 0.25 s is 15 frames, added to the 90 of the first script: the context counts across runs.
  EXPECT_EQ(context.framesRun(), 105);

  world.CreateObject("Quitter")->AddComponent<QuitOnThirdFrame>();
  // The component quits in its third Update, which is frame 105 + 3 = 108. Ten frames were asked
  // for and three ran, so 7 are left over.
  EXPECT_EQ(Failure("frames 10"), "script test.script:1: frames 10: the game quit after frame 108, 7 frames before "
                                  "this command's end");
  // A later command fails too and still names frame 108, so no frame has run after the quit.
  EXPECT_THAT(Failure("wait 1"), HasSubstr("the game quit after frame 108"));
}

TEST_F(ScriptRunnerTest, ClickPressesOnlyAButtonThePlayerCouldPress) {
  // A full path and a bare name both reach the same button, and each line presses it once.
  EXPECT_TRUE(Run("click Canvas/Accept\nclick Accept").passed);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Accept", "Accept"}));

  AddButton("Locked", canvas)->SetInteractable(false);
  AddButton("Off", canvas)->SetEnabled(false);
  // Inner and Hidden are active in themselves. The report has to climb two levels and name
  // Canvas/Help, the object that really switches them off.
  AddButton("Hidden", world.CreateObject("Inner", help));
  struct Case {
    const char* line;
    const char* found;
  };
  const Case cases[] = {
      {"click Canvas/Acept", "no object at \"Canvas/Acept\""},
      {"click Canvas/Title", "\"Canvas/Title\" has no Button"},
      {"click Canvas/Locked", "the Button on \"Canvas/Locked\" is not interactable"},
      {"click Canvas/Off", "the Button on \"Canvas/Off\" is disabled"},
      {"click Canvas/Help/Close", "\"Canvas/Help/Close\" is inactive (\"Canvas/Help\" is inactive)"},
      {"click Canvas/Help/Inner/Hidden", "\"Canvas/Help/Inner/Hidden\" is inactive (\"Canvas/Help\" is inactive)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Failure(c.line), std::string("script test.script:1: ") + c.line + ": " + c.found);
  }
  // Still the two presses from the first script. The added buttons record into the same list, so a
  // press that slipped through on a refused button would show here.
  EXPECT_EQ(pressed.size(), 2u);
}

// The command searches by bound operation instead of by path, and insists on exactly one usable
// match: none is an error, and so are two.
TEST_F(ScriptRunnerTest, ClickBoundPressesTheOneUsableButtonBoundToTheOperation) {
  GameObject* receiver = world.CreateObject("Receiver");
  AddButton("Play", canvas)->AddOperationBinding(receiver, "StartGame");
  // This button sits under the inactive Help object, so it is passed over and Play remains the
  // single candidate.
  AddButton("Again", help)->AddOperationBinding(receiver, "StartGame");
  engine::Button* locked = AddButton("Locked", canvas);
  locked->AddOperationBinding(receiver, "StartGame");
  locked->SetInteractable(false);
  AddButton("Options", canvas)->AddOperationBinding(receiver, "OpenOptions");

  EXPECT_TRUE(Run("click-bound StartGame").passed);
  EXPECT_EQ(pressed, std::vector<std::string>{"Play"});

  EXPECT_EQ(Failure("click-bound Quit"), "script test.script:1: click-bound Quit: no active, interactable button is "
                                         "bound to \"Quit\"");
  canvas->FindChild("Play")->SetActive(false);
  // With Play switched off, each bound button is listed with its own reason, in the order of the
  // hierarchy: Help was created before Play, so its child comes first. Options is left out because
  // it is bound to another operation.
  EXPECT_THAT(Failure("click-bound StartGame"),
              HasSubstr("no active, interactable button is bound to \"StartGame\"; bound but not usable: "
                        "\"Canvas/Help/Again\" is inactive (\"Canvas/Help\" is inactive); \"Canvas/Play\" is "
                        "inactive; the Button on \"Canvas/Locked\" is not interactable"));
  canvas->FindChild("Play")->SetActive(true);
  // Now two buttons qualify. The command refuses to choose and presses neither of them.
  AddButton("PlayToo", canvas)->AddOperationBinding(receiver, "StartGame");
  EXPECT_THAT(Failure("click-bound StartGame"),
              HasSubstr("2 usable buttons are bound to \"StartGame\": \"Canvas/Play\", \"Canvas/PlayToo\""));
  // One press in total, from the first script: the three failures pressed nothing.
  EXPECT_EQ(pressed, std::vector<std::string>{"Play"});
}

TEST_F(ScriptRunnerTest, TypeTypesTheRestOfTheLineAndLeavesTheField) {
  // Typing appends to what is there. These 4 characters leave room for 6 of the 10 typed, so "Ryan
  // Jones" is cut to "Ryan J".
  nameField->SetText("Pvt ");
  EXPECT_TRUE(Run("type Canvas/Name Ryan Jones").passed);
  EXPECT_EQ(nameField->text(), "Pvt Ryan J") << "the field's limit of 10 holds";
  // One entry means the edit ended once, after the whole text, and that listeners saw the
  // shortened value.
  EXPECT_EQ(ended, std::vector<std::string>{"Pvt Ryan J"});

  EXPECT_TRUE(Run("expect-text Canvas/Name Pvt Ryan J").passed) << "expect-text reads an InputField too";
  nameField->SetInteractable(false);
  EXPECT_THAT(Failure("type Canvas/Name X"), HasSubstr(": the InputField on \"Canvas/Name\" is not interactable"));
  EXPECT_THAT(Failure("type Canvas/Title X"), HasSubstr(": \"Canvas/Title\" has no InputField"));
  // The refused command must leave the old text untouched.
  EXPECT_EQ(nameField->text(), "Pvt Ryan J");
}

TEST_F(ScriptRunnerTest, ExpectTextComparesTheWholeText) {
  title->GetComponent<engine::Text>()->SetText("  Level 2 ");
  // The quotes keep the outer spaces. Unquoted, as in the next check, the argument is "Level 2"
  // and does not match, because nothing is trimmed from the shown text.
  EXPECT_TRUE(Run("expect-text Canvas/Title \"  Level 2 \"").passed);
  EXPECT_THAT(Failure("expect-text Canvas/Title Level 2"), HasSubstr(": it shows \"  Level 2 \""));
  EXPECT_THAT(Failure("expect-text Canvas/Help Level 2"), HasSubstr(": \"Canvas/Help\" has no Text or InputField"));
  EXPECT_THAT(Failure("expect-text Canvas/Nope Level 2"), HasSubstr(": no object at \"Canvas/Nope\""));
}

TEST_F(ScriptRunnerTest, ExpectActiveReadsTheHierarchyAndAMissingObjectNeverPasses) {
  // Help/Close is active in itself but counts as inactive because of its parent. The last line
  // finds it by bare name, so the lookup has to include inactive objects.
  EXPECT_TRUE(Run("expect-active Canvas/Accept true\nexpect-active Canvas/Help false\n"
                  "expect-active Canvas/Help/Close false\nexpect-active Close false")
                  .passed);
  EXPECT_THAT(Failure("expect-active Canvas/Help/Close true"),
              HasSubstr(": \"Canvas/Help/Close\" is inactive (\"Canvas/Help\" is inactive)"));
  EXPECT_THAT(Failure("expect-active Canvas/Accept false"), HasSubstr(": \"Canvas/Accept\" is active"));
  // A misspelt path fails whichever state is expected. If a missing object counted as inactive, a
  // typo would make a check for false pass for ever.
  EXPECT_THAT(Failure("expect-active Canvas/Hlep false"), HasSubstr(": no object at \"Canvas/Hlep\""));
  EXPECT_THAT(Failure("expect-active Canvas/Hlep true"), HasSubstr(": no object at \"Canvas/Hlep\""));
}

TEST_F(ScriptRunnerTest, ExpectInteractableReadsButtonToggleOrInputField) {
  // A third kind of control next to the Button and the InputField of the fixture. The reports name
  // the kind that was found on the object.
  world.CreateObject("Sound", canvas)->AddComponent<engine::Toggle>()->SetInteractable(false);
  EXPECT_TRUE(Run("expect-interactable Canvas/Accept true\nexpect-interactable Canvas/Sound false\n"
                  "expect-interactable Canvas/Name true")
                  .passed);
  EXPECT_THAT(Failure("expect-interactable Canvas/Sound true"), HasSubstr(": its Toggle is not interactable"));
  EXPECT_THAT(Failure("expect-interactable Canvas/Name false"), HasSubstr(": its InputField is interactable"));
  EXPECT_THAT(Failure("expect-interactable Canvas/Title true"),
              HasSubstr(": \"Canvas/Title\" has no Button, Toggle or InputField"));
}

TEST_F(ScriptRunnerTest, ExpectSceneNamesTheActiveSceneAndAPendingSwitch) {
  // The request is merely noted until a frame ends, so the first check still sees the empty scene
  // name and the report mentions the pending switch.
  world.RequestSceneSwitch("Splash");
  EXPECT_THAT(Failure("expect-scene Splash"),
              HasSubstr(": the scene is \"\" (a switch is due at the end of the next frame)"));
  // One frame is enough to complete the switch, after which the report below no longer mentions
  // one.
  EXPECT_TRUE(Run("frames 1\nexpect-scene Splash").passed);
  EXPECT_EQ(Failure("expect-scene MainMenu"), "script test.script:1: expect-scene MainMenu: the scene is \"Splash\"");
}

TEST_F(ScriptRunnerTest, SetPrefStoresIntegerLiteralsAsIntegersAndEverythingElseAsText) {
  // Quotes force text, so "007" keeps its zeros and " x " its spaces. Unquoted -40 becomes an
  // integer, but +5 is not taken as an integer literal and is stored as text.
  EXPECT_TRUE(Run("set-pref Coins -40\nset-pref PlayerName Ryan of Company B\nset-pref Code \"007\"\n"
                  "set-pref Padded \" x \"\nset-pref Plus +5")
                  .passed);
  engine::PreferenceStore& prefs = world.prefs();
  EXPECT_EQ(prefs.GetInt("Coins"), -40);
  EXPECT_EQ(prefs.GetString("PlayerName"), "Ryan of Company B");
  EXPECT_EQ(prefs.GetString("Code"), "007");
  // Reading a text entry as an integer gives 0, which shows that Code was not stored as the number
  // 7.
  EXPECT_EQ(prefs.GetInt("Code"), 0);
  EXPECT_EQ(prefs.GetString("Padded"), " x ");
  EXPECT_EQ(prefs.GetString("Plus"), "+5");
}

TEST_F(ScriptRunnerTest, ExpectPrefComparesTypeAndValue) {
  world.prefs().SetInt("Coins", 40);
  world.prefs().SetString("PlayerName", "Ryan");
  // Digits stored as text, to separate the type check from the value check: unquoted 3 must not
  // match it, quoted "3" must.
  world.prefs().SetString("Level", "3");
  world.prefs().SetString("Empty", "");
  struct Case {
    const char* line;
    const char* found;  // empty when it passes
  };
  // A key that is not stored equals the defaults 0 and "", so those two rows pass, while any other
  // value reports it as not stored. A key holding an empty text is different: it does not match 0.
  const Case cases[] = {
      {"expect-pref Coins 40", ""},
      {"expect-pref Coins 41", "\"Coins\" holds the integer 40"},
      {"expect-pref Coins \"40\"", "\"Coins\" holds the integer 40"},
      {"expect-pref PlayerName Ryan", ""},
      {"expect-pref PlayerName \"Ryan\"", ""},
      {"expect-pref PlayerName Ryan B", "\"PlayerName\" holds the text \"Ryan\""},
      {"expect-pref Level \"3\"", ""},
      {"expect-pref Level 3", "\"Level\" holds the text \"3\""},
      {"expect-pref Empty \"\"", ""},
      {"expect-pref Empty 0", "\"Empty\" holds the text \"\""},
      {"expect-pref Missing 0", ""},
      {"expect-pref Missing \"\"", ""},
      {"expect-pref Missing 1", "\"Missing\" is not stored"},
      {"expect-pref Missing None", "\"Missing\" is not stored"},
  };
  for (const Case& c : cases) {
    const ScriptOutcome outcome = Run(c.line);
    EXPECT_EQ(outcome.passed, !*c.found) << c.line;
    if (*c.found) {
      EXPECT_EQ(outcome.report, std::string("script test.script:1: ") + c.line + ": " + c.found);
    }
  }
}

TEST_F(ScriptRunnerTest, SetClockMovesTheWorldsClockAndFailsWithoutOne) {
  EXPECT_TRUE(Run("set-clock 2031-02-28 23:59:59").passed);
  // No frame is run in between, so the clock still reads exactly what was set.
  EXPECT_EQ(world.clock().Now().ToText(), "2031-02-28 23:59:59");

  // A context without a settable clock over the same world. The command has to fail with a message
  // and leave the world's time as the first script set it, which the last check confirms.
  ScriptContext fixedClock(world, kFrame, nullptr, log);
  const ScriptOutcome outcome = ScriptRunner::FromText("test.script", "set-clock 2032-01-01 00:00:00").Run(fixedClock);
  EXPECT_FALSE(outcome.passed);
  EXPECT_THAT(outcome.report, HasSubstr(": this run's wall clock cannot be set"));
  EXPECT_EQ(world.clock().Now().ToText(), "2031-02-28 23:59:59");
}

TEST_F(ScriptRunnerTest, ExpectLogFindsLinesLoggedSoFar) {
  EXPECT_THAT(Failure("expect-log consent given"), HasSubstr(": no line containing it has been logged"));
  engine::log::Info("player consent given at start");
  EXPECT_TRUE(Run("expect-log consent given").passed);
  // The line was logged before this script began. The log is not emptied between runs, so a script
  // can also check what happened earlier.
  EXPECT_TRUE(Run("click Canvas/Accept\nexpect-log consent given").passed) << "earlier lines stay";
}

// Two roots share the name Menu and the inactive one comes first, so a plain first-match search
// would return the wrong object.
TEST(ObjectPathTest, FindsInactiveObjectsButPrefersTheActiveMatch) {
  engine::LogCapture log;
  engine::World world;
  GameObject* hiddenMenu = world.CreateObject("Menu");
  world.CreateObject("Play", hiddenMenu);
  hiddenMenu->SetActive(false);
  GameObject* menu = world.CreateObject("Menu");
  GameObject* play = world.CreateObject("Play", menu);

  EXPECT_EQ(FindObject(world, "Menu/Play"), play);
  // A leading slash makes no difference to the result.
  EXPECT_EQ(FindObject(world, "/Menu/Play"), play);
  EXPECT_EQ(FindObject(world, "Play"), play);
  // Now neither match is active, so creation order decides and the older Menu wins.
  menu->SetActive(false);
  EXPECT_EQ(FindObject(world, "Menu/Play"), hiddenMenu->GetChild(0)) << "the first inactive match, as found";
  EXPECT_EQ(FindObject(world, "Menu"), hiddenMenu);
  EXPECT_EQ(FindObject(world, "Menu/Nope"), nullptr);
  // An empty path names nothing and gives null, not some root object.
  EXPECT_EQ(FindObject(world, ""), nullptr);
  EXPECT_EQ(PathOf(*play), "Menu/Play");

  // The world is not stepped afterwards, so the lookup itself must skip the object marked here.
  // The newer Play is then found although it is inactive.
  world.Destroy(hiddenMenu);
  EXPECT_EQ(FindObject(world, "Menu/Play"), play) << "an object being destroyed is never found";
}

}  // namespace
}  // namespace app
