#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Settings.h"
#include "app/WindowGame.h"
#include "engine/platform/Log.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SettingsTest, FilesParseWithDefaultsForMissingKeysAndBadOnesSayWhichKey) {
  struct Case {
    const char* json;
    const char* error;  // empty when the file is good
  };
  const Case cases[] = {
      {R"({})", ""},
      {R"({"volume": 0.25, "window": {"fullscreen": true, "width": 800, "height": 600, "vsync": false}})", ""},
      {R"({"window": {"width": 1024, "renderScale": 0.5}})", ""},
      {R"({"window": {"renderScale": 0.2}})", "\"renderScale\" must be a number from 0.25 to 1"},
      {R"({"window": {"renderScale": 1.5}})", "\"renderScale\" must be a number from 0.25 to 1"},
      {R"({"volume": 1.5})", "\"volume\" must be a number from 0 to 1"},
      {R"({"volume": "loud"})", "\"volume\" must be a number from 0 to 1"},
      {R"({"window": {"width": 0}})", "\"width\" must be a whole number of points from 1 to 16384"},
      {R"({"window": {"height": 720.5}})", "\"height\" must be a whole number"},
      {R"({"window": {"vsync": "on"}})", "\"vsync\" must be true or false"},
      {R"({"window": {"fullscreen": 1}})", "\"fullscreen\" must be true or false"},
      {R"({"window": []})", "\"window\" must be an object"},
      {R"([1, 2])", "it must hold an object"},
      {R"({"volume": 0.5,)", "it is not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    const std::optional<Settings> settings = Settings::Parse(c.json, error);
    EXPECT_EQ(settings.has_value(), *c.error == '\0');
    if (*c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  std::string error;
  const Settings full = *Settings::Parse(cases[1].json, error);
  EXPECT_EQ(full, (Settings{0.25f, true, 800, 600, false}));
  const Settings partial = *Settings::Parse(cases[2].json, error);
  EXPECT_EQ(partial, (Settings{1, false, 1024, 720, true, 0.5f}));
  EXPECT_EQ(*Settings::Parse(full.ToJson(), error), full) << "what is saved reads back";
}

TEST(SettingsTest, AnAbsentFileIsCreatedWithTheDefaultsAndABrokenOneIsLeftAlone) {
  testsupport::TempFolder folder("redoubt-settings");
  const std::filesystem::path file = folder.path() / "redoubt" / "settings.json";
  engine::LogCapture log;
  EXPECT_EQ(Settings::Load(file), Settings{});
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(log.Lines().empty());

  std::ofstream(file) << R"({"volume": 0.5, "window": {"width": -3}})";
  EXPECT_EQ(Settings::Load(file), Settings{});
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("settings.json: settings not used (\"width\" must be"), std::string::npos);
  EXPECT_NE(log.Lines()[0].find("the default settings are used"), std::string::npos);
  EXPECT_EQ(ReadFile(file), R"({"volume": 0.5, "window": {"width": -3}})") << "the player's file is not overwritten";
}

TEST(SettingsTest, TheFileLivesNextToTheBindings) {
  testsupport::ScopedEnv config("XDG_CONFIG_HOME", "/tmp/redoubt-config");
  EXPECT_EQ(Settings::DefaultFile(), "/tmp/redoubt-config/redoubt/settings.json");
  testsupport::ScopedEnv relative("XDG_CONFIG_HOME", "relative");
  testsupport::ScopedEnv home("HOME", "/home/player");
  EXPECT_EQ(Settings::DefaultFile(), "/home/player/.config/redoubt/settings.json");
}

// The command line as the game parses it; the CLI11 error text when it is refused.
struct Parsed {
  CommandLine line;
  std::string error;
};

Parsed Parse(std::vector<std::string> arguments) {
  Parsed parsed;
  CLI::App cli;
  AddFlags(cli, parsed.line);
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::ParseError& error) {
    parsed.error = error.what();
  }
  return parsed;
}

TEST(WindowFlagsTest, FlagsWinOverTheSettingsAndBadValuesAreRefused) {
  const Settings settings{0.5f, true, 1600, 900, false};
  struct Case {
    std::vector<std::string> arguments;
    bool fullscreen;
    int width, height;
    bool vsync;
  };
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

  const std::vector<std::string> refused[] = {
      {"--vsync", "maybe"},         {"--width", "0"},   {"--height", "20000"}, {"--fullscreen", "--windowed"},
      {"--headless", "--width", "800"}, {"--screenshot", "a.png"}, {"--script", "a.script"},
  };
  for (const std::vector<std::string>& arguments : refused) {
    EXPECT_NE(Parse(arguments).error, "") << arguments[0];
  }
  const Parsed screenshot = Parse({"--screenshot", "a.png", "--frames", "5"});
  EXPECT_EQ(screenshot.error, "");
  EXPECT_EQ(screenshot.line.window.screenshot, "a.png");
  EXPECT_EQ(screenshot.line.options.frames, 5);
}

}  // namespace
}  // namespace app
