#include "engine/platform/UrlOpener.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Long enough to recognise the address, short enough to keep the log line readable.
constexpr std::size_t kQuotedLength = 120;

bool IsPrintableAscii(char c) { return c > ' ' && c < 0x7f; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char p, char t) { return p == LowerAscii(t); });
}

// What follows the scheme's "://", or nullopt for any scheme but http and https.
std::optional<std::string_view> AfterWebScheme(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (StartsWithIgnoringCase(url, scheme)) return url.substr(scheme.size());
  }
  return std::nullopt;
}

// The host of "user@host:port/path?query#fragment", without user and port.
std::string_view Host(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  return authority.substr(0, authority.find(':'));
}

// Why the address must not be opened, or nullopt when it may be.
std::optional<std::string_view> Refusal(std::string_view url) {
  if (url.size() > UrlOpener::kMaxLength) return "it is too long";
  if (!std::all_of(url.begin(), url.end(), IsPrintableAscii)) {
    return "it holds a space, a control character or a character outside printable ASCII";
  }
  std::optional<std::string_view> rest = AfterWebScheme(url);
  if (!rest) return "only http and https addresses are opened";
  if (Host(*rest).empty()) return "it names no host";
  return std::nullopt;
}

// The address as a log line can carry it: quoted, escaped, and cut if long.
std::string Quoted(std::string_view url) {
  std::string quoted = "\"";
  for (char c : url.substr(0, kQuotedLength)) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c >= ' ' && c < 0x7f) {
      quoted += c;
    } else {
      std::array<char, 5> escape{};
      std::snprintf(escape.data(), escape.size(), "\\x%02x", static_cast<unsigned char>(c));
      quoted += escape.data();
    }
  }
  quoted += '"';
  if (url.size() > kQuotedLength) quoted += "... (" + std::to_string(url.size()) + " characters)";
  return quoted;
}

}  // namespace

bool UrlOpener::Open(std::string_view url) {
  if (std::optional<std::string_view> refusal = Refusal(url)) {
    log::Error("refusing to open address " + Quoted(url) + ": " + std::string(*refusal));
    return false;
  }
  return Launch(std::string(url));
}

}  // namespace engine
