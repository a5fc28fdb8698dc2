/*
 * Checks the table that ties key names to touch buttons and button operations: lookup by key,
 * rebinding, the JSON form and the file it is kept in. The BindingsTest cases work in memory
 * through For, Rebind, ToJson and Parse. The BindingsFileTest cases go through Load and Save in a
 * temporary folder and read the captured log, since Load hands back usable bindings even when the
 * file is broken or out of reach and reports the trouble there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "sdl/input/Bindings.h"
#include "tests/support/TempFolder.h"

namespace sdl {
namespace {

using Binding = Bindings::Binding;

// The keyboard and mouse keys of a binding; the gamepad's follow them and no rebinding here touches them.
std::vector<std::string> WithoutPadKeys(std::vector<std::string> keys) {
  // The list was taken by value, so erasing here leaves the binding's own keys alone.
  std::erase_if(keys, [](const std::string& key) { return key.starts_with("pad "); });
  return keys;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  // A file that cannot be opened yields an empty string here, not an error.
  text << in.rdbuf();
  return text.str();
}

class BindingsFileTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
  // Members are initialised in the order they are declared, and each path is built from the one
  // above it, so config, folder and file must stay in this order.
  const testsupport::TempFolder config{"redoubt-bindings"};
  const std::filesystem::path folder = config.path();
  // The fixture does not create the redoubt folder, so Save, and Load for an absent file, have to
  // make it themselves.
  const std::filesystem::path file = folder / "redoubt" / "bindings.json";
};

TEST(BindingsTest, TheDefaultsBindTheControlsOfPlay) {
  struct Case {
    const char* key;
    const char* touchButton;
    std::vector<std::string> operations;
  };
  // Right and Escape are capitalised on purpose: lookup ignores case.
  const Case cases[] = {
      {"mouse left", "Fire", {}},
      {"mouse right", "Zoom", {}},
      {"q", "", {"changeCoverLeft"}},
      {"left", "", {"changeCoverLeft"}},
      {"e", "", {"changeCoverRight"}},
      {"Right", "", {"changeCoverRight"}},
      {"g", "", {"ThrowGrenade"}},
      {"h", "", {"ADDHEALTH"}},
      {"space", "", {"ScopeOff", "ScopeOn"}},
      {"r", "", {"Reload"}},
      {"Escape", "", {"ResumeClick", "PauseClick"}},
  };
  const Bindings defaults = Bindings::Defaults();
  for (const Case& c : cases) {
    const std::vector<const Binding*> bound = defaults.For(c.key);
    ASSERT_EQ(bound.size(), 1u) << c.key;
    EXPECT_EQ(bound[0]->touchButton, c.touchButton) << c.key;
    EXPECT_EQ(bound[0]->buttonOperations, c.operations) << c.key;
  }
  EXPECT_TRUE(defaults.For("f").empty());
}

TEST(BindingsTest, KeyNamesMatchWithoutRegardToCaseAndMayBindSeveralControls) {
  // Key names are stored in lower case whatever the caller wrote, and two bindings may share a
  // key; For then returns both in table order.
  const Bindings bindings({{{"Left Shift"}, "Block", {}}, {{"left shift", "x"}, "", {"RollLeft"}}});
  EXPECT_EQ(bindings.all()[0].keys, std::vector<std::string>{"left shift"});
  const std::vector<const Binding*> bound = bindings.For("LEFT SHIFT");
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_EQ(bound[0]->touchButton, "Block");
  EXPECT_EQ(bound[1]->buttonOperations, std::vector<std::string>{"RollLeft"});
}

TEST(BindingsTest, ARebindingTakesAFreeKeySwapsATakenOneAndRefusesTheAppsOwn) {
  using Outcome = engine::RebindResult::Outcome;
  struct Case {
    const char* what;
    // The name passed to Rebind as the new first key; a binding's further keys stay as they are.
    std::size_t index;
    const char* key;
    Outcome outcome;
    std::vector<std::vector<std::string>> keys;  // of the first five bindings afterwards
  };
  // The defaults begin: mouse left, mouse right, q/left, e/right, g.
  const Case cases[] = {
      {"a free key replaces the first", 2, "A", Outcome::Bound,
       {{"mouse left"}, {"mouse right"}, {"a", "left"}, {"e", "right"}, {"g"}}},
      {"a taken key is swapped", 4, "e", Outcome::Swapped,
       {{"mouse left"}, {"mouse right"}, {"q", "left"}, {"g", "right"}, {"e"}}},
      {"a mouse button is swapped too", 0, "mouse right", Outcome::Swapped,
       {{"mouse right"}, {"mouse left"}, {"q", "left"}, {"e", "right"}, {"g"}}},
      {"a second key of its own", 2, "left", Outcome::Unchanged,
       {{"mouse left"}, {"mouse right"}, {"q", "left"}, {"e", "right"}, {"g"}}},
      {"the screenshot key", 4, "F12", Outcome::Refused,
       {{"mouse left"}, {"mouse right"}, {"q", "left"}, {"e", "right"}, {"g"}}},
      {"no such binding", 40, "x", Outcome::Refused,
       {{"mouse left"}, {"mouse right"}, {"q", "left"}, {"e", "right"}, {"g"}}},
  };
  // In a swap the other binding receives the replaced key in the very place of the taken one:
  // giving e to binding 4 puts its old g where e stood, so binding 3 becomes g, right. A key the
  // binding already holds, even as its second, changes nothing, so left does not move to the
  // front.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::LogCapture log;
    Bindings bindings = Bindings::Defaults();
    const engine::RebindResult result = bindings.Rebind(c.index, c.key);
    EXPECT_EQ(result.outcome, c.outcome);
    for (std::size_t i = 0; i < c.keys.size(); ++i) EXPECT_EQ(WithoutPadKeys(bindings.all()[i].keys), c.keys[i]) << i;
    // Only an index outside the table is logged; refusing F12 is told through the outcome alone.
    EXPECT_EQ(log.Lines().size(), c.index < bindings.all().size() ? 0u : 1u);
  }
  Bindings bindings = Bindings::Defaults();
  // Binding 4 gives up g for r, which binding 7 held, so 7 gets g as its first key and keeps its
  // pad key behind it.
  const engine::RebindResult swapped = bindings.Rebind(4, "r");
  EXPECT_EQ(swapped.previousKey, "g");
  EXPECT_EQ(swapped.swappedWith, std::vector<std::size_t>{7});
  EXPECT_EQ(bindings.controls()[7].control, "Reload");
  EXPECT_EQ(bindings.controls()[7].keys, (std::vector<std::string>{"g", "pad b"}));
}

TEST(BindingsTest, AFileWithADuplicateKeyLoadsAndARebindingTakesTheKeyFromEveryHolder) {
  std::string error;
  // Parse accepts a key held by two bindings, and within one binding it folds g and G into one
  // key.
  std::optional<Bindings> read = Bindings::Parse(R"({"bindings": [
      {"keys": ["g", "G"], "buttonOperations": ["ThrowGrenade"]},
      {"keys": ["g", "h"], "buttonOperations": ["ADDHEALTH"]},
      {"keys": ["r"], "buttonOperations": ["Reload"]}]})", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->all()[0].keys, std::vector<std::string>{"g"}) << "a key twice in one binding counts once";
  // Binding 2 trades r for g, and both holders of g get r in its place. Afterwards g has a single
  // holder while r is shared by bindings 0 and 1, and h keeps its position.
  const engine::RebindResult result = read->Rebind(2, "g");
  EXPECT_EQ(result.outcome, engine::RebindResult::Outcome::Swapped);
  EXPECT_EQ(result.swappedWith, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(read->For("g").size(), 1u);
  EXPECT_EQ(read->For("g")[0]->buttonOperations, std::vector<std::string>{"Reload"});
  EXPECT_EQ(read->all()[0].keys, std::vector<std::string>{"r"});
  EXPECT_EQ(read->all()[1].keys, (std::vector<std::string>{"r", "h"}));
}

TEST(BindingsTest, TheJsonTextReadsBackAsTheSameBindings) {
  const Bindings custom({{{"f", "mouse left"}, "Fire", {}}, {{"p"}, "", {"PauseClick", "ResumeClick"}}});
  // The empty table is included because a list with no bindings must also survive the trip through
  // JSON.
  for (const Bindings& bindings : {Bindings::Defaults(), custom, Bindings({})}) {
    std::string error;
    const std::optional<Bindings> read = Bindings::Parse(bindings.ToJson(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, bindings);
  }
}

TEST(BindingsTest, RefusesTextThatIsNotBindingsNamingTheFault) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each expected text need only occur somewhere in the message, so some rows give just a
  // fragment. Bindings are counted from 1 in messages: a fault in the second list entry is
  // reported as binding 2. A binding must name exactly one kind of control, so giving neither and
  // giving both draw the same complaint.
  const Case cases[] = {
      {"{", "not a JSON object"},
      {"[]", "not a JSON object"},
      {"{}", "\"bindings\" must be a list"},
      {R"({"bindings": {}})", "\"bindings\" must be a list"},
      {R"({"bindings": [], "version": 2})", "unknown field \"version\""},
      {R"({"bindings": ["f"]})", "binding 1: a binding is an object"},
      {R"({"bindings": [{"keys": ["f"], "touchButton": "Fire"}, {"touchButton": "Zoom"}]})",
       "binding 2: \"keys\" must be a list of key names"},
      {R"({"bindings": [{"keys": [], "touchButton": "Fire"}]})", "\"keys\" must be a list"},
      {R"({"bindings": [{"keys": [""], "touchButton": "Fire"}]})", "\"keys\" must be a list"},
      {R"({"bindings": [{"keys": "f", "touchButton": "Fire"}]})", "\"keys\" must be a list"},
      {R"({"bindings": [{"keys": ["f"]}]})", "give a \"touchButton\" or \"buttonOperations\""},
      {R"({"bindings": [{"keys": ["f"], "touchButton": "Fire", "buttonOperations": ["X"]}]})", "give a"},
      {R"({"bindings": [{"keys": ["f"], "touchButton": ""}]})", "\"touchButton\" must be a button name"},
      {R"({"bindings": [{"keys": ["f"], "touchButton": 3}]})", "\"touchButton\" must be a button name"},
      {R"({"bindings": [{"keys": ["f"], "buttonOperations": []}]})", "\"buttonOperations\" must be a list"},
      {R"({"bindings": [{"keys": ["f"], "buttonOperations": ["A", 1]}]})", "\"buttonOperations\" must be a list"},
      {R"({"bindings": [{"keys": ["f"], "touchButton": "Fire", "hold": true}]})", "binding 1: unknown field \"hold\""},
  };
  for (const Case& c : cases) {
    // A fresh string for each case keeps an earlier message from satisfying a later check.
    std::string error;
    EXPECT_FALSE(Bindings::Parse(c.json, error)) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.json << "\n  gave: " << error;
  }
}

TEST_F(BindingsFileTest, AnAbsentFileIsCreatedWithTheDefaults) {
  // This call also writes the file that the rest of the test reads, so it has to come first.
  EXPECT_EQ(Bindings::Load(file), Bindings::Defaults());
  ASSERT_TRUE(std::filesystem::exists(file));
  std::string error;
  const std::optional<Bindings> written = Bindings::Parse(ReadAll(file), error);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(*written, Bindings::Defaults());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BindingsFileTest, ASavedFileLoadsBackAsSaved) {
  // The pad key matters: a file with none at all would get the default pad keys on loading and no
  // longer equal what was saved. One pad key anywhere is enough, as Fire here has none and gains
  // none.
  const Bindings custom({{{"f"}, "Fire", {}}, {{"mouse left", "pad x"}, "", {"changeCoverRight"}}});
  ASSERT_TRUE(custom.Save(file));
  EXPECT_EQ(Bindings::Load(file), custom);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BindingsFileTest, AFileWithoutPadKeysGetsTheDefaultPadKeysOfItsControls) {
  // Defaults are matched by control and not by key: Fire is now on f and still gets the trigger.
  // One shared operation is enough, so changeCoverLeft finds its pad keys although Other stands
  // beside it.
  const Bindings old({{{"f"}, "Fire", {}}, {{"z"}, "", {"changeCoverLeft", "Other"}}, {{"k"}, "", {"Kick"}}});
  ASSERT_TRUE(old.Save(file));
  const Bindings loaded = Bindings::Load(file);
  EXPECT_EQ(loaded.all()[0].keys, (std::vector<std::string>{"f", "pad righttrigger"}));
  EXPECT_EQ(loaded.all()[1].keys, (std::vector<std::string>{"z", "pad leftshoulder", "pad dpleft"}));
  EXPECT_EQ(loaded.all()[2].keys, std::vector<std::string>{"k"}) << "a control the defaults lack gets none";
  std::string error;
  // Load adds the pad keys in memory only. Parse does not add them, so reading the file through it
  // shows what is really on disk.
  EXPECT_EQ(Bindings::Parse(ReadAll(file), error), old) << "the file stays as the player left it";
}

TEST_F(BindingsFileTest, ABrokenFileIsLoggedKeptAndTheDefaultsUsed) {
  // The first text is cut-off JSON; the second is well-formed, but its binding names no control,
  // so the fault is found only when the binding is read.
  const char* texts[] = {"{\"bindings\": [", R"({"bindings": [{"keys": ["f"]}]})", ""};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // The log belongs to the fixture and outlives each pass, so without this the second pass would
    // count two lines.
    log.Clear();
    // An ofstream creates a file but no folders, so the parent has to exist before the text is
    // written.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    EXPECT_EQ(Bindings::Load(file), Bindings::Defaults());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(file.string() + ": bindings not used ("));
    EXPECT_TRUE(log.Contains("the default bindings are used"));
    EXPECT_EQ(ReadAll(file), text) << "the player's file is left for them to mend";
  }
}

TEST_F(BindingsFileTest, AFileThatCannotBeWrittenOrReadLeavesTheDefaults) {
  std::filesystem::create_directories(folder);
  // A plain file called taken makes it impossible to create a folder of that name, so writing the
  // defaults beneath it must fail.
  std::ofstream(folder / "taken") << "a file where the folder should be";
  EXPECT_EQ(Bindings::Load(folder / "taken" / "bindings.json"), Bindings::Defaults());
  EXPECT_EQ(log.Count("bindings cannot be written"), 1);
  // Here the path exists but cannot be read as a file, so Load takes the same way as for broken
  // text instead of writing the defaults.
  std::filesystem::create_directories(file);  // a folder where the file should be
  EXPECT_EQ(Bindings::Load(file), Bindings::Defaults());
  EXPECT_EQ(log.Count("bindings not used"), 1);
  // An empty path stands for having no config folder: the defaults are used and the log says why.
  EXPECT_EQ(Bindings::Load({}), Bindings::Defaults());
  EXPECT_TRUE(log.Contains("no config folder"));
}

}  // namespace
}  // namespace sdl
