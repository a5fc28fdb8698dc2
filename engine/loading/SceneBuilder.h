#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scenes/FieldInput.h"

#include "engine/core/GameObject.h"
#include "engine/loading/SceneError.h"
#include "engine/scenes/SceneResolver.h"

namespace engine {

class ContentLibrary;

// Turns a parsed scene document ({"objects": [...]}) into object trees outside any world, a
// piece at a time so that a background load can spread the work over frames. First every object
// and component is made (templates included and overridden), then every field is set, so that a
// reference may name any object of the file. The first fault stops the build and the trees are
// dropped: a scene loads whole or not at all.
class SceneBuilder : private SceneResolver {
 public:
  SceneBuilder(ContentLibrary& content, std::string file, SceneJson document);

  // Does up to `maxSteps` steps (an object made or a component's fields set). Returns whether
  // there is work left.
  bool Advance(std::size_t maxSteps);
  void Run() { Advance(static_cast<std::size_t>(-1)); }

  bool failed() const { return failed_; }
  bool finished() const { return failed_ || (pendingObjects_.empty() && pendingFields_.empty()); }
  // Done steps over all steps known so far, 0..1.
  float progress() const;
  const SceneError& error() const { return error_; }
  // The built root objects, once finished without a fault.
  std::vector<std::shared_ptr<GameObject>> TakeRoots();

 private:
  struct PendingObject {
    const SceneJson* description;
    GameObject* parent;       // null for a root
    GameObject* existing;     // set when the description overrides an object copied from a template
    std::string parentPath;
  };
  struct PendingFields {
    Component* component;
    const SceneJson* description;
    std::string objectPath;
  };

  void BuildObject(const PendingObject& pending);
  std::shared_ptr<GameObject> MakeObject(const SceneJson& description, const std::string& path);
  void ApplyProperties(GameObject& object, const SceneJson& description, const std::string& path);
  void ApplyTransform(GameObject& object, const SceneJson& description, const std::string& path);
  void AddComponents(GameObject& object, const SceneJson& description, const std::string& path, bool merge);
  void QueueChildren(GameObject& object, const SceneJson& description, const std::string& path, bool merge);
  void SetFields(const PendingFields& pending);
  bool Fail(std::string objectPath, std::string field, std::string message);

  GameObject* FindObject(std::string_view path) const override;
  Component* FindComponent(std::string_view path, std::string_view typeName) const override;
  std::shared_ptr<const GameObject> FindTemplate(std::string_view name) override;
  const Sprite* FindSprite(std::string_view name) const override;
  const AudioClip* FindClip(std::string_view name) const override;

  ContentLibrary& content_;
  SceneJson document_;
  std::vector<std::shared_ptr<GameObject>> roots_;
  std::deque<PendingObject> pendingObjects_;
  std::deque<PendingFields> pendingFields_;
  std::size_t stepsDone_ = 0;
  std::size_t stepsKnown_ = 0;
  bool failed_ = false;
  SceneError error_;
};

}  // namespace engine
