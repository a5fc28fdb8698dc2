/*
 * Joins the name to the kept folder's path, touching no disk.
 */
#include "web/ConfigFolder.h"

#include "web/DataFolder.h"

namespace web {

std::filesystem::path ConfigFilePath(std::string_view name) { return kKeptFolder / name; }

}  // namespace web
