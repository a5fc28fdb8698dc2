#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentType.h"
#include "engine/ui/ListenerList.h"

namespace engine {

// A text the player types, such as their name. characterLimit (0: none) counts characters as
// UTF-8 code points, so a cut never splits one. Code sets the text at any time; typing and ending
// the edit, which stand for the player, count only while the field is interactable, active and
// enabled.
class InputField : public Behaviour {
 public:
  static void Describe(ComponentType::Builder& type);

  const std::string& text() const { return text_; }
  // Cut to the limit; calls the onValueChanged listeners when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  int characterLimit() const { return characterLimit_; }
  // Cuts the current text to the new limit. A negative limit is refused with a log line.
  void SetCharacterLimit(int limit);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  // The player types `typed` at the end of the text; what passes the limit is dropped.
  void Type(std::string_view typed);
  // The player is done: calls the onEndEdit listeners with the text.
  void EndEdit();

  ListenerList<const std::string&>& onValueChanged() { return onValueChanged_; }
  ListenerList<const std::string&>& onEndEdit() { return onEndEdit_; }

 private:
  bool TakesInput() const { return interactable_ && isActiveAndEnabled(); }
  void Apply(std::string text, bool notify);

  std::string text_;
  int characterLimit_ = 0;
  bool interactable_ = true;
  ListenerList<const std::string&> onValueChanged_;
  ListenerList<const std::string&> onEndEdit_;
};

}  // namespace engine
