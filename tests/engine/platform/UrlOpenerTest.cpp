/*
 * Feeds addresses to UrlOpener::Open and checks which ones pass, what a refusal logs and what Open
 * returns. RecordingUrlOpener keeps the addresses that got through, so they can be compared with
 * the accepted list, while a LogCapture counts the refusals. FailingUrlOpener covers the step
 * after the check, where a valid address still fails to launch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/RecordingUrlOpener.h"

namespace engine {
namespace {

TEST(UrlOpenerTest, OpensWebAddressesOnly) {
  // The scheme may be in any letter case. The fixed part of the last address has 20 characters, so
  // its total is exactly kMaxLength.
  const std::vector<std::string> accepted{
      "http://example.com",
      "https://example.com/",
      "HTTPS://Example.com/path?q=1",
      "hTTp://a",
      "https://user@example.com:8443/a#frag",
      "http://[::1]:8080/",
      "https://example.com/?a=1;b=2&c='d'&e=$(f)",
      "https://example.com/" + std::string(UrlOpener::kMaxLength - 20, 'a'),
  };
  // These cover other schemes, missing hosts, spaces, control characters and non-ASCII bytes. The
  // explicit length of 10 keeps the embedded NUL, which would otherwise end the string early. The
  // last address is one character over kMaxLength.
  const std::vector<std::string> rejected{
      "",
      "-rf",
      "example.com",
      "javascript:alert(1)",
      "file:///etc/passwd",
      "ftp://example.com",
      "http:/example.com",
      "http://",
      "https://",
      "http:///path",
      "http://?q=1",
      "http://user@/",
      "http://:80/",
      "https://x y",
      "http://a\nb",
      "http://a\tb",
      std::string("http://a\0b", 10),
      "http://a\x7f",
      "http://caf\xc3\xa9.fr",
      "https://example.com/" + std::string(UrlOpener::kMaxLength - 19, 'a'),
  };
  LogCapture capture;
  RecordingUrlOpener opener;
  for (const std::string& url : accepted) EXPECT_TRUE(opener.Open(url)) << url;
  for (const std::string& url : rejected) EXPECT_FALSE(opener.Open(url)) << url;
  // Addresses must arrive in order and unchanged, with their letter case kept.
  EXPECT_EQ(opener.opened(), accepted);
  EXPECT_EQ(capture.Count("refusing to open address "), static_cast<int>(rejected.size()));
  // The total equals the number of refusals, so accepted addresses log nothing.
  EXPECT_EQ(capture.Lines().size(), rejected.size());
}

TEST(UrlOpenerTest, RefusalQuotesTheAddressSafelyOnOneLine) {
  LogCapture capture;
  RecordingUrlOpener opener;
  opener.Open("http://a\nb\"\x01");
  opener.Open("javascript:" + std::string(5000, 'x'));
  ASSERT_EQ(capture.Lines().size(), 2u);
  const std::string control = capture.Lines()[0];
  // The newline must appear as the four characters \x0a and the quote with a backslash, which
  // keeps the entry on one line.
  EXPECT_NE(control.find(R"("http://a\x0ab\"\x01")"), std::string::npos) << control;
  EXPECT_EQ(control.find('\n'), std::string::npos);
  const std::string longOne = capture.Lines()[1];
  // The address has 11 + 5000 = 5011 characters. The line has to shorten it but still state the
  // full length.
  EXPECT_LT(longOne.size(), 400u);
  EXPECT_NE(longOne.find("5011 characters"), std::string::npos) << longOne;
}

class FailingUrlOpener : public UrlOpener {
 protected:
  bool Launch(const std::string&) override { return false; }
};

TEST(UrlOpenerTest, ReportsWhetherTheLaunchSucceeded) {
  FailingUrlOpener opener;
  EXPECT_FALSE(opener.Open("https://example.com"));
}

}  // namespace
}  // namespace engine
