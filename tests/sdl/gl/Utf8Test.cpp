/*
 * Checks DecodeUtf8 against sequences of one to four bytes and against malformed input, where
 * U+FFFD stands in for what cannot be decoded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdl/gl/Utf8.h"

namespace sdl {
namespace {

TEST(Utf8Test, DecodesEveryLengthAndReplacesMalformedBytes) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<char32_t> expected;
  };
  // Each bad byte gets its own replacement, not each bad sequence: the cut-off E2 82 gives two and
  // the overlong E0 80 AF gives three. The euro literal is split before the 5 because a hex escape
  // would swallow that digit.
  const Case cases[] = {
      {"ascii", "Go!", {U'G', U'o', U'!'}},
      {"two bytes", "\xC3\xA9t\xC3\xA9", {0xE9, U't', 0xE9}},
      {"three bytes",
       "\xE2\x82\xAC"
       "5",
       {0x20AC, U'5'}},
      {"four bytes", "\xF0\x9F\x8E\xAF", {0x1F3AF}},
      {"a continuation byte alone", "a\x80z", {U'a', 0xFFFD, U'z'}},
      {"cut short at the end", "ok\xE2\x82", {U'o', U'k', 0xFFFD, 0xFFFD}},
      {"a lead byte followed by ascii", "\xC3(", {0xFFFD, U'('}},
      {"overlong", "\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"a surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"beyond Unicode", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
  }
}

}  // namespace
}  // namespace sdl
