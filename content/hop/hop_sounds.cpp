/*
 * Builds short audio clips from lists of tones and hands them out as shared pointers. Each public
 * function keeps its clip in a function-local static, so the first call does the synthesis in
 * make() and later calls return that same clip. make() adds its tones into one sample buffer,
 * which lets them overlap, and clamps the sum at the end.
 */
#include "content/hop/hop_sounds.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace bg::hop_sounds {

namespace {

constexpr float kRate = float(AudioClip::kRate);

// One tone: its pitch glides from `from` to `to` Hz; it rises in 5 ms and
// decays to silence; `square` mixes in odd harmonics for a harder sound.
struct Tone {
  float start = 0.0f;  // seconds into the clip
  float length = 0.1f;
  float from = 440.0f;
  float to = 440.0f;
  float volume = 0.5f;
  float square = 0.0f;
};

AudioClipPtr make(const char* name, std::vector<Tone> tones, float noise = 0.0f) {
  float end = 0.0f;
  for (const Tone& t : tones) end = std::max(end, t.start + t.length);
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // Sized to the latest tone end, not the sum of lengths: inCircle's tones end at 0.18 s and 0.37
  // s, so it lasts 0.37 s. It starts at zero because the tones are added in.
  clip->samples.assign(std::size_t(end * kRate) + 1, 0.0f);
  // The fixed seed gives a clip the same noise on every run.
  std::uint32_t seed = 12345;
  for (const Tone& t : tones) {
    double phase = 0.0;
    const auto first = std::size_t(t.start * kRate);
    const auto count = std::size_t(t.length * kRate);
    for (std::size_t i = 0; i < count && first + i < clip->samples.size(); ++i) {
      const float u = float(i) / float(count);
      const float freq = t.from + (t.to - t.from) * u;
      // The phase is summed sample by sample because the pitch moves; multiplying the current
      // pitch by the elapsed time would overshoot the glide.
      phase += 2.0 * std::numbers::pi * freq / kRate;
      const float attack = std::min(1.0f, float(i) / (0.005f * kRate));
      // The fall is squared: halfway through, u = 0.5 leaves a quarter of the volume.
      const float envelope = attack * (1.0f - u) * (1.0f - u);
      float s = float(std::sin(phase));
      s += t.square * float(std::sin(3.0 * phase) / 3.0 + std::sin(5.0 * phase) / 5.0);
      if (noise > 0.0f) {
        seed = seed * 1664525u + 1013904223u;
        s += noise * (float(seed >> 8) / float(1u << 24) * 2.0f - 1.0f);
      }
      clip->samples[first + i] += t.volume * envelope * s;
    }
  }
  for (float& s : clip->samples) s = std::clamp(s, -1.0f, 1.0f);
  return clip;
}

}  // namespace

AudioClipPtr hop() {
  static const AudioClipPtr clip = make("hop", {{0.0f, 0.11f, 420.0f, 820.0f, 0.45f, 0.2f}});
  return clip;
}

AudioClipPtr inCircle() {
  static const AudioClipPtr clip =
      make("inCircle", {{0.0f, 0.18f, 988.0f, 988.0f, 0.35f}, {0.07f, 0.3f, 1319.0f, 1319.0f, 0.35f}});
  return clip;
}

AudioClipPtr acorn() {
  static const AudioClipPtr clip =
      make("acorn", {{0.0f, 0.08f, 1568.0f, 1568.0f, 0.3f, 0.3f}, {0.08f, 0.14f, 2093.0f, 2093.0f, 0.3f, 0.3f}});
  return clip;
}

AudioClipPtr bounce() {
  static const AudioClipPtr clip = make("bounce", {{0.0f, 0.09f, 260.0f, 140.0f, 0.55f}}, 0.08f);
  return clip;
}

AudioClipPtr gameOver() {
  static const AudioClipPtr clip =
      make("gameOver", {{0.0f, 0.45f, 330.0f, 110.0f, 0.45f, 0.6f}, {0.0f, 0.2f, 200.0f, 60.0f, 0.3f}}, 0.12f);
  return clip;
}

AudioClipPtr newRecord() {
  // Each later note starts 0.04 s before the previous one ends, so the notes overlap slightly.
  static const AudioClipPtr clip = make("newRecord", {{0.0f, 0.14f, 523.0f, 523.0f, 0.3f, 0.2f},
                                                      {0.1f, 0.14f, 659.0f, 659.0f, 0.3f, 0.2f},
                                                      {0.2f, 0.14f, 784.0f, 784.0f, 0.3f, 0.2f},
                                                      {0.3f, 0.4f, 1047.0f, 1047.0f, 0.35f, 0.2f}});
  return clip;
}

}  // namespace bg::hop_sounds
