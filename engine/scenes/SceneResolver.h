#pragma once

#include <memory>
#include <string_view>

namespace engine {

struct AudioClip;
class Component;
class GameObject;
struct Sprite;

// What a field value in a scene file may name: objects and components of the file by path
// ("#HUD/TopBar/Timer", "#HUD/TopBar/Timer:Text") and assets by kind and name. Each lookup gives
// null when nothing answers to the name.
class SceneResolver {
 public:
  virtual ~SceneResolver() = default;
  virtual GameObject* FindObject(std::string_view path) const = 0;
  // The first component on the object at `path` whose registered type name is `typeName`.
  virtual Component* FindComponent(std::string_view path, std::string_view typeName) const = 0;
  virtual std::shared_ptr<const GameObject> FindTemplate(std::string_view name) = 0;
  virtual const Sprite* FindSprite(std::string_view name) const = 0;
  virtual const AudioClip* FindClip(std::string_view name) const = 0;
};

}  // namespace engine
