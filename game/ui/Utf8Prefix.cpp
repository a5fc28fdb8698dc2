#include "game/ui/Utf8Prefix.h"

namespace game {
namespace {

// A continuation byte (10xxxxxx) belongs to the character before it.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (char byte : text) count += StartsCharacter(byte) ? 1 : 0;
  return count;
}

std::string_view CharacterPrefix(std::string_view text, std::size_t characters) {
  std::size_t started = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!StartsCharacter(text[i])) continue;
    if (started == characters) return text.substr(0, i);
    ++started;
  }
  return text;
}

}  // namespace game
