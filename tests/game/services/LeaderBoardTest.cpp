/*
 * Exercises the LeaderBoard component through the same by-name messages that buttons send, and
 * through direct calls. Signing out is followed from the message to the preference store and on to
 * the database file, while the sign-in state comes from a callback connected to PlayServices. The
 * remaining operations are shown to leave both the sign-in preference and the log untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Platform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/services/GPGSIds.h"
#include "game/services/LeaderBoard.h"
#include "game/services/PlayServices.h"
#include "tests/support/TempFolder.h"

namespace game {
namespace {

// A world whose store is a file, so that what reached the disk can be read back.
class LeaderBoardTest : public ::testing::Test {
 protected:
  LeaderBoardTest() {
    buttons = world.CreateObject("PlayServiceButtons");
    board = buttons->AddComponent<LeaderBoard>();
  }

  // Pairs the file-backed store with a manual clock and a URL opener that records, so a test
  // depends on neither real time nor a browser.
  static engine::Platform FilePlatform(const std::filesystem::path& file) {
    return {engine::PreferenceStore::Open(file), std::make_unique<engine::ManualClock>(),
            std::make_unique<engine::RecordingUrlOpener>(), 1};
  }

  engine::LogCapture log;
  // The folder must be declared before the world, whose initializer already uses its path to open
  // prefs.db.
  testsupport::TempFolder folder;
  engine::World world{FilePlatform(folder.path() / "prefs.db")};
  engine::GameObject* buttons = nullptr;
  LeaderBoard* board = nullptr;
};

TEST_F(LeaderBoardTest, LogOutRecordsTheSignOutAndPutsItOnDiskAtOnce) {
  // Starting from 1 makes the 0 read below proof that OnLogOut wrote it.
  world.prefs().SetInt("wasUserLogin", 1);
  EXPECT_TRUE(buttons->SendMessage("OnLogOut"));
  EXPECT_EQ(world.prefs().GetInt("wasUserLogin"), 0);
  // The database file alone, without its write-ahead log, holds only what was flushed.
  const std::filesystem::path copy = folder.path() / "copy.db";
  std::filesystem::copy_file(folder.path() / "prefs.db", copy);
  const auto flushed = engine::PreferenceStore::Open(copy);
  // HasKey tells a stored 0 apart from a key that never reached the file.
  EXPECT_TRUE(flushed->HasKey("wasUserLogin"));
  EXPECT_EQ(flushed->GetInt("wasUserLogin"), 0);
}

TEST_F(LeaderBoardTest, IsLoginReportsTheSocialServiceSignInState) {
  EXPECT_FALSE(board->IsLogin());
  // The same board answers differently once the callback is connected, so IsLogin asks
  // PlayServices at the time of the call.
  world.Subsystem<PlayServices>().ConnectSocialSignIn([] { return true; });
  EXPECT_TRUE(board->IsLogin());
  EXPECT_TRUE(buttons->SendMessage("IsLogin")) << "bound to a button";
}

TEST_F(LeaderBoardTest, LeaderboardAndAchievementOperationsChangeNothing) {
  EXPECT_TRUE(buttons->SendMessage("OnShowLeaderBoardUI"));
  EXPECT_TRUE(buttons->SendMessage("OnShowAchievementsUI"));
  board->OnAddScoreToLeaderBorad(std::string(GPGSIds::kLeaderboard), 120);
  board->AchivementProgress(std::string(GPGSIds::kAchievementClearChapter1), 100);
  board->AchivementIncrement(std::string(GPGSIds::kAchievementKill5Enemies), 1);
  EXPECT_FALSE(world.prefs().HasKey("wasUserLogin"));
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace game
