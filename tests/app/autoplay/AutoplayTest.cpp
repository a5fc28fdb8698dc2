#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/GameSession.h"
#include "app/HeadlessRun.h"
#include "app/autoplay/Autoplay.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/CharacterHealth.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

constexpr double kFrame = 1.0 / 60;
// Ten minutes of game time: far more than any test mission needs.
constexpr int kMostFrames = 36000;

std::filesystem::path PlayerLevel() { return DefaultContentDir() / ".." / "tests/game/player/scenes/PlayerLevel.json"; }

struct BotRun {
  std::vector<MissionRecord> records;
  std::string progress;
  bool finished = false;
};

using WorldCheck = std::function<void(engine::World&)>;
// Sees the world and the run's data folder.
using EndCheck = std::function<void(engine::World&, const std::filesystem::path&)>;

// What a test does to the world around the bot: before the first frame, after every frame, at the end.
struct Around {
  WorldCheck prepare = {};
  WorldCheck everyFrame = {};
  EndCheck inspect = {};
  // Ends the run early once it says so.
  std::function<bool(const engine::World&)> stopWhen = {};
  // A run that begins in a level stops at its result, unless it is to press on as in the campaign.
  bool pressOn = false;
  std::optional<std::filesystem::path> report = std::nullopt;
};

// Plays `options`' first scene with the bot until it finishes or kMostFrames have run.
BotRun Play(HeadlessOptions options, std::uint64_t seed, const Around& around = {}) {
  testsupport::TempFolder data("redoubt-autoplay");
  GameSession session(options, engine::Platform::Isolated(seed));
  EXPECT_TRUE(session.Start(data.path(), true));
  if (around.prepare) around.prepare(session.world());
  std::ostringstream progress;
  Autoplay bot(session.world(), {seed, (options.scene || options.sceneFile) && !around.pressOn, around.report}, progress);
  engine::FrameDriver driver = engine::FrameDriver::Fixed(kFrame);
  for (int frame = 0; frame < kMostFrames && !bot.finished() && !(around.stopWhen && around.stopWhen(session.world()));
       ++frame) {
    bot.BeforeFrame(kFrame);
    driver.RunFrame(session.world());
    bot.AfterFrame(0);
    if (around.everyFrame) around.everyFrame(session.world());
  }
  if (around.inspect) around.inspect(session.world(), data.path());
  return {bot.records(), progress.str(), bot.finished()};
}

HeadlessOptions InPlayerLevel() {
  HeadlessOptions options;
  options.sceneFile = PlayerLevel();
  return options;
}

TEST(AutoplayTest, WinsThePlayerLevelThroughItsControlsAndStopsAtTheResult) {
  engine::LogCapture log;
  testsupport::TempFolder folder("redoubt-autoplay-report");
  const BotRun run = Play(InPlayerLevel(), 11, {.report = folder.path() / "report.jsonl"});
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.records.size(), 1u);
  const MissionRecord& mission = run.records.front();
  EXPECT_EQ(mission.scene, "PlayerLevel");
  EXPECT_EQ(mission.mode, "campaign");
  EXPECT_EQ(mission.result, "won");
  EXPECT_EQ(mission.kills, 5);
  EXPECT_GT(mission.shotsHit, 0);
  EXPECT_LE(mission.shotsHit, mission.shotsFired);
  EXPECT_GT(mission.healthLeft, 0);
  EXPECT_GT(mission.coinsPaid, 0);
  EXPECT_GE(mission.stars, 1);
  EXPECT_NE(run.progress.find("mission 1: PlayerLevel (campaign) won"), std::string::npos) << run.progress;
  std::ifstream report(folder.path() / "report.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(report, line));
  EXPECT_EQ(line, ToJsonLine(mission));
  EXPECT_FALSE(std::getline(report, line)) << "one line per mission";
}

TEST(AutoplayTest, WithASniperRifleOwnedItTakesFarTargetsByHeadShots) {
  engine::LogCapture log;
  const BotRun run =
      Play(InPlayerLevel(), 11, {.prepare = [](engine::World& world) { world.prefs().SetInt("SniperGunUnlock0", 1); }});
  ASSERT_EQ(run.records.size(), 1u);
  EXPECT_EQ(run.records.front().result, "won");
  EXPECT_GE(run.records.front().headShots, 3);
}

// Everything but the wall time, which the machine decides.
std::string Repeatable(MissionRecord record) {
  record.wallSeconds = 0;
  return ToJsonLine(record);
}

TEST(AutoplayTest, TheSameSeedPlaysTheSameMissionAndAnotherSeedAnother) {
  engine::LogCapture log;
  const BotRun first = Play(InPlayerLevel(), 5);
  const BotRun again = Play(InPlayerLevel(), 5);
  const BotRun other = Play(InPlayerLevel(), 6);
  ASSERT_EQ(first.records.size(), 1u);
  ASSERT_EQ(again.records.size(), 1u);
  ASSERT_EQ(other.records.size(), 1u);
  EXPECT_EQ(Repeatable(first.records.front()), Repeatable(again.records.front()));
  EXPECT_NE(Repeatable(first.records.front()), Repeatable(other.records.front()));
}

TEST(AutoplayTest, WinsTheFirstLevelThroughItsBoss) {
  engine::LogCapture log;
  HeadlessOptions options;
  options.scene = "Level01";
  bool bossCame = false;
  const BotRun run = Play(options, 11, {.everyFrame = [&bossCame](engine::World& world) {
                                          const engine::GameObject* boss = world.Find("BossMode");
                                          bossCame = bossCame || (boss && boss->activeInHierarchy());
                                        }});
  ASSERT_EQ(run.records.size(), 1u) << run.progress;
  const MissionRecord& mission = run.records.front();
  EXPECT_EQ(mission.result, "won");
  EXPECT_TRUE(bossCame) << "the level is won through its boss";
  EXPECT_GT(mission.healthLeft, 0);
}

std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// From the consent on: a name, the boards, the first level won, and the second one reached.
TEST(AutoplayTest, FromAFreshStoreItWinsTheFirstLevelAndReachesTheSecond) {
  engine::LogCapture log;
  std::string analytics;
  const BotRun run = Play(HeadlessOptions{}, 3,
                          {.inspect =
                               [&analytics](engine::World& world, const std::filesystem::path& data) {
                                 EXPECT_EQ(world.prefs().GetInt("Privacy"), 1);
                                 EXPECT_EQ(world.prefs().GetString("USERNAME"), "Autoplay");
                                 EXPECT_EQ(world.prefs().GetInt("LevelUnlock11"), 1);
                                 analytics = Contents(data / "analytics.jsonl");
                               },
                           .stopWhen = [](const engine::World& world) { return world.activeSceneName() == "Level11"; }});
  ASSERT_FALSE(run.records.empty()) << run.progress;
  EXPECT_EQ(run.records.front().scene, "Level01");
  EXPECT_EQ(run.records.front().result, "won");
  EXPECT_NE(analytics.find(R"("event":"Ch_1_Lvl_1")"), std::string::npos) << analytics;
}

// The game's content with the player's test level as its one built scene, so that a restart,
// which reloads the level by name, finds it.
struct TestLevelBuilt {
  testsupport::TempFolder content{"redoubt-autoplay-content"};

  TestLevelBuilt() {
    for (const auto& entry : std::filesystem::directory_iterator(DefaultContentDir())) {
      if (entry.path().filename() != "scenes") {
        std::filesystem::create_directory_symlink(entry.path(), content.path() / entry.path().filename());
      }
    }
    std::filesystem::create_directory(content.path() / "scenes");
    std::filesystem::create_symlink(std::filesystem::absolute(PlayerLevel()),
                                    content.path() / "scenes" / "PlayerLevel.json");
    std::ofstream(content.path() / "scenes" / "build.json") << R"({"scenes": ["PlayerLevel"]})";
  }
};

// The soldier falls to the first shot of every try: the bot restarts the level twice, then says
// it gives up.
void FallAtOnce(engine::World& world) {
  engine::GameObject* player = world.FindWithTag("Player");
  auto* health = player ? player->GetComponent<framework::CharacterHealth>() : nullptr;
  if (health && !health->isDead()) health->SetHealth(std::min(health->health(), 1.0f));
}

TEST(AutoplayTest, ALevelLostThreeTimesIsGivenUp) {
  engine::LogCapture log;
  TestLevelBuilt built;
  HeadlessOptions options;
  options.contentDir = built.content.path();
  const BotRun run = Play(options, 2, {.everyFrame = FallAtOnce});
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.records.size(), 3u);
  for (const MissionRecord& mission : run.records) EXPECT_EQ(mission.result, "lost");
  EXPECT_NE(run.progress.find("autoplay: giving up on PlayerLevel after 3 losses"), std::string::npos) << run.progress;
}

// The test level is no built scene, so its restart loads nothing: the run ends instead of waiting
// on the result panel for good.
TEST(AutoplayTest, AResultPanelThatLeadsNowhereEndsTheRun) {
  engine::LogCapture log;
  const BotRun run = Play(InPlayerLevel(), 2, {.everyFrame = FallAtOnce, .pressOn = true});
  ASSERT_TRUE(run.finished);
  ASSERT_EQ(run.records.size(), 1u);
  EXPECT_NE(run.progress.find("autoplay: the result panel led nowhere in PlayerLevel; stopping"), std::string::npos)
      << run.progress;
}

// Energy for one launch only once the menu is set up: the bot watches the rewarded ad that pays
// energy before it goes on.
TEST(AutoplayTest, ShortOfEnergyItTakesTheRewardedAdOffer) {
  engine::LogCapture log;
  bool drained = false;
  int energyAtEnd = 0;
  Play(HeadlessOptions{}, 3,
       {.everyFrame =
            [&drained](engine::World& world) {
              const engine::GameObject* modes = world.Find("Canvas/PlayerMode");
              if (drained || world.activeSceneName() != "MainMenu" || !modes || !modes->activeInHierarchy()) return;
              world.prefs().SetInt("Power", 2);
              drained = true;
            },
        .inspect = [&energyAtEnd](engine::World& world, const std::filesystem::path&) {
          energyAtEnd = world.prefs().GetInt("Power");
        }});
  ASSERT_TRUE(drained);
  EXPECT_TRUE(log.Contains("Rewarded ad opening"));
  EXPECT_GT(energyAtEnd, 2);
}

// Runs `change` once, right after the menu's mode panel first shows and before the bot's next
// press: the game's first start has written its own values by then.
WorldCheck OnceOnTheModePanel(std::function<void(engine::PreferenceStore&)> change) {
  return [change = std::move(change), done = false](engine::World& world) mutable {
    const engine::GameObject* modes = world.Find("Canvas/PlayerMode");
    if (done || world.activeSceneName() != "MainMenu" || !modes || !modes->activeInHierarchy()) return;
    change(world.prefs());
    done = true;
  };
}

struct ShopCase {
  int coins;
  int assaultGun;
  int sniperGun;
  int coinsLeft;
};

// Assault rifles cost 0, 1500 and 4000 coins, sniper rifles 0, 3000 and 7500.
TEST(AutoplayTest, BeforeTheBoardsItBuysAndSelectsTheBestGunsItCanAfford) {
  for (const ShopCase& shop : {ShopCase{1000, 0, 0, 1000}, ShopCase{5000, 2, 0, 1000}, ShopCase{8000, 2, 1, 1000},
                               ShopCase{12000, 2, 2, 500}}) {
    SCOPED_TRACE(shop.coins);
    engine::LogCapture log;
    std::map<std::string, int> stored;
    Play(HeadlessOptions{}, 3,
         {.everyFrame = OnceOnTheModePanel([&shop](engine::PreferenceStore& prefs) { prefs.SetInt("Coins", shop.coins); }),
          .inspect =
              [&stored](engine::World& world, const std::filesystem::path&) {
                EXPECT_EQ(world.activeSceneName(), "campaignMode") << "the bot goes on to the boards";
                for (const char* key : {"Coins", "CurrentAssaultGun", "CurrentSniperGun", "AssaultGunUnlock1",
                                        "AssaultGunUnlock2", "SniperGunUnlock1", "SniperGunUnlock2"}) {
                  stored[key] = world.prefs().GetInt(key);
                }
              },
          .stopWhen = [](const engine::World& world) { return world.activeSceneName() == "campaignMode"; }});
    EXPECT_EQ(stored["Coins"], shop.coinsLeft);
    EXPECT_EQ(stored["CurrentAssaultGun"], shop.assaultGun);
    EXPECT_EQ(stored["CurrentSniperGun"], shop.sniperGun);
    for (int gun = 1; gun <= 2; ++gun) {
      EXPECT_EQ(stored["AssaultGunUnlock" + std::to_string(gun)], gun == shop.assaultGun ? 1 : 0) << gun;
      EXPECT_EQ(stored["SniperGunUnlock" + std::to_string(gun)], gun == shop.sniperGun ? 1 : 0) << gun;
    }
    EXPECT_FALSE(log.Contains("MainMenuManager:")) << "every press was one the shop takes";
  }
}

// Every chapter and level open: the bot starts on the last chapter, presses on through its levels,
// and once the boards offer again the level it has just won, the campaign is over.
TEST(AutoplayTest, TheCampaignEndsWhenTheBoardsOfferAgainTheLevelJustWon) {
  engine::LogCapture log;
  const BotRun run = Play(HeadlessOptions{}, 4, {.everyFrame = OnceOnTheModePanel([](engine::PreferenceStore& prefs) {
                                                   for (int chapter = 1; chapter <= 5; ++chapter) {
                                                     prefs.SetInt("CurrentChapNo" + std::to_string(chapter - 1), 1);
                                                     for (int level = 0; level < 5; ++level) {
                                                       prefs.SetInt("LevelUnlock" + std::to_string(chapter) +
                                                                        std::to_string(level),
                                                                    1);
                                                     }
                                                   }
                                                 })});
  ASSERT_TRUE(run.finished) << run.progress;
  ASSERT_GE(run.records.size(), 2u) << run.progress;
  for (const MissionRecord& mission : run.records) EXPECT_EQ(mission.result, "won") << mission.scene;
  EXPECT_EQ(run.records.end()[-1].scene, run.records.end()[-2].scene);
  EXPECT_NE(run.progress.find("autoplay: the campaign is complete; stopping"), std::string::npos) << run.progress;
}

TEST(AutoplayTest, AReportFileThatCannotBeWrittenIsSaidOnce) {
  testsupport::TempFolder folder("redoubt-autoplay-report");
  engine::LogCapture log;
  engine::World world(engine::Platform::Isolated(1));
  std::ostringstream progress;
  Autoplay bot(world, {1, true, folder.path()}, progress);
  EXPECT_FALSE(bot.reportWritten());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines().front().find("autoplay: cannot write the report file"), std::string::npos);
}

}  // namespace
}  // namespace app
