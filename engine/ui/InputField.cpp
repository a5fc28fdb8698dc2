#include "engine/ui/InputField.h"

#include "engine/scenes/FieldWriters.h"

#include <cstddef>
#include <utility>

#include "engine/platform/ValueCheck.h"
#include "engine/ui/ComponentLabel.h"

namespace engine {

void InputField::Describe(ComponentType::Builder& type) {
  type.Field<&InputField::SetText>("text")
      .Field<&InputField::SetCharacterLimit>("characterLimit")
      .Field<&InputField::SetInteractable>("interactable");
}

namespace {

// The first `limit` code points of `text`. Bytes that continue a code point (10xxxxxx) never
// start a character, so a cut falls between code points even in malformed text.
std::string FirstCharacters(std::string text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
    if (startsCharacter && characters++ == limit) {
      text.resize(i);
      break;
    }
  }
  return text;
}

}  // namespace

void InputField::SetText(std::string text) { Apply(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
  if (limit < 0) {
    check::Refuse(ComponentLabel(*this) + ": character limit", limit, "0 (none) or more");
    return;
  }
  characterLimit_ = limit;
  Apply(text_, true);
}

void InputField::Type(std::string_view typed) {
  if (TakesInput()) Apply(text_ + std::string(typed), true);
}

void InputField::EndEdit() {
  if (!TakesInput()) return;
  // Listeners get their own copy, since one may change the text while the others run.
  const std::string edited = text_;
  onEndEdit_.Invoke(edited);
}

void InputField::Apply(std::string text, bool notify) {
  if (characterLimit_ > 0) text = FirstCharacters(std::move(text), static_cast<std::size_t>(characterLimit_));
  if (text == text_) return;
  text_ = std::move(text);
  if (!notify) return;
  const std::string changed = text_;
  onValueChanged_.Invoke(changed);
}

}  // namespace engine
