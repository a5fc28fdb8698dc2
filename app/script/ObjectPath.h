#pragma once

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

// The object at `path`, read as World::Find reads it (a name, or a path of names from a root
// object), except that inactive objects are found too, so that a script can check that an object
// is inactive. An active match is preferred; null when there is none, or it is being destroyed.
engine::GameObject* FindObject(const engine::World& world, std::string_view path);

// The path of `object` from its root, such as "Canvas/Accept".
std::string PathOf(const engine::GameObject& object);

}  // namespace app
