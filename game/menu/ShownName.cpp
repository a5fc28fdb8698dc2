#include "game/menu/ShownName.h"

#include <optional>
#include <vector>

namespace game {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";     // U+2026

struct CodePoint {
  char32_t value;
  std::size_t length;  // bytes
};

// The code point that starts `text`, or nothing when its first bytes are not valid UTF-8
// (a stray continuation byte, a truncated or overlong sequence, a surrogate, past U+10FFFF).
std::optional<CodePoint> DecodeFirst(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return CodePoint{lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
  return CodePoint{value, length};
}

bool IsControl(char32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

// The name's characters as they may be drawn, each as its UTF-8 bytes.
std::vector<std::string_view> DrawableCharacters(std::string_view name) {
  std::vector<std::string_view> characters;
  while (!name.empty()) {
    const std::optional<CodePoint> point = DecodeFirst(name);
    const std::size_t length = point ? point->length : 1;
    characters.push_back(point && !IsControl(point->value) ? name.substr(0, length) : kReplacement);
    name.remove_prefix(length);
  }
  return characters;
}

}  // namespace

std::string ShownName(std::string_view name) {
  const std::vector<std::string_view> characters = DrawableCharacters(name);
  const bool cut = characters.size() > kShownNameCharacters;
  const std::size_t kept = cut ? kShownNameCharacters - 1 : characters.size();
  std::string shown;
  for (std::size_t i = 0; i < kept; ++i) shown += characters[i];
  if (cut) shown += kEllipsis;
  return shown;
}

}  // namespace game
