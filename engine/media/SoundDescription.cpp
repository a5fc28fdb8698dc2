/*
 * Turns JSON sound files into descriptions made of layers and notes. LoadFolder hands each file's
 * text to Parse, which calls ReadLayer for each layer, which in turn calls ReadNote for each note;
 * NoteFrequency converts note names to hertz. Each level wraps its object in a JsonFields, which
 * refuses unknown fields, checks ranges and writes errors into the caller's string with a prefix
 * that says where. The first failure at any level drops the whole sound, and LoadFolder logs it
 * and goes on with the next file.
 */
#include "engine/media/SoundDescription.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/platform/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The highest frequency worth describing: hearing ends about here, and it stays below the
// Nyquist limit of every output rate we open.
constexpr float kHighestFrequency = 20000;

// Reads the fields of one JSON object, each once, and refuses any field it was not asked for, so
// that a misspelt field is an error rather than a silent default.
class JsonFields {
 public:
  // Keeps references to the object and the error string, so both must outlive this reader.
  JsonFields(const Json& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {}

  // Both bounds are inclusive. An absent optional field returns true and leaves `out` alone, so
  // the default already there stands.
  bool Number(const char* key, float& out, float lowest, float highest, bool required = false) {
    const auto found = object_.find(key);
    if (found == object_.end()) return !required || Fail(std::string("\"") + key + "\" is missing");
    // A value of another type becomes NaN, which fails the range test below and so gets the same
    // message as a number out of range.
    const double value = found->is_number() ? found->get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (!(value >= lowest && value <= highest)) {
      return Fail(std::string("\"") + key + "\" must be a number from " + Written(lowest) + " to " + Written(highest));
    }
    out = static_cast<float>(value);
    return true;
  }

  // The pointer leads into the parsed document and is valid only as long as that is. Null means
  // the key is absent; a key written with a JSON null still gives a pointer.
  const Json* Find(const char* key) const {
    const auto found = object_.find(key);
    return found == object_.end() ? nullptr : &*found;
  }

  bool Has(const char* key) const { return object_.contains(key); }

  // Called before the fields are read, so a misspelt required field is reported as unknown rather
  // than as missing.
  bool OnlyFields(std::initializer_list<const char*> known) {
    for (const auto& [key, value] : object_.items()) {
      // A copy: clang 14 refuses to capture a structured binding.
      if (std::none_of(known.begin(), known.end(),
                       [field = key](const char* name) { return field == name; })) {
        return Fail("unknown field \"" + key + "\"");
      }
    }
    return true;
  }

  // Returns false so that a caller can report and leave in one statement.
  bool Fail(const std::string& reason) {
    error_ = where_ + reason;
    return false;
  }

 private:
  // Streamed because std::to_string would write 20000 as 20000.000000.
  static std::string Written(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
  }

  const Json& object_;
  std::string where_;
  std::string& error_;
};

std::optional<SoundDescription::Wave> WaveNamed(const Json& value) {
  // get_ref throws on a value of another type, so the type is tested first.
  if (!value.is_string()) return std::nullopt;
  const std::string& name = value.get_ref<const std::string&>();
  if (name == "sine") return SoundDescription::Wave::Sine;
  if (name == "square") return SoundDescription::Wave::Square;
  if (name == "triangle") return SoundDescription::Wave::Triangle;
  if (name == "saw") return SoundDescription::Wave::Saw;
  if (name == "noise") return SoundDescription::Wave::Noise;
  return std::nullopt;
}

// `tonal` is false for a note in a noise layer, which may have timing and volume but no pitch. A
// tonal note must have exactly one of a name or a frequency in hertz.
bool ReadNote(const Json& json, bool tonal, const std::string& where, SoundDescription::Note& note, std::string& error) {
  if (!json.is_object()) {
    error = where + "a note is an object {\"at\": seconds, \"length\": seconds, \"note\": \"A4\"}";
    return false;
  }
  JsonFields fields(json, where, error);
  if (!fields.OnlyFields({"at", "length", "note", "frequency", "volume"}) ||
      !fields.Number("at", note.at, 0, SoundDescription::kLongestSeconds, true) ||
      !fields.Number("length", note.length, 0, SoundDescription::kLongestSeconds, true) ||
      !fields.Number("volume", note.volume, 0, 1)) {
    return false;
  }
  if (fields.Has("note") && fields.Has("frequency")) return fields.Fail("give a \"note\" or a \"frequency\", not both");
  if (!tonal) {
    return !(fields.Has("note") || fields.Has("frequency")) || fields.Fail("a noise note has no pitch");
  }
  if (const Json* name = fields.Find("note")) {
    const std::optional<float> frequency =
        name->is_string() ? SoundDescription::NoteFrequency(name->get_ref<const std::string&>()) : std::nullopt;
    if (!frequency || *frequency > kHighestFrequency) {
      return fields.Fail("\"note\" must name a note such as \"A4\", \"C#5\" or \"Eb3\"");
    }
    note.frequency = *frequency;
    return true;
  }
  // Only a tonal note without a name gets here, so the frequency is required.
  return fields.Number("frequency", note.frequency, 1, kHighestFrequency, true);
}

bool ReadLayer(const Json& json, const std::string& where, SoundDescription::Layer& layer, std::string& error) {
  if (!json.is_object()) {
    error = where + "a layer is an object with a \"wave\"";
    return false;
  }
  JsonFields fields(json, where, error);
  if (!fields.OnlyFields({"wave", "start", "length", "frequency", "frequencyEnd", "volume", "attack", "decay",
                          "release", "lowpass", "notes"})) {
    return false;
  }
  const Json* wave = fields.Find("wave");
  const std::optional<SoundDescription::Wave> named = wave ? WaveNamed(*wave) : std::nullopt;
  if (!named) return fields.Fail("\"wave\" must be sine, square, triangle, saw or noise");
  layer.wave = *named;
  // Settled before the pitch fields are looked at, because noise decides which of them are
  // allowed.
  const bool tonal = layer.wave != SoundDescription::Wave::Noise;
  constexpr float kLongest = SoundDescription::kLongestSeconds;
  // An absent length leaves this at 0, just like a written 0, so Has decides below whether it
  // reaches the layer.
  float length = 0;
  if (!fields.Number("start", layer.start, 0, kLongest) || !fields.Number("length", length, 0, kLongest) ||
      !fields.Number("volume", layer.volume, 0, 1) || !fields.Number("attack", layer.attack, 0, kLongest) ||
      !fields.Number("decay", layer.decay, 0, kLongest) || !fields.Number("release", layer.release, 0, kLongest) ||
      !fields.Number("lowpass", layer.lowpass, 1, kHighestFrequency)) {
    return false;
  }
  if (fields.Has("length")) layer.length = length;
  const Json* notes = fields.Find("notes");
  if (!tonal && (fields.Has("frequency") || fields.Has("frequencyEnd"))) return fields.Fail("noise has no frequency");
  if (notes && (fields.Has("frequency") || fields.Has("frequencyEnd"))) {
    return fields.Fail("a layer with notes takes its frequencies from them");
  }
  if (!notes) {
    // Noise without notes has nothing more to read.
    if (!tonal) return true;
    if (!fields.Number("frequency", layer.frequency, 1, kHighestFrequency, true)) return false;
    // Set before the optional read, so a layer with only "frequency": 440 ends at 440 too, while a
    // "frequencyEnd" of 220 replaces it.
    layer.frequencyEnd = layer.frequency;
    return fields.Number("frequencyEnd", layer.frequencyEnd, 1, kHighestFrequency);
  }
  if (!notes->is_array() || notes->empty()) return fields.Fail("\"notes\" must be a list of notes");
  for (std::size_t i = 0; i < notes->size(); ++i) {
    SoundDescription::Note& note = layer.notes.emplace_back();
    // Prefixes nest and count from 1: a fault in the second note of the first layer reads "layer
    // 1: note 2: ...".
    if (!ReadNote((*notes)[i], tonal, where + "note " + std::to_string(i + 1) + ": ", note, error)) return false;
  }
  return true;
}

}  // namespace

std::optional<SoundDescription> SoundDescription::Parse(std::string name, std::string_view json, std::string& error) {
  // With exceptions turned off, malformed text gives a discarded value, tested next.
  const Json document = Json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  SoundDescription description;
  description.name = std::move(name);
  JsonFields fields(document, "", error);
  if (!fields.OnlyFields({"length", "layers"}) || !fields.Number("length", description.length, 0, kLongestSeconds, true)) {
    return std::nullopt;
  }
  // Number accepts its lower bound, so a length of 0 gets past it and is turned away here.
  if (!(description.length > 0)) {
    error = "\"length\" must be above 0";
    return std::nullopt;
  }
  const Json* layers = fields.Find("layers");
  if (!layers || !layers->is_array() || layers->empty()) {
    error = "\"layers\" must be a list of at least one layer";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < layers->size(); ++i) {
    Layer& layer = description.layers.emplace_back();
    if (!ReadLayer((*layers)[i], "layer " + std::to_string(i + 1) + ": ", layer, error)) return std::nullopt;
  }
  return description;
}

std::vector<SoundDescription> SoundDescription::LoadFolder(const std::filesystem::path& folder) {
  std::error_code fault;
  std::vector<std::filesystem::path> files;
  // The error_code forms end the loop on a fault instead of throwing. A fault partway gives up the
  // whole folder, including files already found.
  for (std::filesystem::directory_iterator entry(folder, fault), end; !fault && entry != end; entry.increment(fault)) {
    if (entry->path().extension() == ".json") files.push_back(entry->path());
  }
  if (fault) {
    log::Error("sounds folder " + folder.string() + " cannot be read (" + fault.message() + "): no sounds");
    return {};
  }
  // Directory order is unspecified; sorting makes the order of the results and of the log lines
  // repeatable.
  std::sort(files.begin(), files.end());
  std::vector<SoundDescription> descriptions;
  for (const std::filesystem::path& file : files) {
    // This text stands if the file does not open; a failing Parse replaces it.
    std::string error = "it cannot be read";
    std::optional<SoundDescription> parsed;
    if (std::ifstream in(file, std::ios::binary); in) {
      std::ostringstream text;
      text << in.rdbuf();
      // The sound takes its name from the file, so gunshot.json gives "gunshot".
      parsed = Parse(file.stem().string(), text.str(), error);
    }
    if (!parsed) {
      log::Error(file.string() + ": sound left out: " + error);
      continue;
    }
    descriptions.push_back(std::move(*parsed));
  }
  return descriptions;
}

// Accepts a capital letter A to G, an optional # or b, an optional minus sign and a single octave
// digit; anything else gives nullopt.
std::optional<float> SoundDescription::NoteFrequency(std::string_view note) {
  // Semitones above C of each letter, A to G.
  static constexpr int kLetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};
  // The size check also makes note[1] readable below.
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
  int semitone = kLetterSemitones[note[0] - 'A'];
  std::size_t at = 1;
  // Moves past the accidental only if there is one, so `at` then marks the start of the octave.
  if (note[at] == '#' || note[at] == 'b') semitone += note[at++] == '#' ? 1 : -1;
  // For "A#", `at` equals the size, where substr gives an empty view rather than throwing, and the
  // digit check then refuses it.
  const std::string_view octaveText = note.substr(at);
  const bool negative = !octaveText.empty() && octaveText[0] == '-';
  const std::string_view digits = octaveText.substr(negative ? 1 : 0);
  if (digits.size() != 1 || digits[0] < '0' || digits[0] > '9') return std::nullopt;
  const int octave = (negative ? -1 : 1) * (digits[0] - '0');
  // MIDI numbering: A4 is note 69, 440 Hz, twelve equal semitones to the octave.
  const int midi = 12 * (octave + 1) + semitone;
  // "C#5" has semitone 1 and octave 5, so midi is 73 and the result 440 * 2^(4/12), about 554.4
  // Hz. "Cb4" has semitone -1 and gives 59, the same as "B3".
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

}  // namespace engine
