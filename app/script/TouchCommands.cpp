/*
 * Turns the touch commands into closures that fetch the world's TouchControls when they run, not
 * while parsing. Press and hold first make sure that an active button answers to the name, and
 * drag fails when no look zone takes it. Hold is the one command here that runs frames itself,
 * between its press and its release.
 */
#include "app/script/TouchCommands.h"

#include <string>

#include "app/script/TimeCommands.h"
#include "engine/core/World.h"
#include "engine/input/TouchControls.h"

namespace app {
namespace {

constexpr double kLongestHold = 24 * 60 * 60;

// The touch controls, or a failure naming the button no active control answers to.
ScriptFailure FindButton(ScriptContext& context, const std::string& name, engine::TouchControls*& controls) {
  // Set before the name is checked, so `controls` points to the subsystem whichever way this
  // returns. An empty result means the button was found.
  controls = &context.world().Subsystem<engine::TouchControls>();
  if (controls->HasButton(name)) return std::nullopt;
  return "no active touch button \"" + name + "\"";
}

}  // namespace

ScriptParse ParsePress(ScriptArguments& arguments) {
  const std::optional<std::string> name = arguments.Word("NAME");
  if (!name || !arguments.End()) return arguments.error();
  return [name = *name](ScriptContext& context) -> ScriptFailure {
    engine::TouchControls* controls = nullptr;
    if (ScriptFailure failure = FindButton(context, name, controls)) return failure;
    controls->Press(name);
    return std::nullopt;
  };
}

ScriptParse ParseRelease(ScriptArguments& arguments) {
  const std::optional<std::string> name = arguments.Word("NAME");
  if (!name || !arguments.End()) return arguments.error();
  return [name = *name](ScriptContext& context) -> ScriptFailure {
    // The name is not checked, so letting go of a button that has become inactive since its press
    // does not fail the script.
    context.world().Subsystem<engine::TouchControls>().Release(name);
    return std::nullopt;
  };
}

ScriptParse ParseHold(ScriptArguments& arguments) {
  const std::optional<std::string> name = arguments.Word("NAME");
  // SECONDS is read only once NAME has been, so the error returned below concerns the first
  // argument that failed.
  const std::optional<double> seconds = name ? arguments.Seconds("SECONDS", kLongestHold) : std::nullopt;
  if (!seconds || !arguments.End()) return arguments.error();
  return [name = *name, seconds = *seconds](ScriptContext& context) -> ScriptFailure {
    engine::TouchControls* controls = nullptr;
    if (ScriptFailure failure = FindButton(context, name, controls)) return failure;
    controls->Press(name);
    // Kept rather than returned at once: the button must be let go even when running the frames
    // fails, or it would stay pressed for the commands after this one.
    ScriptFailure failure = context.RunFrames(FramesToWait(seconds, context.frameSeconds()));
    // Fetched again instead of using `controls`, so that nothing here relies on the pointer
    // staying good across the frames just run.
    context.world().Subsystem<engine::TouchControls>().Release(name);
    return failure;
  };
}

ScriptParse ParseDrag(ScriptArguments& arguments) {
  const std::optional<double> dx = arguments.Number("DX");
  const std::optional<double> dy = dx ? arguments.Number("DY") : std::nullopt;
  if (!dy || !arguments.End()) return arguments.error();
  return [dx = static_cast<float>(*dx), dy = static_cast<float>(*dy)](ScriptContext& context) -> ScriptFailure {
    if (context.world().Subsystem<engine::TouchControls>().DragLookZone({dx, dy})) return std::nullopt;
    return std::string("no active touch look zone to drag");
  };
}

}  // namespace app
