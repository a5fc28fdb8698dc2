/*
 * Turns the interface commands into closures that look up their objects each time they run, so a
 * script may name an object that does not exist yet when it is parsed. Failures travel back as
 * messages, and an empty one means success. The commands that act go through WhyUnusable before
 * they touch a widget, while the checks just read state and do not ask whether the player could
 * use it. Commands that take a path and a second argument share two parser templates, which
 * receive the function to run as a template argument.
 */
#include "app/script/WidgetCommands.h"

#include <memory>
#include <string>
#include <vector>

#include "app/script/ObjectPath.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace app {
namespace {

using engine::GameObject;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Returns null exactly when it has set `failure`, so a caller can pass `failure` on as it is. On
// success `failure` is left untouched.
GameObject* Lookup(const ScriptContext& context, const std::string& path, ScriptFailure& failure) {
  GameObject* object = FindObject(context.world(), path);
  if (!object) failure = "no object at " + Quoted(path);
  return object;
}

// Names the object that switches `object` off: itself, or its nearest inactive ancestor.
std::string WhyInactive(const GameObject& object) {
  const std::string self = Quoted(PathOf(object)) + " is inactive";
  if (!object.activeSelf()) return self;
  // Walks upwards and stops at the first inactive ancestor. If both a panel and the menu above it
  // are off, a button in the panel is reported with the panel; the menu is named once the panel is
  // on.
  for (const GameObject* at = object.parent(); at; at = at->parent()) {
    if (!at->activeSelf()) return self + " (" + Quoted(PathOf(*at)) + " is inactive)";
  }
  // A fallback for when no object in the chain is switched off itself. Both callers come here
  // after activeInHierarchy() was false, so normally one of the returns above has answered.
  return self;
}

// Why the player could not use `widget` now; nullopt when they could.
template <class Widget>
ScriptFailure WhyUnusable(const Widget& widget, std::string_view kind) {
  // The order of the checks decides which reason is given: an inactive object is reported before a
  // disabled widget, and that before one that is not interactable. A widget with several obstacles
  // therefore shows them one at a time, as each is cleared.
  const GameObject& object = widget.gameObject();
  if (!object.activeInHierarchy()) return WhyInactive(object);
  if (!widget.enabled()) return "the " + std::string(kind) + " on " + Quoted(PathOf(object)) + " is disabled";
  if (!widget.interactable()) {
    return "the " + std::string(kind) + " on " + Quoted(PathOf(object)) + " is not interactable";
  }
  return std::nullopt;
}

ScriptFailure Click(const ScriptContext& context, const std::string& path) {
  ScriptFailure failure;
  GameObject* object = Lookup(context, path, failure);
  if (!object) return failure;
  auto* button = object->GetComponent<engine::Button>();
  if (!button) return Quoted(path) + " has no Button";
  // Must come before Press, so that a script cannot get past a button the player could not use at
  // this moment.
  if (ScriptFailure unusable = WhyUnusable(*button, "Button")) return unusable;
  button->Press();
  return std::nullopt;
}

// One matching binding is enough, so a button that binds the same operation twice still counts as
// one button in ClickBound. The names must match exactly, including case.
bool IsBoundTo(const engine::Button& button, std::string_view operation) {
  for (const auto& binding : button.bindings()) {
    if (binding.operation == operation) return true;
  }
  return false;
}

// What CollectBound finds, split so that ClickBound can tell an operation nothing is bound to from
// one whose buttons are blocked. The pointers are not owned: they serve for the press or the
// message that follows the walk at once, and must not be kept across frames.
struct BoundButtons {
  std::vector<engine::Button*> usable;
  std::vector<std::string> unusable;  // each with the reason
};

// Adds to `found` depth first, an object's own buttons before those of its children, so the
// messages list buttons in tree order.
void CollectBound(const std::vector<std::shared_ptr<GameObject>>& objects, std::string_view operation,
                  BoundButtons& found) {
  for (const auto& object : objects) {
    // Leaves out the whole subtree, since the children are visited further down in this same pass.
    if (object->destroyed()) continue;
    for (engine::Button* button : object->GetComponents<engine::Button>()) {
      if (!IsBoundTo(*button, operation)) continue;
      if (ScriptFailure unusable = WhyUnusable(*button, "Button")) {
        found.unusable.push_back(*unusable);
      } else {
        found.usable.push_back(button);
      }
    }
    // Inactive objects are walked too. Stopping at them would hide the buttons under a closed
    // panel, and the failure could not say that a bound button exists but is switched off.
    CollectBound(object->children(), operation, found);
  }
}

std::string JoinPaths(const std::vector<engine::Button*>& buttons) {
  std::string joined;
  for (const engine::Button* button : buttons) {
    joined += (joined.empty() ? "" : ", ") + Quoted(PathOf(button->gameObject()));
  }
  return joined;
}

std::string JoinReasons(const std::vector<std::string>& reasons) {
  std::string joined;
  for (const std::string& reason : reasons) joined += (joined.empty() ? "" : "; ") + reason;
  return joined;
}

ScriptFailure ClickBound(const ScriptContext& context, const std::string& operation) {
  BoundButtons found;
  CollectBound(context.world().roots(), operation, found);
  // Presses only when there is exactly one candidate. Taking the first of several would make the
  // script depend on the order of objects in the tree. Unusable buttons do not count: one usable
  // button and two blocked ones still lead to a press.
  if (found.usable.size() == 1) {
    found.usable.front()->Press();
    return std::nullopt;
  }
  if (found.usable.size() > 1) {
    return std::to_string(found.usable.size()) + " usable buttons are bound to " + Quoted(operation) + ": " +
           JoinPaths(found.usable);
  }
  std::string failure = "no active, interactable button is bound to " + Quoted(operation);
  // Without this part, a script writer could not tell a mistyped operation from a button that is
  // there but blocked.
  if (!found.unusable.empty()) failure += "; bound but not usable: " + JoinReasons(found.unusable);
  return failure;
}

ScriptFailure Type(const ScriptContext& context, const std::string& path, const std::string& text) {
  ScriptFailure failure;
  GameObject* object = Lookup(context, path, failure);
  if (!object) return failure;
  auto* field = object->GetComponent<engine::InputField>();
  if (!field) return Quoted(path) + " has no InputField";
  if (ScriptFailure unusable = WhyUnusable(*field, "InputField")) return unusable;
  field->Type(text);
  // Comes after Type, so that the end-of-edit listeners run with the new text already in the
  // field.
  field->EndEdit();
  return std::nullopt;
}

ScriptFailure ExpectText(const ScriptContext& context, const std::string& path, const std::string& expected) {
  ScriptFailure failure;
  GameObject* object = Lookup(context, path, failure);
  if (!object) return failure;
  // Points at the component's own string to avoid a copy. That holds because nothing between here
  // and the comparison changes the widget.
  const std::string* shown = nullptr;
  if (const auto* text = object->GetComponent<engine::Text>()) {
    shown = &text->text();
  } else if (const auto* field = object->GetComponent<engine::InputField>()) {
    shown = &field->text();
  } else {
    return Quoted(path) + " has no Text or InputField";
  }
  // The match is exact, so case and spaces count. The message gives what is shown, as the expected
  // text already stands in the command.
  if (*shown == expected) return std::nullopt;
  return "it shows " + Quoted(*shown);
}

ScriptFailure ExpectActive(const ScriptContext& context, const std::string& path, bool expected) {
  ScriptFailure failure;
  GameObject* object = Lookup(context, path, failure);
  if (!object) return failure;
  if (object->activeInHierarchy() == expected) return std::nullopt;
  // An object that should be active may be held off by an ancestor, so WhyInactive finds which
  // one. In the opposite case there is no single object to blame, and the path is enough.
  return expected ? WhyInactive(*object) : Quoted(path) + " is active";
}

// The interactable flag of the first widget on `object` that has one, and the widget's kind.
std::optional<std::pair<bool, std::string_view>> InteractableOf(const GameObject& object) {
  // The kind is a view of a string literal, which lives as long as the program, so the caller may
  // keep it after this returns.
  if (const auto* button = object.GetComponent<engine::Button>()) return std::pair{button->interactable(), "Button"};
  if (const auto* toggle = object.GetComponent<engine::Toggle>()) return std::pair{toggle->interactable(), "Toggle"};
  if (const auto* field = object.GetComponent<engine::InputField>()) {
    return std::pair{field->interactable(), "InputField"};
  }
  return std::nullopt;
}

ScriptFailure ExpectInteractable(const ScriptContext& context, const std::string& path, bool expected) {
  ScriptFailure failure;
  GameObject* object = Lookup(context, path, failure);
  if (!object) return failure;
  const auto flag = InteractableOf(*object);
  if (!flag) return Quoted(path) + " has no Button, Toggle or InputField";
  // Compares the flag alone. A button on an inactive object, or a disabled one, can still pass as
  // interactable here although Click would refuse it.
  if (flag->first == expected) return std::nullopt;
  return "its " + std::string(flag->second) + (flag->first ? " is interactable" : " is not interactable");
}

// Commands of the form `NAME PATH true|false`.
template <ScriptFailure (*Check)(const ScriptContext&, const std::string&, bool)>
ScriptParse ParsePathAndBool(ScriptArguments& arguments) {
  const std::optional<std::string> path = arguments.Word("PATH");
  // Reads the state only if the path was read, so the first bad argument is the one reported. The
  // inner value may well be false: `!expected` below asks whether a value was read, not what it
  // is.
  const std::optional<bool> expected = path ? arguments.Bool("the expected state") : std::nullopt;
  if (!expected || !arguments.End()) return arguments.error();
  return [path = *path, expected = *expected](ScriptContext& context) { return Check(context, path, expected); };
}

// Commands of the form `NAME PATH TEXT`.
template <ScriptFailure (*Run)(const ScriptContext&, const std::string&, const std::string&)>
ScriptParse ParsePathAndText(ScriptArguments& arguments) {
  const std::optional<std::string> path = arguments.Word("PATH");
  const std::optional<std::string> text = path ? arguments.Text("TEXT") : std::nullopt;
  if (!text) return arguments.error();
  // Path and text are copied into the closure, which outlives the local optionals they come from.
  return [path = *path, text = *text](ScriptContext& context) { return Run(context, path, text); };
}

}  // namespace

ScriptParse ParseClick(ScriptArguments& arguments) {
  const std::optional<std::string> path = arguments.Word("PATH");
  // Parsing settles no more than that there is exactly one word. Whether an object with a Button
  // lies at the path is found out by Click, when the command runs.
  if (!path || !arguments.End()) return arguments.error();
  return [path = *path](ScriptContext& context) { return Click(context, path); };
}

ScriptParse ParseClickBound(ScriptArguments& arguments) {
  const std::optional<std::string> operation = arguments.Word("OPERATION");
  if (!operation || !arguments.End()) return arguments.error();
  return [operation = *operation](ScriptContext& context) { return ClickBound(context, operation); };
}

ScriptParse ParseType(ScriptArguments& arguments) { return ParsePathAndText<Type>(arguments); }

ScriptParse ParseExpectText(ScriptArguments& arguments) { return ParsePathAndText<ExpectText>(arguments); }

ScriptParse ParseExpectActive(ScriptArguments& arguments) { return ParsePathAndBool<ExpectActive>(arguments); }

ScriptParse ParseExpectInteractable(ScriptArguments& arguments) {
  return ParsePathAndBool<ExpectInteractable>(arguments);
}

}  // namespace app
