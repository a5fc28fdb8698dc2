/*
 * Turns key names into the touch buttons or button operations they trigger, and keeps that table
 * editable and storable as JSON. A table comes from the built-in defaults or from parsed text, and
 * both go through the constructor, which lowercases the keys so that later lookups and rebinds can
 * compare plain strings. Rebinding changes the table in memory only; saving it is a separate call.
 * Each binding needs at least one key, because rebinding replaces the first one.
 */
#include "sdl/input/Bindings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

#include "engine/platform/ConfigFile.h"
#include "engine/platform/Log.h"

namespace sdl {
namespace {

using Json = nlohmann::json;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A non-empty list of non-empty texts.
bool ReadNames(const Json& value, std::vector<std::string>& out) {
  // Names are appended as they are checked, so a false return can leave some of them in `out`.
  if (!value.is_array() || value.empty()) return false;
  for (const Json& item : value) {
    if (!item.is_string() || item.get_ref<const std::string&>().empty()) return false;
    out.push_back(item.get<std::string>());
  }
  return true;
}

// Fills `binding` from one JSON object, or sets `error`, prefixed with `where`, and returns false.
// Unknown fields are refused, so a misspelt name is reported instead of ignored.
bool ReadBinding(const Json& json, const std::string& where, Bindings::Binding& binding, std::string& error) {
  const auto fail = [&](const std::string& reason) {
    error = where + reason;
    return false;
  };
  if (!json.is_object()) return fail("a binding is an object with \"keys\"");
  for (const auto& [key, value] : json.items()) {
    if (key != "keys" && key != "touchButton" && key != "buttonOperations") return fail("unknown field \"" + key + "\"");
  }
  // The contains check must come first, since operator[] on a const object requires the key to
  // exist.
  if (!json.contains("keys") || !ReadNames(json["keys"], binding.keys)) {
    return fail("\"keys\" must be a list of key names");
  }
  const bool touch = json.contains("touchButton");
  // The two flags are equal when both fields are present or both are missing, so past this line
  // exactly one is there.
  if (touch == json.contains("buttonOperations")) return fail("give a \"touchButton\" or \"buttonOperations\"");
  if (touch) {
    const Json& name = json["touchButton"];
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      return fail("\"touchButton\" must be a button name");
    }
    binding.touchButton = name.get<std::string>();
    return true;
  }
  return ReadNames(json["buttonOperations"], binding.buttonOperations) ||
         fail("\"buttonOperations\" must be a list of operation names");
}

}  // namespace

// Lowercases the keys and drops repeats, keeping the first of each in its place: "Q", "left", "q"
// becomes "q", "left". Order counts, because the first key is the one Rebind replaces.
Bindings::Bindings(std::vector<Binding> bindings) : bindings_(std::move(bindings)) {
  for (Binding& binding : bindings_) {
    std::vector<std::string> keys;
    for (const std::string& key : binding.keys) {
      std::string lower = Lower(key);
      if (std::find(keys.begin(), keys.end(), lower) == keys.end()) keys.push_back(std::move(lower));
    }
    binding.keys = std::move(keys);
  }
}

bool Bindings::IsReserved(std::string_view key) {
  const std::string lower = Lower(key);
  return lower == "f3" || lower == "f12";
}

// Puts `key` in place of the binding's first key and hands the old one to whichever bindings held
// the new one. With "q", "left" at 0 and "e", "right" at 1, Rebind(0, "E") gives "e", "left" and
// "q", "right", with 1 in swappedWith. A bad index, an empty key or a reserved key changes nothing
// and returns the result with its initial outcome.
engine::RebindResult Bindings::Rebind(std::size_t index, std::string_view key) {
  using Outcome = engine::RebindResult::Outcome;
  engine::RebindResult result;
  const std::string lower = Lower(key);
  if (index >= bindings_.size()) {
    engine::log::Error("no binding " + std::to_string(index) + " to rebind: there are " +
                       std::to_string(bindings_.size()));
    return result;
  }
  if (lower.empty() || IsReserved(lower)) return result;
  std::vector<std::string>& keys = bindings_[index].keys;
  result.previousKey = keys.front();
  // A key found anywhere in this binding counts as unchanged, even if it is not the first; it is
  // not moved to the front.
  if (std::find(keys.begin(), keys.end(), lower) != keys.end()) {
    result.outcome = Outcome::Unchanged;
    return result;
  }
  // The search goes on after a match, since a parsed table may give several bindings the same key.
  for (std::size_t other = 0; other < bindings_.size(); ++other) {
    std::vector<std::string>& otherKeys = bindings_[other].keys;
    const auto taken = std::find(otherKeys.begin(), otherKeys.end(), lower);
    if (other == index || taken == otherKeys.end()) continue;
    result.swappedWith.push_back(other);
    if (std::find(otherKeys.begin(), otherKeys.end(), result.previousKey) == otherKeys.end()) {
      *taken = result.previousKey;
    } else {
      // This binding already has the previous key, so writing it again would make a duplicate.
      // That key remains, so the list cannot become empty.
      otherKeys.erase(taken);
    }
  }
  keys.front() = lower;
  result.outcome = result.swappedWith.empty() ? Outcome::Bound : Outcome::Swapped;
  return result;
}

// Gives one entry per binding in the same order, so an index here is also valid for Rebind. A
// binding with several operations is named after the first.
std::vector<engine::BoundControl> Bindings::controls() const {
  std::vector<engine::BoundControl> controls;
  for (const Binding& binding : bindings_) {
    controls.push_back({binding.buttonOperations.empty() ? binding.touchButton : binding.buttonOperations.front(),
                        binding.keys});
  }
  return controls;
}

Bindings Bindings::Defaults() {
  return Bindings({
      {{"mouse left", "pad righttrigger"}, "Fire", {}},
      {{"mouse right", "pad lefttrigger"}, "Zoom", {}},
      {{"q", "left", "pad leftshoulder", "pad dpleft"}, "", {"changeCoverLeft"}},
      {{"e", "right", "pad rightshoulder", "pad dpright"}, "", {"changeCoverRight"}},
      {{"g", "pad x"}, "", {"ThrowGrenade"}},
      {{"h", "pad y"}, "", {"ADDHEALTH"}},
      // The scope button stays shown while scoping; the unscope button shows only then, so it goes first.
      {{"space", "pad a"}, "", {"ScopeOff", "ScopeOn"}},
      {{"r", "pad b"}, "", {"Reload"}},
      {{"escape", "pad start"}, "", {"ResumeClick", "PauseClick"}},
  });
}

const std::vector<std::string>& Bindings::BackOperations() {
  // Resuming comes first: the pause panel's buttons may open panels of their own.
  static const std::vector<std::string> operations{"ResumeClick", "Hide"};
  return operations;
}

// Returns nothing and sets `error` at the first problem. An empty list of bindings is accepted.
std::optional<Bindings> Bindings::Parse(std::string_view json, std::string& error) {
  // The false argument turns exceptions off; malformed text gives a discarded value instead.
  const Json document = Json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  for (const auto& [key, value] : document.items()) {
    if (key != "bindings") {
      error = "unknown field \"" + key + "\"";
      return std::nullopt;
    }
  }
  const auto list = document.find("bindings");
  if (list == document.end() || !list->is_array()) {
    error = "\"bindings\" must be a list";
    return std::nullopt;
  }
  std::vector<Binding> bindings;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // The new element is filled in place, and its number in messages counts from 1.
    if (!ReadBinding((*list)[i], "binding " + std::to_string(i + 1) + ": ", bindings.emplace_back(), error)) {
      return std::nullopt;
    }
  }
  return Bindings(std::move(bindings));
}

Bindings Bindings::Load(const std::filesystem::path& file) {
  if (file.empty()) {
    engine::log::Error("no config folder (neither XDG_CONFIG_HOME nor HOME is set): the default bindings are used");
    return Defaults();
  }
  Bindings loaded = engine::config::LoadOrCreate(file, "bindings", Defaults());
  loaded.AddDefaultPadKeysIfNone();
  return loaded;
}

// Gives a table without any pad keys the default ones, matched by control name. A binding of "q"
// to changeCoverLeft also gets "pad leftshoulder" and "pad dpleft". A single pad key anywhere
// stops this, so a player's own pad layout is not mixed with the defaults.
void Bindings::AddDefaultPadKeysIfNone() {
  const auto isPadKey = [](const std::string& key) { return key.starts_with("pad "); };
  for (const Binding& binding : bindings_) {
    if (std::any_of(binding.keys.begin(), binding.keys.end(), isPadKey)) return;
  }
  const Bindings defaults = Defaults();
  const std::vector<engine::BoundControl> defaultControls = defaults.controls();
  const std::vector<engine::BoundControl> ours = controls();
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    for (const engine::BoundControl& control : defaultControls) {
      if (control.control != ours[i].control) continue;
      std::copy_if(control.keys.begin(), control.keys.end(), std::back_inserter(bindings_[i].keys), isPadKey);
    }
  }
}

bool Bindings::Save(const std::filesystem::path& file) const {
  return engine::config::WriteText(file, ToJson(), "bindings");
}

// Writes only the field that is in use, because ReadBinding refuses an entry with both.
std::string Bindings::ToJson() const {
  Json list = Json::array();
  for (const Binding& binding : bindings_) {
    Json entry = {{"keys", binding.keys}};
    if (binding.buttonOperations.empty()) {
      entry["touchButton"] = binding.touchButton;
    } else {
      entry["buttonOperations"] = binding.buttonOperations;
    }
    list.push_back(std::move(entry));
  }
  return Json{{"bindings", std::move(list)}}.dump(2) + "\n";
}

// Finds the bindings holding `key`, in table order and each at most once. The pointers lead into
// this object's own list, so they must not outlive it.
std::vector<const Bindings::Binding*> Bindings::For(std::string_view key) const {
  const std::string lower = Lower(key);
  std::vector<const Binding*> found;
  for (const Binding& binding : bindings_) {
    for (const std::string& bound : binding.keys) {
      if (bound == lower) {
        found.push_back(&binding);
        break;
      }
    }
  }
  return found;
}

}  // namespace sdl
