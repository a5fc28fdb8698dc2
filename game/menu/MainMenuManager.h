#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game {

// The main menu's controller. At start it writes the campaign's first-run keys once, shows the
// consent panel or the mode panel, and fills the coin, progress and name displays; its buttons
// record consent, ask for the player's name, launch the four play modes through the loading
// screen, open the maker's pages, quit and ask the ad manager for rewarded ads. Every widget it
// touches is scene data; it never makes one.
class MainMenuManager : public engine::Behaviour {
 public:
  static void Describe(engine::ComponentType::Builder& type);

  // The menu's live controller: each fresh menu scene registers its own.
  static inline engine::Handle<MainMenuManager> instanCE;

  // Wallet, name and progress displays. ProgressFill is index-aligned with LevelProgress.
  std::vector<engine::Handle<engine::Text>> CoinsText;
  std::vector<engine::Handle<engine::Text>> LevelProgress;
  std::vector<engine::Handle<engine::Image>> ProgressFill;
  std::vector<engine::Handle<engine::Text>> NameText;

  // Start-up prompts. UserName is the field the player types the name into.
  engine::Handle<engine::GameObject> PrivacyPanel;
  engine::Handle<engine::GameObject> UserProfilePannel;
  engine::Handle<engine::InputField> UserName;
  engine::Handle<engine::GameObject> EnterNameToContinue;
  engine::Handle<engine::GameObject> PlayerMode;

  // Mode launching.
  engine::Handle<engine::GameObject> LockedText;
  engine::Handle<engine::Button> EndlessMode;
  engine::Handle<engine::GameObject> Camera;
  engine::Handle<engine::GameObject> LoadingScreen;
  engine::Handle<engine::GameObject> LowPower;

  // Best score on the endless-mode panel.
  engine::Handle<engine::Text> HighScoreEndless;

  // Gun shop. Entry k of each catalogue's lists describes gun k; the name list sets the size.
  std::vector<std::string> AssaultGunName;
  engine::Handle<engine::Text> AssaultGunNameText;
  std::vector<std::string> AssaultGunDescription;
  engine::Handle<engine::Text> AssaultGunDescriptionText;
  std::vector<std::string> SniperGunName;
  engine::Handle<engine::Text> SniperGunNameText;
  std::vector<std::string> SniperGunDescription;
  engine::Handle<engine::Text> SniperGunDescriptionText;
  std::vector<engine::Handle<engine::GameObject>> AssaultGuns;
  std::vector<engine::Handle<engine::GameObject>> Snipergun;
  std::vector<int> assaultWeaponPrice;
  std::vector<int> sniperWeaponPrice;
  engine::Handle<engine::Text> WeaponPrice;
  engine::Handle<engine::Button> SelectWeapon;
  engine::Handle<engine::Button> Assault;
  engine::Handle<engine::Button> Sniper;
  engine::Handle<engine::GameObject> Locked;
  engine::Handle<engine::GameObject> bUYwEAPON;
  engine::Handle<engine::GameObject> OutOffCash;
  // Browse index, shared by both categories.
  int counter = 0;

  // Hero statistics.
  engine::Handle<engine::Text> Coins;
  engine::Handle<engine::Text> HighScore;
  engine::Handle<engine::Text> ChapterNo;
  engine::Handle<engine::Text> ChapterCompleted;

  // The outside pages; the platform's opener refuses anything but a web address.
  std::string privacyPolicyAddress;
  std::string developerPageAddress;
  std::string tarnStoreAddress;
  std::string quillonStoreAddress;

  // Wardrobe. A tile's first child is its selection highlight, its second its lock overlay. Every
  // other glasses list is index-aligned with Glasses, every other outfit list with OutFit.
  std::vector<engine::Handle<engine::GameObject>> Glasses;
  std::vector<engine::Handle<engine::GameObject>> OutFit;
  engine::Handle<engine::Text> ObjectName;
  engine::Handle<engine::Image> ObjectImage;
  std::vector<engine::Sprite> GlassesSprites;
  std::vector<engine::Sprite> OutfitSprites;
  engine::Handle<engine::Text> ObjectDescription;
  std::vector<int> GlassesPrice;
  std::vector<int> OutFitPrice;
  std::vector<std::string> GlassesDescription;
  std::vector<std::string> OutFitDescription;
  std::vector<std::string> GlassesName;
  std::vector<std::string> OutFitName;
  engine::Handle<engine::Button> BuyGlasses;
  engine::Handle<engine::Button> BuyOutFit;
  engine::Handle<engine::Text> ObjectPrice;
  // Shown while the item on display is not owned.
  engine::Handle<engine::GameObject> ScoreImage;
  engine::Handle<engine::GameObject> NoCash;

  void UpdateInventory();
  void ChangeGlasses(int No);
  void ChangeOutFit(int No);
  void PurchaseGlasses();
  void PurchaseOutFit();

  void GameProgress();
  void UpdateUI();

  // Adds `Coins` to the stored balance; the displays keep their text until the next UpdateUI.
  void AddCoins(int Coins);
  // A tester's grant of 1000 coins. Not offered to scene bindings: the shipped menu must not hand
  // out free coins.
  void AddCoins();
  void deductPower(int Pow);
  void UpdateProgress();

  void changeCameraPos();
  void BackToOrignalPos();

  void LoadEndlessMode();
  void CampaignMode();
  void BossMode();
  void BossModeEnemies();
  void GetHighScoe();

  void OffPrivacy();
  void OffProfile();
  engine::Routine GetUserName();
  engine::Routine Warning();

  void privacyLink();
  // Has no page of its own: it opens nothing.
  void PrivacyLink();
  void MoreGames();
  void Tarn_Promotion();
  void Quillon_Promotion();
  void quitGame();

  void CallRewardedVideoPower();
  void CallRewardedVideoCoins();

  void UpdateGun();
  void AssaultVsSniper(bool mode);
  void LeftClickGun();
  void RightClickGun();
  // Selects the gun on display, and only while it is owned.
  void SelectGun();
  void BuyGun();
  void UpdateHeroStats();

  void Start() override;

 private:
  static void DescribeWardrobe(engine::ComponentType::Builder& type);

  enum class RewardedOffer { Energy, Coins };

  void UnlockEndlessModeIfEarned();
  void WriteFirstRunCampaignKeys();
  void ShowStoredName();
  // Shows the loading screen, charges `energyPrice` and loads `sceneName`, unless a load already
  // runs or the scene is not in the build; false when it refused, with nothing charged.
  bool Launch(std::string_view sceneName, int energyPrice = 0);
  // A load that was refused or failed: its energy comes back, the loading screen goes and the
  // next launch is accepted.
  void LaunchFailed(int energyPrice);
  bool InBuild(std::string_view sceneName) const;
  void ShowRewardedAdFor(RewardedOffer offer);

  // The gun shop's view of one category's lists.
  struct GunCatalogue;
  GunCatalogue CatalogueOf(bool assault);
  // The category the progress object's AssaultRifel names.
  GunCatalogue CurrentCatalogue();
  void WriteFirstRunGunKeys(std::string_view flagKey, const std::vector<std::string>& names,
                            std::string (*unlockKey)(int), std::string_view currentKey);
  // Shows gun `index` of the current category; false, with a log line, when it has no such gun.
  bool ShowGun(int index);
  void ShowOwnership(bool owned);
  bool ShownGunOwned();
  void BrowseBy(int step);

  bool loadStarted_ = false;
  // The gun the shop shows, which the browse index need not match until the player browses.
  int shownGun_ = -1;
  bool shownAssault_ = true;
};

}  // namespace game
