/*
 * Starts whole game sessions without a window and checks that the real content loads without
 * complaint and that broken content is reported clearly. Each test opens a log capture before it
 * creates the session, starts the session from a folder, and then reads the active scene or the
 * captured lines. The failing cases write their own small content folders to disk first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/GameSession.h"
#include "app/HeadlessRun.h"
#include "engine/platform/Log.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(GameSessionTest, StartsTheRealContentAtBuildPositionZeroWithEveryClipDescribed) {
  testsupport::TempFolder data("redoubt-session");
  engine::LogCapture log;
  HeadlessOptions options;
  GameSession session(options, engine::Platform::Isolated(7));
  ASSERT_TRUE(session.Start(data.path(), true));
  const engine::AudioClip* gunshot = session.content().clips().Find("gunshot");
  // Fatal on failure, because the length is read through this pointer next.
  ASSERT_NE(gunshot, nullptr) << "content/sounds/gunshot.json gives the clip its length";
  EXPECT_GT(gunshot->length, 0);
  session.world().Step(kFrame);
  EXPECT_EQ(session.world().activeSceneName(), "Consent");
  // An empty log is the real check that the content is complete. The message after it is evaluated
  // just when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(GameSessionTest, TheShowcaseSceneFileFindsEverySpriteItNames) {
  testsupport::TempFolder data("redoubt-session");
  engine::LogCapture log;
  HeadlessOptions options;
  // Options are filled in before the session is constructed from them.
  options.sceneFile = DefaultContentDir() / "scenes" / "Showcase.json";
  GameSession session(options, engine::Platform::Isolated(7));
  ASSERT_TRUE(session.Start(data.path(), true));
  session.world().Step(kFrame);
  EXPECT_EQ(session.world().activeSceneName(), "Showcase");
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(GameSessionTest, AGameThatCannotStartSaysWhatFailed) {
  struct Case {
    const char* name;
    const char* build;      // null: no build list
    const char* scene;      // --scene
    const char* sceneFile;  // --scene-file, in a folder of its own
    std::string says;       // with the content folder's path after it when it ends in "in "
  };
  // In the second case the build list names a scene that has no file. The third asks for a scene
  // that the list lacks, and the last points to JSON that breaks off inside an array.
  const Case cases[] = {
      {"no build list", nullptr, nullptr, nullptr, "the game cannot start from the content in "},
      {"the first scene missing", R"({"scenes": ["Panel"]})", nullptr, nullptr,
       "the game cannot start from the content in "},
      {"a scene outside the build list", R"({"scenes": ["Panel"]})", "Elsewhere", nullptr,
       "the game cannot start from the scene \"Elsewhere\""},
      {"a broken scene file", R"({"scenes": ["Panel"]})", nullptr, R"({"objects": [)",
       "the game cannot start from the scene file "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempFolder content("redoubt-content");
    // A separate folder, so that the broken scene file is found through its own path and not as
    // part of the content.
    testsupport::TempFolder elsewhere("redoubt-scene-file");
    std::filesystem::create_directory(content.path() / "scenes");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the session reads it.
    if (c.build) std::ofstream(content.path() / "scenes" / "build.json") << c.build;
    HeadlessOptions options;
    options.contentDir = content.path();
    if (c.scene) options.scene = c.scene;
    if (c.sceneFile) {
      options.sceneFile = elsewhere.path() / "Broken.json";
      std::ofstream(*options.sceneFile) << c.sceneFile;
    }
    engine::LogCapture log;
    GameSession session(options, engine::Platform::Isolated(7));
    EXPECT_FALSE(session.Start(content.path(), true));
    // Picks the path that should follow the message: the content folder, the scene file, or
    // nothing where the message already names the scene.
    const std::string about = c.says.ends_with("content in ") ? content.path().string()
                              : c.sceneFile                   ? options.sceneFile->string()
                                                              : "";
    EXPECT_EQ(log.Count(c.says + about), 1);
    // Counts the start that all these messages share, so a general line logged on top of the
    // specific one would make it 2.
    EXPECT_EQ(log.Count("the game cannot start"), 1) << "one line says what failed";
  }
}

}  // namespace
}  // namespace app
