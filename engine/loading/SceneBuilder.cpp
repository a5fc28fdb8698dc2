/*
 * Turns a parsed scene or template document into a tree of game objects, in small steps that a
 * caller may spread over frames. Two queues drive it: Advance takes objects first, parents before
 * children, and each object built queues its children and its components' fields. Fields are
 * written only when no object is left to build, so a field may refer to an object or component
 * that stands later in the document. The queues point into document_ and into the objects made, so
 * both must stay put until the last step.
 */
#include "engine/loading/SceneBuilder.h"

#include <algorithm>
#include <array>

#include "engine/loading/ContentLibrary.h"
#include "engine/scenes/FieldInput.h"
#include "engine/scenes/FieldReaders.h"

namespace engine {
namespace {

using json = SceneJson;

// A key outside these lists fails the build instead of being passed over, so a key that the
// methods below learn to read must be added here as well.
constexpr std::array kObjectKeys = {"name", "tag", "layer", "active", "transform", "components", "children", "include"};
constexpr std::array kTransformKeys = {"position", "rotation", "scale"};

template <std::size_t N>
bool Known(const std::array<const char*, N>& keys, const std::string& key) {
  return std::any_of(keys.begin(), keys.end(), [&](const char* known) { return key == known; });
}

std::string ChildPath(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// A text member, or `fallback` when it is absent or not a text (the reader then reports the type).
std::string TextOr(const json& description, const char* key, std::string fallback) {
  const auto found = description.find(key);
  return found != description.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// The name an object description gives its object: its own, the overridden object's, the
// included template's.
std::string NameOf(const json& description, const GameObject* existing) {
  if (existing) return TextOr(description, "name", existing->name());
  std::string included = TextOr(description, "include", "");
  const std::string prefix = "template:";
  // "template:Tank" gives "Tank"; without the prefix the result is "GameObject". For an include
  // the result only labels error paths, as MakeObject uses it for plain objects alone.
  included = included.starts_with(prefix) ? included.substr(prefix.size()) : "GameObject";
  return TextOr(description, "name", included);
}

const json& EmptyList() {
  static const json empty = json::array();
  return empty;
}

}  // namespace

SceneBuilder::SceneBuilder(ContentLibrary& content, std::string file, json document)
    : content_(content), document_(std::move(document)) {
  error_.file = std::move(file);
  if (!document_.is_object() || !document_.contains("objects") || !document_["objects"].is_array()) {
    Fail("", "", "expected {\"objects\": [...]}");
    return;
  }
  for (const auto& key : document_.items()) {
    if (key.key() != "objects") {
      Fail("", "", "unknown key \"" + key.key() + "\"");
      return;
    }
  }
  for (const json& description : document_["objects"]) pendingObjects_.push_back({&description, nullptr, nullptr, ""});
  stepsKnown_ = pendingObjects_.size();
}

// Only the first failure is recorded. Emptying the queues ends Advance's loop, and clearing roots_
// can destroy the object being worked on, so callers must return without touching it again.
bool SceneBuilder::Fail(std::string objectPath, std::string field, std::string message) {
  if (!failed_) {
    failed_ = true;
    error_.objectPath = std::move(objectPath);
    error_.field = std::move(field);
    error_.message = std::move(message);
    roots_.clear();
    pendingObjects_.clear();
    pendingFields_.clear();
  }
  return false;
}

// stepsKnown_ grows while objects are built, so the value can fall. One root with two components
// and a child reads 0 of 1 at first, then 1 of 4, or 0.25, after the root's own step. A failed
// build counts as finished and reads 1.
float SceneBuilder::progress() const {
  if (finished()) return 1;
  return stepsKnown_ == 0 ? 0 : static_cast<float>(stepsDone_) / static_cast<float>(stepsKnown_);
}

bool SceneBuilder::Advance(std::size_t maxSteps) {
  for (std::size_t step = 0; step < maxSteps && !finished(); ++step) {
    if (!pendingObjects_.empty()) {
      // Moved out before the step runs, because a failure inside it clears the queue and would
      // destroy the entry in use.
      const PendingObject pending = std::move(pendingObjects_.front());
      pendingObjects_.pop_front();
      BuildObject(pending);
    } else {
      const PendingFields pending = std::move(pendingFields_.front());
      pendingFields_.pop_front();
      SetFields(pending);
    }
    ++stepsDone_;
  }
  return !finished();
}

std::vector<std::shared_ptr<GameObject>> SceneBuilder::TakeRoots() {
  if (!finished() || failed_) return {};
  return std::move(roots_);
}

void SceneBuilder::BuildObject(const PendingObject& pending) {
  const json& description = *pending.description;
  if (!description.is_object()) {
    Fail(pending.parentPath, "", "expected an object description");
    return;
  }
  const std::string path = ChildPath(pending.parentPath, NameOf(description, pending.existing));
  for (const auto& key : description.items()) {
    if (!Known(kObjectKeys, key.key())) {
      Fail(path, key.key(), "unknown key");
      return;
    }
  }
  GameObject* object = pending.existing;
  // A copy of a template, or an object inside one, already has components and children that the
  // description may override; a plain new object gets each entry added instead.
  const bool merge = object != nullptr || description.contains("include");
  if (!object) {
    std::shared_ptr<GameObject> made = MakeObject(description, path);
    if (!made) return;
    object = made.get();
    if (pending.parent) {
      made->SetParent(pending.parent, false);
    } else {
      roots_.push_back(std::move(made));
    }
  }
  ApplyProperties(*object, description, path);
  if (failed_) return;
  AddComponents(*object, description, path, merge);
  if (failed_) return;
  QueueChildren(*object, description, path, merge);
}

// An include yields a copy of the whole template tree, so overrides change the copy while the kept
// template, shared and const, stays as loaded.
std::shared_ptr<GameObject> SceneBuilder::MakeObject(const json& description, const std::string& path) {
  if (!description.contains("include")) return GameObject::Create(NameOf(description, nullptr));
  std::string error;
  TemplateRef included;
  if (!FieldReader<TemplateRef>::Read({description["include"], *this, error}, included)) {
    Fail(path, "include", error);
    return nullptr;
  }
  return included.object->CloneTree();
}

// Values are read into locals that start from the object's own, so an absent key keeps what a
// template copy has, and these properties are set only once all four have been read and the layer
// is in range.
void SceneBuilder::ApplyProperties(GameObject& object, const json& description, const std::string& path) {
  std::string error;
  std::string name = object.name(), tag = object.tag();
  int layer = object.layer();
  bool active = object.activeSelf();
  const auto read = [&](const char* key, auto& value) {
    if (!description.contains(key) || failed_) return;
    if (!FieldReader<std::remove_reference_t<decltype(value)>>::Read({description[key], *this, error}, value)) Fail(path, key, error);
  };
  read("name", name);
  read("tag", tag);
  read("layer", layer);
  read("active", active);
  if (failed_) return;
  if (layer < 0 || layer > 31) {
    Fail(path, "layer", "layers are 0 to 31");
    return;
  }
  object.SetName(name);
  object.SetTag(tag);
  object.SetLayer(layer);
  object.SetActive(active);
  if (description.contains("transform")) ApplyTransform(object, description["transform"], path);
}

void SceneBuilder::ApplyTransform(GameObject& object, const json& description, const std::string& path) {
  if (!description.is_object()) {
    Fail(path, "transform", "expected {\"position\", \"rotation\", \"scale\"}");
    return;
  }
  for (const auto& key : description.items()) {
    if (!Known(kTransformKeys, key.key())) {
      Fail(path, "transform." + key.key(), "unknown key");
      return;
    }
  }
  std::string error;
  Transform& transform = object.transform();
  Vector3 position = transform.localPosition(), scale = transform.localScale();
  Quaternion rotation = transform.localRotation();
  // Each condition does its reading as it is tested: an absent or good part falls through to the
  // next, and the setters run only when none has failed.
  if (description.contains("position") && !FieldReader<Vector3>::Read({description["position"], *this, error}, position)) {
    Fail(path, "transform.position", error);
  } else if (description.contains("rotation") && !FieldReader<Quaternion>::Read({description["rotation"], *this, error}, rotation)) {
    Fail(path, "transform.rotation", error);
  } else if (description.contains("scale") && !FieldReader<Vector3>::Read({description["scale"], *this, error}, scale)) {
    Fail(path, "transform.scale", error);
  } else {
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
  }
}

void SceneBuilder::AddComponents(GameObject& object, const json& description, const std::string& path, bool merge) {
  // Both arms are references, so nothing is copied. The queue below keeps the addresses of the
  // entries, which would dangle if this were a temporary.
  const json& components = description.contains("components") ? description["components"] : EmptyList();
  if (!components.is_array()) {
    Fail(path, "components", "expected a list");
    return;
  }
  for (const json& entry : components) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      Fail(path, "components", "each component needs a \"type\"");
      return;
    }
    const std::string& typeName = entry["type"].get_ref<const std::string&>();
    const ComponentType* type = content_.components().Find(typeName);
    if (!type) {
      Fail(path, "components", "unknown component type \"" + typeName + "\"");
      return;
    }
    // An override of a template names a component the copy already has by its type.
    Component* component = nullptr;
    // Types are matched by address, so exactly. The loop does not stop at a match: when the object
    // has several components of the type, the last one is overridden.
    if (merge) {
      for (const auto& existing : object.components()) {
        if (&existing->type() == type) component = existing.get();
      }
    }
    if (!component) {
      std::shared_ptr<Component> made = type->Create();
      if (!made) {
        Fail(path, "components", "component type \"" + typeName + "\" cannot be made from a scene file");
        return;
      }
      component = object.AddComponent(std::move(made));
    }
    pendingFields_.push_back({component, &entry, path});
    ++stepsKnown_;
  }
}

void SceneBuilder::QueueChildren(GameObject& object, const json& description, const std::string& path, bool merge) {
  const json& children = description.contains("children") ? description["children"] : EmptyList();
  if (!children.is_array()) {
    Fail(path, "children", "expected a list");
    return;
  }
  for (const json& child : children) {
    GameObject* existing = nullptr;
    // An entry with "include" is a new child even if its name is taken. The lookup happens before
    // any entry of this list is built, so two entries sharing a new name make two children.
    if (merge && child.is_object() && child.contains("name") && child["name"].is_string() && !child.contains("include")) {
      existing = object.FindChild(child["name"].get_ref<const std::string&>());
      // FindChild also follows paths, as FindObject relies on, but only a direct child counts as
      // an override; for a deeper match a new child is made.
      if (existing && existing->parent() != &object) existing = nullptr;
    }
    pendingObjects_.push_back({&child, &object, existing, path});
    ++stepsKnown_;
  }
}

void SceneBuilder::SetFields(const PendingFields& pending) {
  const ComponentType& type = pending.component->type();
  std::string error;
  for (const auto& entry : pending.description->items()) {
    if (entry.key() == "type") continue;
    const ComponentType::FieldSlot* field = type.FindField(entry.key());
    if (!field) {
      Fail(pending.objectPath, type.name() + "." + entry.key(), "unknown field");
      return;
    }
    if (!field->write(*pending.component, {entry.value(), *this, error})) {
      Fail(pending.objectPath, type.name() + "." + entry.key(), error);
      return;
    }
  }
}

// For "Tank/Turret" the root name is "Tank" and the rest, "Turret", goes to FindChild. When roots
// share a name, the search moves on to the next until the rest is found, while a bare name gives
// the first. Only this builder's roots are searched, so paths in a template resolve inside that
// template.
GameObject* SceneBuilder::FindObject(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Component* SceneBuilder::FindComponent(std::string_view path, std::string_view typeName) const {
  GameObject* object = FindObject(path);
  if (!object) return nullptr;
  for (const auto& component : object->components()) {
    if (component->type().name() == typeName) return component.get();
  }
  return nullptr;
}

// Template may load the file on the spot, running another builder within the current step.
std::shared_ptr<const GameObject> SceneBuilder::FindTemplate(std::string_view name) { return content_.Template(name); }

const Sprite* SceneBuilder::FindSprite(std::string_view name) const { return content_.sprites().Find(name); }

const AudioClip* SceneBuilder::FindClip(std::string_view name) const { return content_.clips().Find(name); }

}  // namespace engine
