#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Opens a web address outside the game (store page, privacy policy). Open checks the address
// before any platform code sees it; only the check's survivors reach Launch.
class UrlOpener {
 public:
  static constexpr std::size_t kMaxLength = 2048;

  virtual ~UrlOpener() = default;

  // Accepts only http:// and https:// addresses (scheme in any case) that name a host and hold
  // nothing but printable ASCII without spaces, at most kMaxLength characters. Anything else is
  // refused with one log line. Returns whether the address was handed on successfully.
  bool Open(std::string_view url);

 protected:
  virtual bool Launch(const std::string& url) = 0;
};

}  // namespace engine
