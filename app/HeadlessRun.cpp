/*
 * Runs the game at a fixed time step without a window and turns the result into an exit code. One
 * entry point readies the log capture, the platform and the session, then hands the world to one
 * of three loops: plain frames, the bot, or a script that may have the bot beside it. The loops
 * share the world and the options, and each logs how many frames it ran. The player's preferences
 * are saved after whichever loop ran.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSession.h"
#include "app/autoplay/Autoplay.h"
#include "app/StartPresses.h"
#include "app/script/ScriptRunner.h"
#include "app/Platform.h"
#include "engine/Platform.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/platform/SystemClock.h"

namespace app {
namespace {

// A script must be able to set the wall clock and must never start a browser.
engine::Platform ScriptPlatform(engine::Platform platform, engine::ManualClock*& clock) {
  // The platform takes ownership of the clock, so the raw pointer is taken before the move. It
  // lets the script set the time later and is valid only as long as the platform's clock lives.
  auto manual = std::make_unique<engine::ManualClock>(engine::SystemClock().Now());
  clock = manual.get();
  platform.clock = std::move(manual);
  platform.urlOpener = std::make_unique<engine::RecordingUrlOpener>();
  return platform;
}

int Ended(std::int64_t frames) {
  engine::log::Info("headless run ended after " + std::to_string(frames) + " frames");
  return 0;
}

int RunFrames(engine::World& world, const HeadlessOptions& options) {
  engine::FrameDriver driver = engine::FrameDriver::Fixed(options.frameTime);
  std::int64_t frames = 0;
  if (!options.presses.empty()) {
    frames = driver.Run(world, kFramesBeforePresses);
    PressStartButtons(world, options.presses);
    // Run takes 0 as "until the game quits", so a limit already used up must return here: passing
    // on a difference of 0 would lift the limit. The frames before the presses run even when
    // --frames is smaller.
    if (options.frames != 0 && options.frames <= frames) return Ended(frames);
  }
  frames += driver.Run(world, options.frames == 0 ? 0 : options.frames - frames);
  return Ended(frames);
}

AutoplaySetup BotSetup(const HeadlessOptions& options, std::uint64_t seed) {
  // The second value tells the bot whether the command line chose the first scene.
  return {seed, options.scene.has_value() || options.sceneFile.has_value(), options.autoplayReport};
}

// The bot plays until it has nothing more to play, the game quits or --frames have run.
int RunAutoplay(engine::World& world, const HeadlessOptions& options, std::uint64_t seed) {
  Autoplay bot(world, BotSetup(options, seed), std::cout);
  engine::FrameDriver driver = engine::FrameDriver::Fixed(options.frameTime);
  // Game time advances by the fixed frameTime, while the bot is also given the real seconds since
  // this point.
  const auto began = std::chrono::steady_clock::now();
  std::int64_t frames = 0;
  while (!bot.finished() && (options.frames == 0 || frames < options.frames)) {
    bot.BeforeFrame(options.frameTime);
    const bool running = driver.RunFrame(world);
    // Counted before the check for quitting, so the frame in which the game quits is part of the
    // total.
    ++frames;
    bot.AfterFrame(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    if (!running) break;
  }
  engine::log::Info("headless run ended after " + std::to_string(frames) + " frames");
  // The exit code depends on the report being written, not on how the bot played.
  return bot.reportWritten() ? 0 : 1;
}

int RunScript(engine::World& world, engine::ManualClock* clock, const engine::LogCapture& log,
              const ScriptRunner& script, const HeadlessOptions& options, std::uint64_t seed) {
  ScriptContext context(world, options.frameTime, clock, log);
  std::optional<Autoplay> bot;
  const auto began = std::chrono::steady_clock::now();
  if (options.autoplay) {
    bot.emplace(world, BotSetup(options, seed), std::cout);
    // The hooks hold the bot by reference, so it must stay in place while the context runs frames.
    // They are set before the first frame so that the bot takes part in that one too.
    context.SetFrameHooks([&bot, &options] { bot->BeforeFrame(options.frameTime); },
                          [&bot, began] {
                            bot->AfterFrame(
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
                          });
  }
  // The first scene joins at the end of the first frame; the script starts on it.
  context.RunFrames(1);
  const ScriptOutcome outcome = script.Run(context);
  (outcome.passed ? std::cout : std::cerr) << outcome.report << std::endl;
  engine::log::Info("headless run ended after " + std::to_string(context.framesRun()) + " frames");
  return outcome.passed ? 0 : 1;
}

}  // namespace

std::filesystem::path DefaultContentDir() {
  // An installed binary finds its content beside it, wherever the prefix is; one in a build
  // folder has none there and uses the source tree's.
  std::error_code fault;
  // This link exists on Linux. Elsewhere the read sets fault instead of throwing, and the source
  // tree's folder is used.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", fault);
  if (!fault) {
    // Normalising removes the ".." steps: /usr/bin joined with ../share/redoubt/content becomes
    // /usr/share/redoubt/content.
    const std::filesystem::path installed = (self.parent_path() / REDOUBT_CONTENT_FROM_BINARY).lexically_normal();
    if (std::filesystem::exists(installed / "scenes" / "build.json", fault)) return installed;
  }
  return REDOUBT_CONTENT_DIR;
}

int RunHeadless(const HeadlessOptions& options) {
  // Made first, so that expect-log sees every line of the run; stderr keeps them too.
  std::optional<engine::LogCapture> log;
  std::optional<ScriptRunner> script;
  if (options.script) {
    log.emplace(false);
    script = ScriptRunner::FromFile(*options.script);
    // Every error in the script is printed, then the run ends before a data folder, log file or
    // world has been touched.
    for (const std::string& error : script->errors()) std::cerr << error << std::endl;
    if (!script->errors().empty()) return 1;
  }

  const RunStart start = BeginRun(options, "headless");
  engine::ManualClock* clock = nullptr;
  engine::Platform platform = OpenPlatform(start.dataFolder, start.seed);
  // The clock and the URL opener are swapped before the session takes the platform. Without a
  // script, clock stays null, and only RunScript uses it.
  if (script) platform = ScriptPlatform(std::move(platform), clock);

  GameSession session(options, std::move(platform));
  if (!session.Start(start.dataFolder, true)) return 1;
  engine::World& world = session.world();
  int exitCode = 0;
  if (script) {
    exitCode = RunScript(world, clock, *log, *script, options, start.seed);
  } else {
    exitCode = options.autoplay ? RunAutoplay(world, options, start.seed) : RunFrames(world, options);
  }
  // Reached whatever the exit code of the loop, so a failed script still saves its preferences; a
  // session that could not start returns earlier and does not.
  world.prefs().Save();
  return exitCode;
}

}  // namespace app
