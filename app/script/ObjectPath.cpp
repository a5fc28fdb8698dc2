/*
 * Resolves a script's name or path to an object, and an object back to its path. The world's own
 * lookup goes first. If it finds nothing, a search from the root objects follows, which skips
 * destroyed objects but does not ask whether an object is active.
 */
#include "app/script/ObjectPath.h"

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace app {
namespace {

using Objects = std::vector<std::shared_ptr<engine::GameObject>>;

engine::GameObject* FindByName(const Objects& objects, std::string_view name) {
  for (const auto& object : objects) {
    // Skipping here also leaves out the children of a destroyed object.
    if (object->destroyed()) continue;
    if (object->name() == name) return object.get();
    if (engine::GameObject* found = FindByName(object->children(), name)) return found;
  }
  return nullptr;
}

engine::GameObject* FindByPath(const Objects& roots, std::string_view path) {
  // FindObject has already turned away an empty path, on which front() would be undefined.
  if (path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots) {
    if (root->name() != rootName || root->destroyed()) continue;
    engine::GameObject* found = slash == std::string_view::npos ? root.get() : root->FindChild(path.substr(slash + 1));
    // Roots may share a name, so a root without the wanted child does not end the search.
    if (found) return found;
  }
  return nullptr;
}

}  // namespace

engine::GameObject* FindObject(const engine::World& world, std::string_view path) {
  if (path.empty()) return nullptr;
  if (engine::GameObject* active = world.Find(path)) return active;
  return path.find('/') == std::string_view::npos ? FindByName(world.roots(), path) : FindByPath(world.roots(), path);
}

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::GameObject* at = object.parent(); at; at = at->parent()) path = at->name() + "/" + path;
  return path;
}

}  // namespace app
