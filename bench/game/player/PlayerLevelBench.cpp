#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "bench/support/Counters.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loading/ContentLibrary.h"
#include "engine/loading/SceneManager.h"
#include "engine/scenes/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "framework/CharacterHealth.h"
#include "game/GameComponents.h"
#include "game/progress/GameManager.h"

namespace game {
namespace {

using Json = nlohmann::json;

constexpr double kFrameSeconds = 1.0 / 60.0;
// Long enough for the enemies to walk in and open fire, and the player to reach cover.
constexpr int kWarmUpFrames = 60 * 10;
constexpr int kFrames = 60 * 50;

const std::filesystem::path kRoot = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
const std::filesystem::path kLevel = kRoot / "tests" / "game" / "player" / "scenes" / "PlayerLevel.json";
// What the level's templates include.
const char* const kTemplates[] = {"mission", "hud", "level_player", "player_grenade", "grenade", "explosion", "blood",
                                   "result_panel", "pause_panel", "boss_banners", "bullet_camera", "bullet"};

Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

void WriteJson(const std::filesystem::path& file, const Json& json) { std::ofstream(file) << json.dump(); }

// The framework's kind of each of the game's subclasses.
const std::map<std::string, std::string> kFrameworkKinds = {
    {"SoldierMotor", "CharacterMotor"},     {"SoldierHealth", "CharacterHealth"},
    {"SoldierBodyPart", "BodyPartHealth"},  {"SoldierInput", "PlayerInput"},
    {"SoldierController", "CharacterController"}, {"SoldierCrosshair", "Crosshair"},
    {"SoldierCamera", "ThirdPersonCamera"}, {"SoldierGun", "Gun"},
    {"SoldierGrenade", "Grenade"},          {"SoldierMovement", "CharacterMovement"}};
// The game's own components, which the framework's level does without.
const std::set<std::string> kGameOnly = {"GamePlayHandler", "GetStats",     "ffSelf",       "GunInfo", "EnemyHighlight",
                                         "MissionResult",   "MissionNavigation", "CreateBullet", "Spawner"};

// Rewrites an object description for the framework alone: the game's subclasses become their
// framework classes (keeping the fields those know), the game's own components go, and what the
// game's rules do at the start is done by the file: the spawner is active and each enemy stands
// at its start position with its brain on.
void ToFramework(Json& object, const engine::ComponentRegistry& registry) {
  if (object.value("tag", "") == "Spawner1") object["active"] = true;
  if (object.contains("components")) {
    Json kept = Json::array();
    for (Json component : object["components"]) {
      std::string type = component["type"];
      if (kGameOnly.contains(type)) continue;
      if (type == "SoldierMovement" && component.value("enemyStartMovement", false)) {
        object["transform"]["position"] = component["StartPos"];
      }
      if (const auto kind = kFrameworkKinds.find(type); kind != kFrameworkKinds.end()) type = kind->second;
      if (type == "FightBrain") component["enabled"] = true;
      const engine::ComponentType* described = registry.Find(type);
      Json fields = {{"type", type}};
      for (const auto& [name, value] : component.items()) {
        if (name != "type" && (!described || described->FindField(name))) fields[name] = value;
      }
      kept.push_back(std::move(fields));
    }
    object["components"] = std::move(kept);
  }
  if (object.contains("children")) {
    for (Json& child : object["children"]) ToFramework(child, registry);
  }
}

// Where the game's rules would have run the player: the first cover point (by name).
void PlaceAtFirstCover(Json& level) {
  const Json* first = nullptr;
  for (const Json& object : level["objects"]) {
    if (object.value("tag", "") == "CoverPoints" && (!first || object["name"] < (*first)["name"])) first = &object;
  }
  for (Json& object : level["objects"]) {
    if (object.value("include", "") != "template:mission") continue;
    for (Json& child : object["children"]) {
      if (child["name"] == "Player") child["transform"]["position"] = (*first)["transform"]["position"];
    }
  }
}

// The level and its templates for the framework alone, in a folder of their own.
std::filesystem::path WriteFrameworkLevel(const engine::ComponentRegistry& registry) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("redoubt-player-level-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "templates");
  std::filesystem::copy_file(kRoot / "content" / "catalog.json", folder / "catalog.json",
                             std::filesystem::copy_options::overwrite_existing);
  for (const char* name : kTemplates) {
    const std::string file = std::string(name) + ".json";
    Json description = ReadJson(kRoot / "content" / "templates" / file);
    ToFramework(description, registry);
    WriteJson(folder / "templates" / file, description);
  }
  Json level = ReadJson(kLevel);
  for (Json& object : level["objects"]) ToFramework(object, registry);
  PlaceAtFirstCover(level);
  WriteJson(folder / "PlayerLevel.json", level);
  return folder;
}

struct Level {
  Level(engine::ContentLibrary& content, const std::filesystem::path& file, bool gameRules) {
    GameManager::Connect(world);
    world.Subsystem<engine::SceneManager>().Configure(content, {});
    if (!world.Subsystem<engine::SceneManager>().LoadSceneFile(file, "PlayerLevel")) std::abort();
    world.Step(kFrameSeconds);
    world.Step(kFrameSeconds);
    // Play begins as the player presses the objective screen's button.
    if (gameRules) world.Find("Mission/HUD/Objective/Play")->GetComponent<engine::Button>()->Press();
    player = world.Find("Mission/Player")->GetComponent<framework::CharacterHealth>();
    for (int frame = 0; frame < kWarmUpFrames; ++frame) world.Step(kFrameSeconds);
  }

  engine::World world;
  framework::CharacterHealth* player = nullptr;
};

// 50 seconds of the player's test level (the player with its six guns, camera and crosshair, the
// HUD and the mission controller, five enemies fighting it) after 10 seconds in which the enemies
// walk in: the whole frame, timed per frame. With argument 0 the same level runs on the framework
// alone (the game's subclasses swapped for their framework classes, its own components left out,
// the player and the enemies placed where they would have run and walked to): the difference is
// what the game's rules cost.
void BM_PlayerLevel(benchmark::State& state) {
  const bool gameRules = state.range(0) != 0;
  engine::ContentLibrary gameContent(kRoot / "content");
  RegisterGameComponents(gameContent.components());
  gameContent.LoadCatalog();
  gameContent.clips().AddDescribedSounds(gameContent.root() / "sounds");
  std::filesystem::path frameworkFolder;
  std::unique_ptr<engine::ContentLibrary> frameworkContent;
  if (!gameRules) {
    frameworkFolder = WriteFrameworkLevel(gameContent.components());
    frameworkContent = std::make_unique<engine::ContentLibrary>(frameworkFolder);
    RegisterGameComponents(frameworkContent->components());
    frameworkContent->LoadCatalog();
    frameworkContent->clips().AddDescribedSounds(gameContent.root() / "sounds");
  }
  engine::ContentLibrary& content = gameRules ? gameContent : *frameworkContent;
  const std::filesystem::path file = gameRules ? kLevel : frameworkFolder / "PlayerLevel.json";
  double damage = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto level = std::make_unique<Level>(content, file, gameRules);
    const float before = level->player->health();
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) level->world.Step(kFrameSeconds);
    state.PauseTiming();
    damage += before - level->player->health();
    level.reset();
    state.ResumeTiming();
  }
  if (!frameworkFolder.empty()) std::filesystem::remove_all(frameworkFolder);
  state.counters["frame"] = engine::bench::TimePer(kFrames);
  state.counters["player_damage"] = benchmark::Counter(damage, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerLevel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace game
