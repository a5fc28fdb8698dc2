#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "sdl/audio/ClipPcm.h"

namespace sdl {

// Sums the sounds that play into an output buffer: any number of voices on top of each other up
// to kMaxVoices, each a clip resampled by its pitch (2 plays twice as fast, an octave up) at its
// volume, all of them scaled by the listener volume and kept within -1..1 by a soft limiter that
// leaves sums up to kLimiterKnee untouched. A looping voice plays until it is stopped.
//
// Pure code: it owns no device and is not thread-safe; AudioDevice calls Mix from its audio thread
// while it holds the device lock, and takes the same lock for changes from the frame thread.
class Mixer {
 public:
  using VoiceId = std::uint64_t;
  static constexpr VoiceId kNoVoice = 0;
  static constexpr std::size_t kMaxVoices = 32;
  // Volume changes and stops glide over this many output frames, since a step in level clicks.
  static constexpr int kRampFrames = 240;
  // Sums up to this level pass unchanged; above it the limiter bends them towards 1.
  static constexpr float kLimiterKnee = 0.8f;

  // `sampleRate`: the output's frames per second; clips at other rates are resampled to it.
  explicit Mixer(int sampleRate);

  int sampleRate() const { return sampleRate_; }

  // Starts `clip` from its beginning. With every voice taken, the oldest voice that does not loop
  // makes room. Refused, with a log line and kNoVoice, for a missing or empty clip, a volume that
  // is negative or not finite, a pitch that is not positive and finite, or when every voice loops.
  VoiceId Play(std::shared_ptr<const ClipPcm> clip, float volume, float pitch, bool loop);
  // Glides the voice to `volume` (negative or not finite: ignored). An ended voice is ignored.
  void SetVolume(VoiceId voice, float volume);
  // Fades the voice out within kRampFrames and ends it. An ended voice is ignored.
  void Stop(VoiceId voice);
  // Playing and not stopped.
  bool IsPlaying(VoiceId voice) const;
  // The voices still sounding, fading ones included.
  std::size_t voiceCount() const { return voices_.size(); }

  float listenerVolume() const { return listener_.target; }
  // Glides every voice's level to `volume`, clamped into 0..1 (not a number: ignored).
  void SetListenerVolume(float volume);

  // Writes the next out.size() / channels frames, interleaved, the same signal in every channel,
  // and advances every voice by them. Samples past the last whole frame are zeroed; with fewer
  // than one channel nothing is written.
  void Mix(std::span<float> out, int channels);

 private:
  // A level that moves to its target in a straight line over kRampFrames frames.
  struct Gain {
    float current = 1;
    float target = 1;
    float step = 0;
    int remaining = 0;

    void GlideTo(float level);
    float Next();
  };

  struct Voice {
    VoiceId id = kNoVoice;
    std::shared_ptr<const ClipPcm> clip;
    double position = 0;
    double step = 1;
    bool loop = false;
    bool stopping = false;
    bool ended = false;
    Gain gain;
  };

  // Adds the voice's next `frames` frames into every channels-th sample of `out`; false once the
  // voice has ended.
  bool MixVoice(Voice& voice, std::span<float> out, std::size_t frames, int channels);
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  static float Limit(float sample);

  int sampleRate_;
  VoiceId nextId_ = 1;
  std::vector<Voice> voices_;
  Gain listener_;
};

}  // namespace sdl
