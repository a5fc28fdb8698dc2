/*
 * Decodes UTF-8 into code points, checking each sequence fully before accepting it and putting
 * U+FFFD where a check fails.
 */
#include "sdl/gl/Utf8.h"

#include <cstddef>

namespace sdl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// How many continuation bytes follow a lead byte, or -1 for a byte that cannot start a sequence.
int ContinuationCount(unsigned char lead) {
  if (lead < 0x80) return 0;
  // C0 and C1 could only begin overlong forms, and bytes from F5 up would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> points;
  points.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const int count = ContinuationCount(lead);
    if (count < 0 || at + static_cast<std::size_t>(count) >= text.size()) {
      points.push_back(kReplacement);
      ++at;
      continue;
    }
    // Keeps the lead byte's payload bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t point = count == 0 ? lead : lead & (0x3F >> count);
    bool valid = true;
    for (int i = 1; i <= count; ++i) {
      const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      point = (point << 6) | (next & 0x3F);
    }
    // Two-byte forms need no test, since the lowest lead, C2, already starts at 0x80.
    const bool overlong = (count == 2 && point < 0x800) || (count == 3 && point < 0x10000);
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    if (!valid || overlong || surrogate || point > 0x10FFFF) {
      points.push_back(kReplacement);
      // Moves on by one byte only, so a valid character right after a broken lead byte is still
      // read.
      ++at;
      continue;
    }
    points.push_back(point);
    at += static_cast<std::size_t>(count) + 1;
  }
  return points;
}

}  // namespace sdl
