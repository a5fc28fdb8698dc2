#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Renames an unreadable database `file` to `<file>.corrupt-<YYYYmmdd-HHMMSS>[-N]`, taking the
// first name that neither it nor any of its companions (-wal, -shm, -journal) already uses, and
// moves the companions that exist along with it, so that no stale WAL can meet a fresh file.
// Nothing is deleted or overwritten. Returns the new name, or nothing with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error);

}  // namespace engine
