/*
 * Drives a menu controller built in code through start-up, wallet, mode launchers, consent, name
 * entry and outside pages, and checks what ends up in the preference store, on the panels and in
 * the log. The usual path is to put values in the store or in GameManager, call Frames(1) so that
 * the controller starts and reads them, then call its methods as a button would. Values meant for
 * start-up must therefore be set before that first frame. Effects that come later, such as scene
 * loads and timed panels, are reached by stepping the world further.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/TouchControls.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/menu/MainMenuManager.h"
#include "game/progress/GameManager.h"
#include "game/progress/Keys.h"
#include "game/services/PlayServices.h"
#include "tests/game/menu/MainMenuTesting.h"

namespace game {
namespace {

using Consent = std::pair<std::string, bool>;

// Adds a record of mediation consent to the menu world. The base constructor has built the menu
// but not started it when the subscription is made, so grants sent from the first frame on are
// captured.
class MainMenuManagerTest : public testing::MainMenuWorld {
 protected:
  MainMenuManagerTest() {
    world.Subsystem<PlayServices>().ConnectMediationConsent(
        [this](const std::string& metadataKey, bool granted) { consents.emplace_back(metadataKey, granted); });
  }

  engine::PreferenceStore& prefs() { return world.prefs(); }
  const std::vector<std::string>& opened() {
    // The cast to a reference throws std::bad_cast if the world holds another kind of opener, so a
    // wrong set-up fails loudly instead of reading nothing.
    return dynamic_cast<engine::RecordingUrlOpener&>(world.urlOpener()).opened();
  }

  // Kept in call order, so comparing it with a literal list also checks the order and the number
  // of grants.
  std::vector<Consent> consents;
};

// --- Start-up ---------------------------------------------------------------------------------

TEST_F(MainMenuManagerTest, FirstStartOnAnEmptyStoreWritesTheFirstRunKeysAndShowsTheConsentPanel) {
  // The cursor is locked and hidden before the menu starts, as a play scene might leave it, so
  // that the checks below can only pass if start-up releases it.
  engine::TouchControls& controls = world.Subsystem<engine::TouchControls>();
  controls.SetCursorLockMode(engine::CursorLockMode::Locked);
  controls.SetCursorVisible(false);
  Frames(1);

  EXPECT_EQ(controls.cursorLockMode(), engine::CursorLockMode::None);
  EXPECT_TRUE(controls.cursorVisible());

  EXPECT_EQ(MainMenuManager::instanCE.get(), menu);
  EXPECT_EQ(prefs().GetInt("ONLYONCE"), 1);
  // The key is built from the chapter first and the index second: chapter 3 with index 0 gives
  // LevelUnlock30. Index 0 is open in each of the five chapters, while the chapter keys open only
  // for index 0.
  for (int index = 0; index < 5; ++index) {
    const int open = index == 0 ? 1 : 0;
    for (int chapter = 1; chapter <= 5; ++chapter) {
      const std::string key = "LevelUnlock" + std::to_string(chapter) + std::to_string(index);
      // HasKey is checked beside the value so that a stored 0 is told apart from a key that was
      // never written.
      EXPECT_TRUE(prefs().HasKey(key)) << key;
      EXPECT_EQ(prefs().GetInt(key), open) << key;
    }
    for (const std::string prefix : {"ChapterUnlocked", "CurrentChapNo"}) {
      const std::string key = prefix + std::to_string(index);
      EXPECT_TRUE(prefs().HasKey(key)) << key;
      EXPECT_EQ(prefs().GetInt(key), open) << key;
    }
  }
  EXPECT_FALSE(prefs().HasKey("Coins")) << "the start-up does not touch the balance";
  EXPECT_TRUE(Shown(menu->PrivacyPanel));
  EXPECT_FALSE(Shown(menu->PlayerMode));
  EXPECT_TRUE(Shown(menu->LockedText)) << "the endless mode stays locked";
  EXPECT_FALSE(menu->EndlessMode->interactable());
  EXPECT_EQ(TextOf(menu->CoinsText[0]) + "," + TextOf(menu->CoinsText[1]), "0,0");
  EXPECT_EQ(TextOf(menu->LevelProgress[0]), "1/5");
  EXPECT_EQ(TextOf(menu->NameText[0]), "");
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(MainMenuManagerTest, ALaterStartRewritesNoCampaignKeyAndShowsTheModePanelAtOnce) {
  prefs().SetInt("ONLYONCE", 1);
  // Both values are the opposite of what the first run writes: seeding again would turn
  // LevelUnlock10 into 1 and LevelUnlock32 into 0, so either change would show.
  prefs().SetInt("LevelUnlock10", 0);
  prefs().SetInt("LevelUnlock32", 1);
  prefs().SetInt("Privacy", 1);
  prefs().SetInt("Coins", 250);
  prefs().SetString("USERNAME", "Rook");
  GameManager::Instance().CurrentLevelNumber = 2;
  GameManager::Instance().Progress = 0.4f;
  Frames(1);

  EXPECT_EQ(prefs().GetInt("LevelUnlock10"), 0);
  EXPECT_EQ(prefs().GetInt("LevelUnlock32"), 1);
  EXPECT_FALSE(prefs().HasKey("ChapterUnlocked0"));
  EXPECT_TRUE(Shown(menu->PlayerMode));
  EXPECT_FALSE(Shown(menu->PrivacyPanel));
  EXPECT_EQ(TextOf(menu->CoinsText[1]), "250");
  EXPECT_EQ(TextOf(menu->NameText[0]) + "," + TextOf(menu->NameText[1]), "Rook,Rook");
  // The label counts from one while CurrentLevelNumber counts from zero, so 2 is shown as 3/5.
  EXPECT_EQ(TextOf(menu->LevelProgress[0]), "3/5");
  EXPECT_FLOAT_EQ(menu->ProgressFill[0]->fillAmount(), 0.4f);
}

TEST_F(MainMenuManagerTest, TheFirstChapterCompletedUnlocksTheEndlessMode) {
  prefs().SetInt("CHAP1", 1);
  Frames(1);
  EXPECT_FALSE(Shown(menu->LockedText));
  EXPECT_TRUE(menu->EndlessMode->interactable());
}

// The static handle has to empty itself when its object goes with the old scene, otherwise the
// next controller could not register. While a registered controller is alive, a later one does not
// take its place.
TEST_F(MainMenuManagerTest, AControllerOfAFreshMenuSceneRegistersItselfOnceTheOldOneIsGone) {
  Frames(1);
  world.RequestSceneSwitch("MainMenu");
  Frames(1);
  EXPECT_EQ(MainMenuManager::instanCE.get(), nullptr);
  MainMenuManager* fresh = world.CreateObject("Menu")->AddComponent<MainMenuManager>();
  Frames(1);
  EXPECT_EQ(MainMenuManager::instanCE.get(), fresh);
  MainMenuManager* second = world.CreateObject("SecondMenu")->AddComponent<MainMenuManager>();
  Frames(1);
  EXPECT_NE(MainMenuManager::instanCE.get(), second);
}

// --- Wallet and counters ----------------------------------------------------------------------

TEST_F(MainMenuManagerTest, AddingCoinsLeavesTheDisplaysUntilTheNextRefresh) {
  Frames(1);
  // This overload writes the store only, so the label still reads 0 until UpdateUI copies the
  // balance over.
  menu->AddCoins(40);
  EXPECT_EQ(prefs().GetInt("Coins"), 40);
  EXPECT_EQ(TextOf(menu->CoinsText[0]), "0");
  menu->UpdateUI();
  EXPECT_EQ(TextOf(menu->CoinsText[0]), "40");

  // The overload without an argument adds 1000 to the 40 already stored and refreshes the labels
  // itself.
  menu->AddCoins();
  EXPECT_EQ(TextOf(menu->CoinsText[1]), "1040") << "the tester's grant refreshes at once";

  GameManager& progress = GameManager::Instance();
  progress.power = 3;
  // The deduction works on the field in memory, 3 - 2 = 1, and leaves the store alone, which is
  // why no Power key exists afterwards.
  menu->deductPower(2);
  menu->UpdateProgress();
  EXPECT_FLOAT_EQ(progress.power, 1);
  EXPECT_FLOAT_EQ(progress.Progress, 0.07f);
  EXPECT_FALSE(prefs().HasKey("Power"));
}

TEST_F(MainMenuManagerTest, TheCameraMovesSidewaysAndBackKeepingItsHeightAndDepth) {
  Frames(1);
  menu->changeCameraPos();
  EXPECT_FLOAT_EQ(menu->Camera->transform().position().x, -1.8f);
  menu->BackToOrignalPos();
  // The camera was placed at (0, 1, -10) by BuildMenu, so y and z show that the round trip changed
  // neither height nor depth.
  const engine::Vector3 back = menu->Camera->transform().position();
  EXPECT_FLOAT_EQ(back.x, 0);
  EXPECT_FLOAT_EQ(back.y, 1);
  EXPECT_FLOAT_EQ(back.z, -10);
}

// --- Mode launchers ---------------------------------------------------------------------------

TEST_F(MainMenuManagerTest, EachLauncherShowsTheLoadingScreenAndLoadsItsScene) {
  // Pointers to members let one loop body cover the three launchers; the scene name doubles as the
  // trace label.
  struct Launcher {
    void (MainMenuManager::*launch)();
    std::string scene;
  };
  const std::vector<Launcher> launchers = {{&MainMenuManager::CampaignMode, "campaignMode"},
                                           {&MainMenuManager::BossMode, "BossFight"},
                                           {&MainMenuManager::BossModeEnemies, "BossFight1"}};
  for (const Launcher& launcher : launchers) {
    SCOPED_TRACE(launcher.scene);
    // Each pass needs a menu of its own, since the previous launch has replaced the scene. The
    // switch and one frame remove the old controller before BuildMenu adds the next, which could
    // not register while the old one was alive.
    world.RequestSceneSwitch("MainMenu");
    Frames(1);
    BuildMenu();
    Frames(1);
    // Bound only after BuildMenu, which points menu at the new controller.
    MainMenuManager& fresh = *menu;
    (fresh.*launcher.launch)();
    EXPECT_TRUE(Shown(fresh.LoadingScreen));
    EXPECT_TRUE(StepUntilScene(launcher.scene));
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(MainMenuManagerTest, TheEndlessModeWithExactlyFiveEnergyLoadsAndLeavesNone) {
  // Five is the price of a launch, so this is the lowest balance that passes: 5 - 5 = 0.
  prefs().SetInt("Power", 5);
  Frames(1);
  menu->LoadEndlessMode();
  EXPECT_EQ(prefs().GetInt("Power"), 0);
  EXPECT_TRUE(Shown(menu->LoadingScreen));
  EXPECT_FALSE(Shown(menu->LowPower));
  EXPECT_TRUE(StepUntilScene("EndLessMode"));
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(MainMenuManagerTest, TheEndlessModeBelowFiveEnergyShowsTheNoticeAndLoadsNothing) {
  prefs().SetInt("Power", 4);
  Frames(1);
  menu->LoadEndlessMode();
  EXPECT_TRUE(Shown(menu->LowPower));
  EXPECT_FALSE(Shown(menu->LoadingScreen));
  EXPECT_EQ(prefs().GetInt("Power"), 4);
  // Ten more frames give a wrongly started load time to show. The world was built in code, so the
  // active scene name stays empty as long as nothing is loaded.
  Frames(10);
  EXPECT_EQ(world.activeSceneName(), "");
}

TEST_F(MainMenuManagerTest, ASecondPressWhileTheLoadRunsIsRefusedAndChargesNothing) {
  // Ten would pay for two launches, so a balance of 5 proves that the second press was refused
  // because a load was running and not for lack of energy.
  prefs().SetInt("Power", 10);
  Frames(1);
  menu->LoadEndlessMode();
  menu->LoadEndlessMode();
  menu->CampaignMode();
  EXPECT_EQ(prefs().GetInt("Power"), 5);
  // The endless scene arriving also shows that the campaign press did not replace the running
  // load.
  EXPECT_TRUE(StepUntilScene("EndLessMode"));
  EXPECT_EQ(prefs().GetInt("Power"), 5);
}

TEST_F(MainMenuManagerTest, ASceneMissingFromTheBuildIsRefusedBeforeAnyCharge) {
  // Only the build list changes here: the EndLessMode file written by the constructor is still in
  // the folder, so the refusal rests on the list and not on the file.
  UseBuild({"MainMenu", "campaignMode"});
  prefs().SetInt("Power", 7);
  Frames(1);
  menu->LoadEndlessMode();
  EXPECT_EQ(prefs().GetInt("Power"), 7);
  EXPECT_FALSE(Shown(menu->LoadingScreen));
  EXPECT_EQ(log.Lines(),
            std::vector<std::string>{"MainMenuManager: scene \"EndLessMode\" is not in the build; not launched"});
  // The refusal leaves the menu able to launch what is there.
  menu->CampaignMode();
  EXPECT_TRUE(StepUntilScene("campaignMode"));
}

TEST_F(MainMenuManagerTest, ALoadThatFailsGivesBackItsEnergyHidesTheLoadingScreenAndAllowsTheNextLaunch) {
  // The scene stays in the build list but its JSON is cut short, so the launch is accepted and
  // fails only while loading.
  std::ofstream(folder.path() / "scenes" / "EndLessMode.json") << "{\"objects\": [";
  prefs().SetInt("Power", 7);
  Frames(1);
  menu->LoadEndlessMode();
  EXPECT_TRUE(Shown(menu->LoadingScreen));
  Frames(3);
  // The launch price of 5 has been returned, so the balance is 7 again and not 2.
  EXPECT_EQ(prefs().GetInt("Power"), 7);
  EXPECT_FALSE(Shown(menu->LoadingScreen));
  EXPECT_EQ(world.activeSceneName(), "");
  // A launch is refused while another runs, so this one succeeding shows that the failed load also
  // ended that state.
  menu->CampaignMode();
  EXPECT_TRUE(StepUntilScene("campaignMode"));
}

TEST_F(MainMenuManagerTest, TheBestScoreIsShownOnTheEndlessPanel) {
  GameManager::Instance().highScore = 1234;
  Frames(1);
  menu->GetHighScoe();
  EXPECT_EQ(TextOf(menu->HighScoreEndless), "1234");
}

// --- Consent and name -------------------------------------------------------------------------

TEST_F(MainMenuManagerTest, ConsentReachesTheAdNetworkThenTheNamePanelOpensAfterAFifthOfASecond) {
  Frames(1);
  menu->OffPrivacy();
  EXPECT_FALSE(Shown(menu->PrivacyPanel));
  // Both keys are expected once each and in this order.
  EXPECT_EQ(consents, (std::vector<Consent>{{"gdpr.consent", true}, {"privacy.consent", true}}));
  EXPECT_EQ(prefs().GetInt("Privacy"), 1);
  // The two waits bracket the delay of 0.2 seconds: closed at 0.15, open at 0.25.
  Seconds(0.15);
  EXPECT_FALSE(Shown(menu->UserProfilePannel));
  Seconds(0.1);
  EXPECT_TRUE(Shown(menu->UserProfilePannel));
}

TEST_F(MainMenuManagerTest, ConsentWithANameStoredOpensNoOtherPanel) {
  prefs().SetString("USERNAME", "Rook");
  Frames(1);
  menu->OffPrivacy();
  // One second is well past the 0.2 second delay after which the name panel would have opened.
  Seconds(1);
  EXPECT_FALSE(Shown(menu->PrivacyPanel));
  EXPECT_FALSE(Shown(menu->UserProfilePannel));
  EXPECT_FALSE(Shown(menu->PlayerMode));
}

TEST_F(MainMenuManagerTest, AnEmptyNameWarnsForASecondAndStoresNothing) {
  Frames(1);
  // Opened by hand, because the menu shows this panel only after consent.
  menu->UserProfilePannel->SetActive(true);
  menu->OffProfile();
  EXPECT_TRUE(Shown(menu->EnterNameToContinue));
  // The warning lasts one second, so it is checked at 0.9 and again at about 1.1.
  Seconds(0.9);
  EXPECT_TRUE(Shown(menu->EnterNameToContinue));
  Seconds(0.2);
  EXPECT_FALSE(Shown(menu->EnterNameToContinue));
  EXPECT_FALSE(prefs().HasKey("USERNAME"));
  EXPECT_TRUE(Shown(menu->UserProfilePannel));
  EXPECT_FALSE(Shown(menu->PlayerMode));
}

TEST_F(MainMenuManagerTest, ANameIsStoredShownAndLeadsToTheModePanelEvenOfBlanks) {
  // Only an empty name is refused; three blanks count as a name and are stored untrimmed.
  for (const std::string name : {"Rook", "   "}) {
    SCOPED_TRACE("\"" + name + "\"");
    Frames(1);
    // The pass before left the name panel closed and the mode panel open, so both are put back, or
    // the second pass would prove nothing.
    menu->UserProfilePannel->SetActive(true);
    menu->PlayerMode->SetActive(false);
    menu->UserName->SetText(name);
    menu->OffProfile();
    EXPECT_EQ(prefs().GetString("USERNAME"), name);
    EXPECT_EQ(TextOf(menu->NameText[1]), name);
    EXPECT_FALSE(Shown(menu->UserProfilePannel));
    EXPECT_TRUE(Shown(menu->PlayerMode));
    EXPECT_FALSE(Shown(menu->EnterNameToContinue));
  }
}

// --- Outside pages and quitting ---------------------------------------------------------------

TEST_F(MainMenuManagerTest, EachPageOpensItsSceneAddressAndTheEmptyPrivacyLinkOpensNothing) {
  Frames(1);
  // privacyLink and PrivacyLink are two methods that differ only in the case of one letter. The
  // five calls give four opened addresses and one log line.
  menu->privacyLink();
  menu->MoreGames();
  menu->Tarn_Promotion();
  menu->Quillon_Promotion();
  menu->PrivacyLink();
  EXPECT_EQ(opened(), (std::vector<std::string>{menu->privacyPolicyAddress, menu->developerPageAddress,
                                                menu->tarnStoreAddress, menu->quillonStoreAddress}));
  EXPECT_EQ(log.Lines().size(), 1u);
  // Checked before the call as well, so the request is known to come from quitGame and not from
  // opening a page.
  EXPECT_FALSE(world.quitRequested());
  menu->quitGame();
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(MainMenuManagerTest, APrivacyPolicyThatCannotBeOpenedShowsItsAddressAsAToast) {
  // Without a scheme the address cannot be opened, which leads to the toast.
  menu->privacyPolicyAddress = "redoubt.example/privacy";
  Frames(1);
  menu->privacyLink();
  Frames(1);
  EXPECT_TRUE(opened().empty());
  // World::Find leaves out inactive objects, so finding the message also shows that the toast is
  // active.
  engine::GameObject* message = world.Find("Toast/Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetComponent<engine::Text>()->text(), "Privacy policy: redoubt.example/privacy");
}

TEST_F(MainMenuManagerTest, ARewardedRequestWithoutAnAdManagerIsLoggedOnce) {
  Frames(1);
  menu->CallRewardedVideoCoins();
  // The whole log is compared, so a second line of any kind would fail the test too.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"MainMenuManager: no ad manager to show a rewarded ad"});
}

}  // namespace
}  // namespace game
