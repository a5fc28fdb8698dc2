#pragma once

#include "app/script/ScriptCommand.h"

namespace app {

// The commands that use and read the interface, each naming an object by path (see FindObject).
// A missing object fails every one of them, so that a mistyped path never passes.

// `click PATH`: presses the Button on PATH; it must be active, enabled and interactable.
ScriptParse ParseClick(ScriptArguments& arguments);
// `click-bound OPERATION`: presses the one active, enabled, interactable button that a binding
// ties to OPERATION; none or several is a failure that names the buttons found.
ScriptParse ParseClickBound(ScriptArguments& arguments);
// `type PATH TEXT`: the player types TEXT at the end of the InputField on PATH and leaves the
// field (its end-of-edit listeners run); it must be active, enabled and interactable.
ScriptParse ParseType(ScriptArguments& arguments);
// `expect-text PATH TEXT`: the Text on PATH, or else its InputField, shows exactly TEXT.
ScriptParse ParseExpectText(ScriptArguments& arguments);
// `expect-active PATH true|false`: whether PATH is active in the hierarchy.
ScriptParse ParseExpectActive(ScriptArguments& arguments);
// `expect-interactable PATH true|false`: the interactable flag of the Button, else the Toggle,
// else the InputField on PATH.
ScriptParse ParseExpectInteractable(ScriptArguments& arguments);

}  // namespace app
