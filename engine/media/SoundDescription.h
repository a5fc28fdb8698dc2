#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How one sound of the game is made, as content/sounds/NAME.json describes it: a length and
// layers of simple waves summed together. Sounds are generated from these at start, so the game
// ships no recordings; the length is known without generating anything, which is all a headless
// run needs.
//
// A file holds {"length": seconds, "layers": [layer, ...]}; a layer holds "wave" (sine, square,
// triangle, saw or noise) and optionally "start" and "length" (seconds; the length runs to the
// end of the sound when absent), "frequency" and "frequencyEnd" (Hz, a glide from one to the
// other; tonal waves need a frequency), "volume", "attack" (a linear rise, seconds), "decay" (the
// time in which the level falls to 1/e after the attack; absent: it holds), "release" (a linear
// fade at the end, seconds), "lowpass" (a cut-off in Hz) and "notes". With notes, the layer sounds
// once per note: {"at": seconds from the layer's start, "length": seconds} with a "note" ("A4",
// "C#5", "Eb3") or a "frequency" for tonal waves and an optional "volume" scale.
struct SoundDescription {
  enum class Wave { Sine, Square, Triangle, Saw, Noise };

  struct Note {
    float at = 0;
    float length = 0;
    float frequency = 0;
    float volume = 1;
  };

  struct Layer {
    Wave wave = Wave::Sine;
    float start = 0;
    // Absent: to the end of the sound.
    std::optional<float> length;
    float frequency = 0;
    float frequencyEnd = 0;
    float volume = 1;
    float attack = 0.002f;
    // 0: the level holds after the attack.
    float decay = 0;
    float release = 0.005f;
    // 0: no filter.
    float lowpass = 0;
    std::vector<Note> notes;
  };

  // The longest sound a description may ask for; it bounds what a bad file can make us allocate.
  static constexpr float kLongestSeconds = 60;

  std::string name;
  float length = 0;
  std::vector<Layer> layers;

  // The description in `json`, named `name`; nullopt with the reason in `error` (naming the layer,
  // the note and the field) when the text is not a valid description.
  static std::optional<SoundDescription> Parse(std::string name, std::string_view json, std::string& error);
  // Every NAME.json of `folder`, by name, in name order. A file that cannot be read or parsed is
  // left out with a log line naming it; a missing folder logs one line and gives none.
  static std::vector<SoundDescription> LoadFolder(const std::filesystem::path& folder);
  // The frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3"; nullopt if it is not one.
  static std::optional<float> NoteFrequency(std::string_view note);
};

}  // namespace engine
