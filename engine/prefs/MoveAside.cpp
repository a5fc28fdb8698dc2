/*
 * Sets a database file and its companions aside under one shared new name, using renames only.
 * MoveAside first finds a free name, then renames the main file, then each companion that exists.
 * If the main rename fails, nothing has moved; if a companion's fails, the earlier renames stay in
 * effect.
 */
#include "engine/prefs/MoveAside.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<std::string_view, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path named = file;
  named += suffix;
  return named;
}

// A dangling symlink counts as existing because links are not followed, and so does a path whose
// status cannot be read: only a definite not_found frees a name.
bool Exists(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::symlink_status(path, ignored).type() !=
         std::filesystem::file_type::not_found;
}

// The companion names must be free too, since a rename onto an existing file would replace it.
bool NameIsFree(const std::filesystem::path& candidate) {
  if (Exists(candidate)) return false;
  for (std::string_view suffix : kCompanionSuffixes) {
    if (Exists(WithSuffix(candidate, suffix))) return false;
  }
  return true;
}

std::string LocalTimestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Checked, then renamed: the store is the only writer of its data folder, so nothing else can
// take the name in between.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
  const std::filesystem::path base = WithSuffix(file, ".corrupt-" + LocalTimestamp());
  std::filesystem::path candidate = base;
  // Each try starts again from base, so a taken base leads to base-1, then base-2, not base-1-2.
  for (int n = 1; !NameIsFree(candidate); ++n) {
    candidate = WithSuffix(base, "-");
    candidate += std::to_string(n);
  }
  return candidate;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error) {
  const std::filesystem::path aside = FreeAsideName(file);
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  for (std::string_view suffix : kCompanionSuffixes) {
    const std::filesystem::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
    if (ec) {
      error = "moved it to " + aside.string() + " but not " + companion.string() + ": " +
              ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace engine
