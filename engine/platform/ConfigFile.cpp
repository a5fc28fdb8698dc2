#include "engine/platform/ConfigFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::config {

std::filesystem::path FilePath(std::string_view name) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && std::filesystem::path(config).is_absolute()) return std::filesystem::path(config) / "redoubt" / name;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".config" / "redoubt" / name;
  return {};
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteText(const std::filesystem::path& file, std::string_view text, std::string_view what) {
  std::error_code fault;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), fault);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (fault || !out) {
    log::Error(file.string() + ": " + std::string(what) + " cannot be written" + (fault ? " (" + fault.message() + ")" : ""));
    return false;
  }
  return true;
}

}  // namespace engine::config
