#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace game::testing {

// The event names in an analytics event file, oldest first; none when there is no file.
inline std::vector<std::string> RecordedEvents(const std::filesystem::path& file) {
  // Each line is one JSON object that the SDK writes compactly, its name first.
  static constexpr std::string_view kStart = "{\"event\":\"";
  std::vector<std::string> names;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(kStart)) {
      names.push_back("unreadable line: " + line);
      continue;
    }
    const std::size_t end = line.find('"', kStart.size());
    names.push_back(line.substr(kStart.size(), end - kStart.size()));
  }
  return names;
}

}  // namespace game::testing
