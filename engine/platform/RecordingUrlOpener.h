#pragma once

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace engine {

// Opens nothing: it keeps the addresses that passed the check, for tests and headless runs.
class RecordingUrlOpener : public UrlOpener {
 public:
  const std::vector<std::string>& opened() const { return opened_; }

 protected:
  bool Launch(const std::string& url) override;

 private:
  std::vector<std::string> opened_;
};

}  // namespace engine
