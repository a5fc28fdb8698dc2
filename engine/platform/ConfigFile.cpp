/*
 * Moves whole files to and from strings in binary mode, which leaves line endings alone; only a
 * failed write is logged here.
 */
#include "engine/platform/ConfigFile.h"

#include <fstream>
#include <sstream>

namespace engine::config {

std::optional<std::string> ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file sets failbit on `text` alone, so it gives an empty string, not nullopt.
  text << in.rdbuf();
  return text.str();
}

bool WriteText(const std::filesystem::path& file, std::string_view text, std::string_view what) {
  std::error_code fault;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), fault);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes what is still buffered, so a late write error shows in the test below.
  out.close();
  if (fault || !out) {
    log::Error(file.string() + ": " + std::string(what) + " cannot be written" + (fault ? " (" + fault.message() + ")" : ""));
    return false;
  }
  return true;
}

}  // namespace engine::config
