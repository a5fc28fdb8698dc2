/*
 * Renders a described sound into mono samples by adding its layers on top of each other.
 * Synthesize sizes a silent buffer and turns each layer, or each of its notes, into a Segment;
 * Render runs the wave, the low-pass and the envelope over that stretch and adds the result to the
 * buffer. The notes of a layer share one noise generator, so their noise differs from note to
 * note.
 */
#include "sdl/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>

namespace sdl {
namespace {

using Description = engine::SoundDescription;

// One sounding of a layer: the whole layer, or one of its notes.
struct Segment {
  double start = 0;
  double length = 0;
  double frequency = 0;
  double frequencyEnd = 0;
  double volume = 1;
};

// Rises in a straight line over the attack, then falls exponentially, or holds at 1 without a
// decay. With attack 0.1 and decay 0.5, the level is 0.5 at t = 0.05 and exp(-1), about 0.37, at t
// = 0.6.
double Envelope(const Description::Layer& layer, double t, double length) {
  double level = 1;
  if (t < layer.attack) {
    level = t / layer.attack;
  } else if (layer.decay > 0) {
    level = std::exp(-(t - layer.attack) / layer.decay);
  }
  const double remaining = length - t;
  // The release scales the level reached so far, so a segment that ends during its attack still
  // fades out.
  if (remaining < layer.release) level *= std::max(remaining, 0.0) / layer.release;
  return level;
}

double WaveAt(Description::Wave wave, double phase, std::minstd_rand& noise) {
  switch (wave) {
    case Description::Wave::Sine:
      return std::sin(2 * std::numbers::pi * phase);
    case Description::Wave::Square:
      return phase < 0.5 ? 1 : -1;
    case Description::Wave::Triangle:
      // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, and back down.
      return 1 - 4 * std::abs(phase - 0.5);
    case Description::Wave::Saw:
      return 2 * phase - 1;
    case Description::Wave::Noise:
      break;
  }
  const double unit = static_cast<double>(noise() - std::minstd_rand::min()) /
                      static_cast<double>(std::minstd_rand::max() - std::minstd_rand::min());
  return 2 * unit - 1;
}

void Render(const Description::Layer& layer, const Segment& segment, int sampleRate, std::minstd_rand& noise,
            std::vector<float>& out) {
  const auto first = static_cast<std::size_t>(std::lround(segment.start * sampleRate));
  const auto count = static_cast<std::size_t>(std::lround(segment.length * sampleRate));
  // A count of 0 must leave here, since the glide below divides by it.
  if (first >= out.size() || count == 0) return;
  const std::size_t end = std::min(out.size(), first + count);
  // A one-pole low-pass: each output moves this fraction of the way to the input.
  const double smoothing = layer.lowpass > 0 ? 1 - std::exp(-2 * std::numbers::pi * layer.lowpass / sampleRate) : 1;
  // The glide is exponential, so that it moves by equal musical steps over its length.
  const double glide = std::pow(segment.frequencyEnd / segment.frequency, 1.0 / static_cast<double>(count));
  // From 440 to 880 Hz the pitch is about 622 Hz halfway. The glide is spread over the full count,
  // so a segment cut off by the buffer's end still moves at its own pace.
  double frequency = segment.frequency;
  double phase = 0;
  double filtered = 0;
  for (std::size_t i = first; i < end; ++i) {
    const double t = static_cast<double>(i - first) / sampleRate;
    filtered += smoothing * (WaveAt(layer.wave, phase, noise) - filtered);
    out[i] += static_cast<float>(layer.volume * segment.volume * Envelope(layer, t, segment.length) * filtered);
    phase += frequency / sampleRate;
    // WaveAt expects a phase within 0..1; the square, triangle and saw shapes are wrong outside
    // it.
    phase -= std::floor(phase);
    frequency *= glide;
  }
}

}  // namespace

ClipPcm ClipSynth::Synthesize(const Description& description, int sampleRate) {
  ClipPcm clip;
  clip.sampleRate = sampleRate;
  if (sampleRate <= 0) return clip;
  clip.samples.assign(static_cast<std::size_t>(std::lround(description.length * sampleRate)), 0.0f);
  for (std::size_t index = 0; index < description.layers.size(); ++index) {
    const Description::Layer& layer = description.layers[index];
    // This generator treats a seed of 0 as 1, so counting from 1 keeps the first two layers from
    // sharing their noise.
    std::minstd_rand noise(static_cast<std::minstd_rand::result_type>(index + 1));
    // Noise has no frequency; 1 Hz keeps the glide arithmetic finite.
    const double frequency = layer.frequency > 0 ? layer.frequency : 1;
    const double frequencyEnd = layer.frequencyEnd > 0 ? layer.frequencyEnd : frequency;
    if (layer.notes.empty()) {
      // Without a length of its own the layer lasts to the end of the sound; one that starts after
      // the end gets 0 and adds nothing.
      const double length = layer.length.value_or(std::max(0.0f, description.length - layer.start));
      Render(layer, {layer.start, length, frequency, frequencyEnd, 1}, sampleRate, noise, clip.samples);
      continue;
    }
    for (const Description::Note& note : layer.notes) {
      const double pitch = note.frequency > 0 ? note.frequency : 1;
      Render(layer, {layer.start + note.at, note.length, pitch, pitch, note.volume}, sampleRate, noise, clip.samples);
    }
  }
  return clip;
}

}  // namespace sdl
