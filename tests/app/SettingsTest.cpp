/*
 * Checks how a player's settings reach the window: JSON is parsed into settings with a default for
 * each bad key, the file is loaded or created, and command line flags are laid over the result.
 * Parsing reports problems to the caller, loading turns them into log lines, and a full windowed
 * run shows that those lines end up in the log file on disk. Tests that touch files work in
 * temporary folders and point the configuration directory there through the environment. The flag
 * tests use the same parser setup as the game but open no window.
 */
#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/WindowGame.h"
#include "engine/platform/Log.h"
#include "tests/app/WindowTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

// Returns the whole content, or an empty string if the file cannot be opened, so a missing file
// shows up as a failed comparison in the calling test.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SettingsTest, EachWrongKeyKeepsItsDefaultAndTheOthersAreRead) {
  struct Case {
    const char* json;
    Settings expected;
    std::vector<std::string> problems;
  };
  // The positional values are volume, fullscreen, width, height and vsync; the remaining fields
  // are assigned by name. This object serves twice, as an expected parse result and for the round
  // trip through ToJson.
  Settings full{0.25f, true, 800, 600, false};
  full.musicVolume = 0.5f;
  full.effectsVolume = 0.75f;
  full.lookSensitivity = 0.4f;
  full.invertVertical = true;
  full.cameraShake = false;
  full.captions = true;
  full.muteWhenUnfocused = false;
  // The rows show the defaults: volume 1, windowed, 1280 by 720, vsync on. Problems come in the
  // order the keys are read, not the order in the text: "vsync" stands before "fullscreen" in one
  // row but is reported after it. A number with a fraction, such as 720.5, is no valid height.
  const Case cases[] = {
      {R"({})", {}, {}},
      {R"({"volume": 0.25, "musicVolume": 0.5, "effectsVolume": 0.75, "captions": true, "muteWhenUnfocused": false,
           "look": {"sensitivity": 0.4, "invertVertical": true, "cameraShake": false},
           "window": {"fullscreen": true, "width": 800, "height": 600, "vsync": false}})",
       full,
       {}},
      {R"({"window": {"width": 1024}})", {1, false, 1024, 720, true}, {}},
      {R"({"volume": 1.5, "window": {"width": 1024}})",
       {1, false, 1024, 720, true},
       {"\"volume\" must be a number from 0 to 1"}},
      {R"({"volume": "loud", "window": {"width": 0, "height": 720.5, "vsync": false}})",
       {1, false, 1280, 720, false},
       {"\"volume\" must be a number from 0 to 1", "\"width\" must be a whole number of points from 1 to 16384",
        "\"height\" must be a whole number of points from 1 to 16384"}},
      {R"({"window": {"vsync": "on", "fullscreen": 1}, "volume": 0.5})",
       {0.5f, false, 1280, 720, true},
       {"\"fullscreen\" must be true or false", "\"vsync\" must be true or false"}},
      {R"({"window": [], "look": 3, "musicVolume": 0.5})",
       [] {
         // Starting from the defaults leaves this field as the one difference, so the row proves
         // that bad "look" and "window" values do not stop the keys beside them from being read.
         Settings s;
         s.musicVolume = 0.5f;
         return s;
       }(),
       {"\"look\" must be an object", "\"window\" must be an object"}},
      {R"({"window": {"width": 1024, "renderScale": 0.5}})",
       [] {
         Settings s;
         s.width = 1024;
         s.renderScale = 0.5f;
         return s;
       }(),
       {}},
      {R"({"window": {"renderScale": 0.2}})", {}, {"\"renderScale\" must be a number from 0.25 to 1"}},
      {R"({"window": {"renderScale": 1.5}})", {}, {"\"renderScale\" must be a number from 0.25 to 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    std::vector<std::string> problems;
    // Wrong keys go into problems and still yield a value. The result is empty, with error set,
    // just when the text as a whole is unusable.
    const std::optional<Settings> settings = Settings::Parse(c.json, error, &problems);
    // Stops the test here, because the next line dereferences the optional.
    ASSERT_TRUE(settings.has_value()) << error;
    EXPECT_EQ(*settings, c.expected);
    EXPECT_EQ(problems, c.problems);
  }
  std::string error;
  EXPECT_EQ(*Settings::Parse(full.ToJson(), error), full) << "what is saved reads back";
  // An array is valid JSON but not an object, so it gets a different message from the cut-off text
  // below.
  EXPECT_FALSE(Settings::Parse(R"([1, 2])", error));
  EXPECT_EQ(error, "it must hold an object");
  EXPECT_FALSE(Settings::Parse(R"({"volume": 0.5,)", error));
  EXPECT_EQ(error, "it is not JSON");
}

TEST(SettingsTest, AnAbsentFileIsCreatedWithTheDefaultsAndAWrongOneIsLeftAlone) {
  testsupport::TempFolder folder("redoubt-settings");
  // The inner folder is not created here, so loading has to make it along with the file.
  const std::filesystem::path file = folder.path() / "redoubt" / "settings.json";
  engine::LogCapture log;
  EXPECT_EQ(Settings::Load(file), Settings{});
  ASSERT_TRUE(std::filesystem::exists(file));
  // A first start without a file is normal and must not log a problem.
  EXPECT_TRUE(log.Lines().empty());

  const std::string oneBadKey = R"({"volume": 0.5, "window": {"width": -3, "height": 600}})";
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before Load reads it.
  std::ofstream(file) << oneBadKey;
  // Width -3 falls back to 1280 while the volume of 0.5 and the height of 600 from the same file
  // are kept.
  EXPECT_EQ(Settings::Load(file), (Settings{0.5f, false, 1280, 600, true}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("settings.json: \"width\" must be"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("its default is used"), std::string::npos);
  EXPECT_EQ(ReadFile(file), oneBadKey) << "the player's file is not overwritten";

  // Empties the capture so that the count below covers the second load alone.
  log.Clear();
  std::ofstream(file) << R"({"volume": 0.5,)";
  // Broken JSON loses the readable part as well: the volume of 0.5 is dropped and the defaults
  // apply throughout.
  EXPECT_EQ(Settings::Load(file), Settings{});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("settings.json: settings not used (it is not JSON): the default settings are used"),
            std::string::npos);
}

// An end-to-end run with one bad value in each configuration file: a volume of 2 is over the limit
// of 1, and the bindings are a number.
TEST(SettingsTest, ConfigFileProblemsReachTheLogFileOfTheRun) {
  testsupport::TempFolder folder("redoubt-settings-log");
  // Kept in a named string because the pointer from c_str is passed on below and must not outlive
  // its text.
  const std::string configFolder = (folder.path() / "config").string();
  testsupport::ScopedEnv config("XDG_CONFIG_HOME", configFolder.c_str());
  // SDL's dummy driver lets the run go ahead on a machine without a sound device.
  testsupport::ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
  std::filesystem::create_directories(folder.path() / "config" / "redoubt");
  std::ofstream(folder.path() / "config" / "redoubt" / "settings.json") << R"({"volume": 2})";
  std::ofstream(folder.path() / "config" / "redoubt" / "bindings.json") << R"({"bindings": 1})";
  testing::WritePanelContent(folder.path() / "content");
  CommandLine line;
  line.options.contentDir = folder.path() / "content";
  line.options.dataDir = folder.path() / "data";
  // Ends the windowed run after a single frame; the configuration has been read by then.
  line.options.frames = 1;
  line.window.width = 320;
  line.window.height = 200;
  engine::LogCapture log;
  RunWindowed(line);
  // Closing the file first makes sure that buffered lines are on disk when the test reads them.
  engine::log::CloseFile();
  const std::string written = ReadFile(folder.path() / "data" / "redoubt.log");
  EXPECT_NE(written.find("settings.json: \"volume\" must be a number from 0 to 1"), std::string::npos) << written;
  EXPECT_NE(written.find("bindings.json: bindings not used"), std::string::npos) << written;
}

TEST(SettingsTest, TheFileLivesNextToTheBindings) {
  testsupport::ScopedEnv config("XDG_CONFIG_HOME", "/tmp/redoubt-config");
  EXPECT_EQ(Settings::DefaultFile(), "/tmp/redoubt-config/redoubt/settings.json");
  // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config under HOME.
  testsupport::ScopedEnv relative("XDG_CONFIG_HOME", "relative");
  testsupport::ScopedEnv home("HOME", "/home/player");
  EXPECT_EQ(Settings::DefaultFile(), "/home/player/.config/redoubt/settings.json");
}

// The command line as the game parses it; the CLI11 error text when it is refused.
struct Parsed {
  CommandLine line;
  std::string error;
};

// Parses the arguments into a fresh command line and turns a refusal into text, so that tests can
// compare it instead of catching exceptions.
Parsed Parse(std::vector<std::string> arguments) {
  Parsed parsed;
  CLI::App cli;
  // The flags write into parsed.line, so it has to exist before the parser and stay in place until
  // parsing is done.
  AddFlags(cli, parsed.line);
  // CLI11 takes the arguments from the back of the vector, so they are passed in reverse. In the
  // original order "--width 800" would be read as 800 followed by --width.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::ParseError& error) {
    parsed.error = error.what();
  }
  return parsed;
}

TEST(WindowFlagsTest, FlagsWinOverTheSettingsAndBadValuesAreRefused) {
  // Fullscreen, size and vsync all differ from the defaults, so a value that came from the
  // defaults instead of these settings would be noticed.
  const Settings settings{0.5f, true, 1600, 900, false};
  struct Case {
    std::vector<std::string> arguments;
    bool fullscreen;
    int width, height;
    bool vsync;
  };
  // Flags override one value at a time: in the last row the height becomes 480 while the width
  // stays 1600 from the settings.
  const Case cases[] = {
      {{}, true, 1600, 900, false},
      {{"--windowed"}, false, 1600, 900, false},
      {{"--fullscreen", "--width", "800", "--height", "600", "--vsync", "on"}, true, 800, 600, true},
      {{"--vsync", "off", "--height", "480"}, true, 1600, 480, false},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.arguments);
    ASSERT_EQ(parsed.error, "");
    const sdl::WindowOptions options = WindowGame::WindowOptionsFor(settings, parsed.line.window);
    EXPECT_EQ(options.fullscreen, c.fullscreen);
    EXPECT_EQ(options.width, c.width);
    EXPECT_EQ(options.height, c.height);
    EXPECT_EQ(options.vsync, c.vsync);
    EXPECT_TRUE(options.resizable);
    EXPECT_TRUE(options.highDpi);
  }

  // Covers values out of range, such as a height of 20000 over the limit of 16384, and flags that
  // do not go together. A screenshot is refused here without --frames and accepted below with it.
  const std::vector<std::string> refused[] = {
      {"--vsync", "maybe"},
      {"--width", "0"},
      {"--height", "20000"},
      {"--fullscreen", "--windowed"},
      {"--headless", "--width", "800"},
      {"--screenshot", "a.png"},
      {"--script", "a.script"},
  };
  for (const std::vector<std::string>& arguments : refused) {
    // Any refusal will do; the wording is left to the parser.
    EXPECT_NE(Parse(arguments).error, "") << arguments[0];
  }
  const Parsed screenshot = Parse({"--screenshot", "a.png", "--frames", "5"});
  EXPECT_EQ(screenshot.error, "");
  EXPECT_EQ(screenshot.line.window.screenshot, "a.png");
  EXPECT_EQ(screenshot.line.options.frames, 5);
}

}  // namespace
}  // namespace app
