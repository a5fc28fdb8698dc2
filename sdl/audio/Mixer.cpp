/*
 * Adds the playing clips into one signal and shapes the sum. Play appends a voice, while SetVolume
 * and Stop only set a new gain target; Mix then advances the voices, drops the ended ones and
 * applies the listener gain and the limiter. Callers hold ids instead of pointers, because erasing
 * a voice moves the later ones within the list.
 */
#include "sdl/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/platform/Log.h"

namespace sdl {

// Starts from the current level even in the middle of a glide, so a new target causes no jump.
// From 1 to 0.4 the step is -0.6 / 240 = -0.0025 a frame.
void Mixer::Gain::GlideTo(float level) {
  target = level;
  step = (target - current) / kRampFrames;
  remaining = current == target ? 0 : kRampFrames;
}

float Mixer::Gain::Next() {
  const float level = current;
  if (remaining > 0) {
    // The last step lands on the target itself, which summed steps would miss by rounding.
    current = --remaining == 0 ? target : current + step;
  }
  return level;
}

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {
  if (sampleRate <= 0) {
    engine::log::Error("mixer sample rate " + std::to_string(sampleRate) + " refused: it mixes at 48000");
  }
  // Play never grows the list past this, so the audio thread's erasures never meet a reallocation.
  voices_.reserve(kMaxVoices);
}

Mixer::VoiceId Mixer::Play(std::shared_ptr<const ClipPcm> clip, float volume, float pitch, bool loop) {
  if (!clip || clip->samples.empty() || clip->sampleRate <= 0) {
    engine::log::Error("mixer: a voice without samples refused");
    return kNoVoice;
  }
  if (!(std::isfinite(volume) && volume >= 0) || !(std::isfinite(pitch) && pitch > 0)) {
    engine::log::Error("mixer: voice refused: volume " + std::to_string(volume) + " and pitch " +
                       std::to_string(pitch) + " must be finite, the volume not negative, the pitch above 0");
    return kNoVoice;
  }
  if (voices_.size() >= kMaxVoices) {
    // Voices are appended and erasing keeps their order, so the first match is the oldest.
    const auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return !voice.loop; });
    if (oldest == voices_.end()) {
      engine::log::Error("mixer: voice refused: all " + std::to_string(kMaxVoices) + " voices loop");
      return kNoVoice;
    }
    voices_.erase(oldest);
  }
  Voice& voice = voices_.emplace_back();
  voice.id = nextId_++;
  // The clip samples to advance per output frame: a 24000 Hz clip at pitch 1 in a 48000 Hz mixer
  // steps by 0.5. It is worked out before the clip is moved away below.
  voice.step = static_cast<double>(pitch) * clip->sampleRate / sampleRate_;
  voice.clip = std::move(clip);
  voice.loop = loop;
  // A new voice starts at its full volume instead of gliding up, which would dull the clip's own
  // attack.
  voice.gain.current = voice.gain.target = volume;
  return voice.id;
}

// The pointer holds only until the next Play or Mix, which may shift the list.
Mixer::Voice* Mixer::Find(VoiceId id) {
  const auto found = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& voice) { return voice.id == id; });
  return found == voices_.end() ? nullptr : &*found;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::SetVolume(VoiceId id, float volume) {
  Voice* voice = Find(id);
  if (voice && !voice->stopping && std::isfinite(volume) && volume >= 0) voice->gain.GlideTo(volume);
}

// The voice stays in the list while it fades; MixVoice reports its end once the gain is 0. A
// second Stop does not restart the fade.
void Mixer::Stop(VoiceId id) {
  if (Voice* voice = Find(id); voice && !voice->stopping) {
    voice->stopping = true;
    voice->gain.GlideTo(0);
  }
}

bool Mixer::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && !voice->stopping;
}

void Mixer::SetListenerVolume(float volume) {
  if (!std::isnan(volume)) listener_.GlideTo(std::clamp(volume, 0.0f, 1.0f));
}

// A sum of 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95. The sign is put back at the end, so both
// halves of the wave bend alike.
float Mixer::Limit(float sample) {
  const float size = std::abs(sample);
  if (size <= kLimiterKnee) return sample;
  // Continues the straight line with the same slope at the knee and approaches 1 without passing it.
  const float bent = kLimiterKnee + (1 - kLimiterKnee) * std::tanh((size - kLimiterKnee) / (1 - kLimiterKnee));
  return std::copysign(bent, sample);
}

bool Mixer::MixVoice(Voice& voice, std::span<float> out, std::size_t frames, int channels) {
  const std::vector<float>& samples = voice.clip->samples;
  const double length = static_cast<double>(samples.size());
  for (std::size_t frame = 0; frame < frames; ++frame) {
    if (voice.position >= length) {
      if (!voice.loop) return false;
      // Keeps the overshoot, so a loop does not drift: in a clip of 100 samples, position 100.5
      // goes on at 0.5. It also covers a step longer than the whole clip.
      voice.position = std::fmod(voice.position, length);
    }
    const auto index = static_cast<std::size_t>(voice.position);
    const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
    // Past the last sample a loop blends into its first one and a one-shot into silence, which
    // avoids a click at the seam.
    const float next = index + 1 < samples.size() ? samples[index + 1] : (voice.loop ? samples[0] : 0.0f);
    const float sample = samples[index] + (next - samples[index]) * fraction;
    // Only the first channel of each frame is summed here; Mix copies it to the others after
    // limiting.
    out[frame * static_cast<std::size_t>(channels)] += sample * voice.gain.Next();
    voice.position += voice.step;
    // The exact comparison works because Gain::Next ends a glide on the target itself.
    if (voice.stopping && voice.gain.current == 0) return false;
  }
  // A one-shot that finishes with the last frame is dropped now, not a buffer later.
  return voice.loop || voice.position < length;
}

void Mixer::Mix(std::span<float> out, int channels) {
  std::fill(out.begin(), out.end(), 0.0f);
  if (channels < 1) return;
  const auto width = static_cast<std::size_t>(channels);
  const std::size_t frames = out.size() / width;
  for (Voice& voice : voices_) voice.ended = !MixVoice(voice, out, frames, channels);
  std::erase_if(voices_, [](const Voice& voice) { return voice.ended; });
  for (std::size_t frame = 0; frame < frames; ++frame) {
    // The listener gain moves once per frame, after the voices are summed, so they all share one
    // glide and the limiter sees the final level.
    const float sample = Limit(out[frame * width] * listener_.Next());
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(frame * width), width, sample);
  }
}

}  // namespace sdl
