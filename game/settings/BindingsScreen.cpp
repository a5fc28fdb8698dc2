/*
 * Shows the key bindings as rows of text and changes them through a capture that finishes later.
 * Rebind checks the row and asks the editor for the next key; the callback then enters OnKeyTaken,
 * which applies the key, redraws the rows and reports the outcome. The screen keeps no copy of the
 * bindings: they are fetched again where needed, and only the row index is carried across the
 * wait.
 */
#include "game/settings/BindingsScreen.h"

#include <cctype>
#include <map>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scenes/FieldWriters.h"
#include "game/settings/GameSettings.h"

namespace game {
namespace {

// Joins the labels with commas: "left" and "mouse left" give "Left, Mouse Left", and a control
// without keys gives an empty string.
std::string KeysOf(const engine::BoundControl& control) {
  std::string keys;
  for (const std::string& key : control.keys) keys += (keys.empty() ? "" : ", ") + BindingsScreen::KeyLabel(key);
  return keys;
}

}  // namespace

void BindingsScreen::Describe(engine::ComponentType::Builder& type) {
  type.Field<&BindingsScreen::Rows>("Rows")
      .Field<&BindingsScreen::Message>("Message")
      .Operation<&BindingsScreen::Rebind>("Rebind")
      .Operation<&BindingsScreen::ResetToDefaults>("ResetToDefaults");
}

std::string BindingsScreen::ControlLabel(const std::string& control) {
  static const std::map<std::string, std::string, std::less<>> labels{
      {"Fire", "Fire"},          {"Zoom", "Zoom"},           {"changeCoverLeft", "Cover left"},
      {"changeCoverRight", "Cover right"}, {"ThrowGrenade", "Grenade"}, {"ADDHEALTH", "Medkit"},
      {"ScopeOff", "Scope"},     {"Reload", "Reload"},       {"ResumeClick", "Pause"}};
  const auto found = labels.find(control);
  return found == labels.end() ? control : found->second;
}

std::string BindingsScreen::KeyLabel(const std::string& key) {
  std::string label = key;
  bool wordStart = true;
  for (char& c : label) {
    // The cast matters because toupper is undefined for negative values other than EOF, which a
    // plain char outside ASCII can be.
    if (wordStart) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Only a space starts a new word, so "left-shift" would become "Left-shift".
    wordStart = c == ' ';
  }
  return label;
}

void BindingsScreen::Rebind(int index) {
  engine::KeyBindingsEditor* editor = Editor();
  if (!editor) return;
  const std::vector<engine::BoundControl> controls = editor->controls();
  // With 9 controls, 0 to 8 pass; -1 and 9 are logged and no capture starts.
  if (index < 0 || static_cast<std::size_t>(index) >= controls.size()) {
    engine::log::Error("BindingsScreen on \"" + gameObject().name() + "\": no control " + std::to_string(index) +
                       " to rebind; there are " + std::to_string(controls.size()));
    return;
  }
  const auto at = static_cast<std::size_t>(index);
  Say("Press a key for " + ControlLabel(controls[at].control));
  // The screen may be gone (a scene change) by the time the key comes.
  editor->CaptureNextKey([screen = engine::Handle<BindingsScreen>(this), at](const std::string& key) {
    if (BindingsScreen* shown = screen.get()) shown->OnKeyTaken(at, key);
  });
}

void BindingsScreen::OnKeyTaken(std::size_t index, const std::string& key) {
  engine::KeyBindingsEditor* editor = Editor();
  if (!editor) return;
  const engine::RebindResult result = editor->Rebind(index, key);
  // Read after the rebind, because the swap message below reports the keys that the other controls
  // have now.
  const std::vector<engine::BoundControl> controls = editor->controls();
  Refresh();
  // The index was checked before the wait, so it is checked again against the current list. The
  // rows are already redrawn by then.
  if (index >= controls.size()) return;
  const std::string control = ControlLabel(controls[index].control);
  const std::string keyLabel = KeyLabel(key);
  using Outcome = engine::RebindResult::Outcome;
  switch (result.outcome) {
    case Outcome::Bound:
      Say(control + ": " + keyLabel);
      break;
    case Outcome::Swapped: {
      std::string message = control + ": " + keyLabel;
      // One key may have been taken from several controls, so each is named with its full key
      // list, as in "Fire: R; Reload now has F".
      for (std::size_t other : result.swappedWith) {
        if (other < controls.size()) {
          message += "; " + ControlLabel(controls[other].control) + " now has " + KeysOf(controls[other]);
        }
      }
      Say(message);
      break;
    }
    case Outcome::Unchanged:
      Say(control + " already has " + keyLabel);
      break;
    case Outcome::Refused:
      Say(keyLabel + " is kept for the game itself: " + control + " keeps " + KeyLabel(result.previousKey));
      break;
  }
}

void BindingsScreen::ResetToDefaults() {
  engine::KeyBindingsEditor* editor = Editor();
  if (!editor) return;
  editor->ResetToDefaults();
  Refresh();
  Say("Every key is back to its default");
}

void BindingsScreen::OnEnable() {
  Refresh();
  Say(Editor() ? "Press a control, then its new key" : "");
}

// Gets the bindings directly instead of through Editor(), so a redraw does not touch Message.
// Without bindings the list is empty and the rows go blank.
void BindingsScreen::Refresh() {
  engine::KeyBindingsEditor* editor = world()->Subsystem<GameSettings>().bindings();
  const std::vector<engine::BoundControl> controls = editor ? editor->controls() : std::vector<engine::BoundControl>{};
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    if (engine::Text* row = Rows[i].get()) {
      // Rows beyond the last control are cleared: with 9 controls, a tenth row gets an empty text.
      // Controls beyond the last row are not shown.
      row->SetText(i < controls.size() ? ControlLabel(controls[i].control) + ": " + KeysOf(controls[i]) : "");
    }
  }
}

void BindingsScreen::Say(const std::string& message) {
  if (Message) Message->SetText(message);
}

// Reports the missing keyboard itself, so Rebind, OnKeyTaken and ResetToDefaults can simply return
// on null.
engine::KeyBindingsEditor* BindingsScreen::Editor() {
  engine::KeyBindingsEditor* editor = world()->Subsystem<GameSettings>().bindings();
  if (!editor) Say("This run has no keyboard to bind");
  return editor;
}

}  // namespace game
