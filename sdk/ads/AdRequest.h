#pragma once

#include <string>
#include <vector>

namespace sdk {

// What one load asks for. The keywords describe the app's content; house ads record them with the
// load so that callers can tell which request a load used.
struct AdRequest {
  std::vector<std::string> keywords;

  bool operator==(const AdRequest&) const = default;
};

}  // namespace sdk
