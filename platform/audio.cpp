/*
 * Sources start and stop voices in the audio system's mixer, and once a frame endFrame() moves
 * those voices on, through the device if there is one and otherwise by counting samples. A voice
 * shares ownership of its clip but only refers to its source, so it is dropped at the next mix
 * once the source is gone. The built-in sounds are computed sample by sample on first use and kept
 * in function statics, so callers share one clip.
 */
#include "platform/audio.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "platform/world.h"

namespace bg {

// ---------------------------------------------------------------------------
// Sources

namespace {
// Null for a component that is not attached or an engine without an audio system; the callers then
// do nothing, and isPlaying() is false.
AudioMixer* mixerOf(const Component& c) {
  if (!c.attached()) return nullptr;
  auto* audio = c.engine().subsystem<AudioSystem>();
  return audio ? &audio->mixer() : nullptr;
}
}  // namespace

void AudioSource::play() {
  // `clip` and `loop` are taken over when the voice starts, so changing them later waits for the
  // next play(), while `volume` and `mute` are read at each mix.
  if (auto* m = mixerOf(*this); m && clip) m->play(*this, clip, loop, false, 1.0f);
}

// One-shots already started are left to ring out, also when the source is disabled.
void AudioSource::stop() {
  if (auto* m = mixerOf(*this)) m->stop(*this, false);
}

void AudioSource::playOneShot(const AudioClipPtr& c, float scale) {
  if (auto* m = mixerOf(*this); m && c) m->play(*this, c, false, true, scale);
}

bool AudioSource::isPlaying() const {
  auto* m = mixerOf(*this);
  return m && m->isPlaying(*this);
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

// ---------------------------------------------------------------------------
// Mixer

void AudioMixer::play(AudioSource& source, AudioClipPtr clip, bool loop, bool oneShot, float scale) {
  if (!oneShot) stop(source, false);
  voices_.push_back({Ref<AudioSource>(source), std::move(clip), 0, loop, oneShot, scale});
}

void AudioMixer::stop(const AudioSource& source, bool oneShotsToo) {
  std::erase_if(voices_, [&](const Voice& v) { return v.source.get() == &source && (oneShotsToo || !v.oneShot); });
}

bool AudioMixer::isPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.source.get() == &source && !v.oneShot; });
}

void AudioMixer::mix(float* out, int frames, bool muted) {
  for (Voice& v : voices_) {
    AudioSource* s = v.source.get();
    if (!s) continue;
    const auto& data = v.clip->samples;
    // A silent voice gets zero gain but still advances, so it is at the right place when unmuted.
    // A null `out` also forces zero gain, which keeps the loop from writing to it.
    float gain = (muted || s->mute || !out) ? 0.0f : s->volume * v.scale;
    for (int i = 0; i < frames && v.position < data.size(); ++i) {
      if (gain > 0.0f) out[i] += data[v.position] * gain;
      // A looping voice wraps before it can reach the end, so the clean-up below removes it only
      // when its source is gone.
      if (++v.position >= data.size() && v.loop) v.position = 0;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.source.get() || v.position >= v.clip->samples.size(); });
}

void AudioSystem::endFrame(Engine& engine) {
  if (paused_) return;
  // Unscaled time keeps sounds at their real pace when game time is slowed. A 20 ms frame is about
  // 882 samples; while paused, voices stay where they are.
  double seconds = engine.time().unscaledDeltaTime();
  if (device_) device_->pump(mixer_, seconds, muted_);
  else mixer_.advance(int(seconds * AudioClip::kRate));
}

// ---------------------------------------------------------------------------
// Synthesised clips: short shaped tones and noise, made once.

namespace sounds {
namespace {

using Wave = std::function<float(float t, float length)>;

AudioClipPtr make(const char* name, float seconds, const Wave& wave) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  auto n = std::size_t(seconds * AudioClip::kRate);
  clip->samples.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    float t = float(i) / AudioClip::kRate;
    // A few milliseconds of fade at both ends keep the clip free of clicks.
    float edge = std::min({1.0f, t / 0.004f, (seconds - t) / 0.008f});
    clip->samples[i] = std::clamp(wave(t, seconds) * edge, -1.0f, 1.0f);
  }
  return clip;
}

// The phase is in whole turns, not radians: 0.25 gives the peak, 1.
float tone(float phase) { return std::sin(glm::two_pi<float>() * phase); }
// Frequency sweep from f0 to f1 over `len`: the integrated phase.
float sweep(float t, float len, float f0, float f1) { return f0 * t + (f1 - f0) * t * t / (2.0f * len); }
float decay(float t, float rate) { return std::exp(-t * rate); }

}  // namespace

AudioClipPtr hop() {
  static const AudioClipPtr c = make("hop", 0.14f, [](float t, float l) {
    // sweep() supplies accumulated turns because frequency times t would overshoot for a moving
    // pitch: from 320 to 720 Hz it would end at 1120 Hz.
    return 0.5f * tone(sweep(t, l, 320, 720)) * decay(t, 18);
  });
  return c;
}

AudioClipPtr bounce() {
  static const AudioClipPtr c = make("bounce", 0.2f, [](float t, float l) {
    return 0.6f * tone(sweep(t, l, 220, 90)) * decay(t, 16) + 0.15f * tone(sweep(t, l, 440, 180)) * decay(t, 30);
  });
  return c;
}

AudioClipPtr pop() {
  static const AudioClipPtr c = make("pop", 0.09f, [](float t, float l) {
    return 0.55f * tone(sweep(t, l, 900, 300)) * decay(t, 40);
  });
  return c;
}

AudioClipPtr coin() {
  static const AudioClipPtr c = make("coin", 0.3f, [](float t, float) {
    float f = t < 0.07f ? 988.0f : 1319.0f;
    // The decay starts over at 0.07 s, so the second note gets an attack of its own.
    return 0.35f * (tone(f * t) + 0.3f * tone(2 * f * t)) * decay(t < 0.07f ? t : t - 0.07f, 9);
  });
  return c;
}

AudioClipPtr click() {
  static const AudioClipPtr c = make("click", 0.05f, [](float t, float) { return 0.4f * tone(1500 * t) * decay(t, 90); });
  return c;
}

AudioClipPtr fanfare() {
  static const AudioClipPtr c = make("fanfare", 0.9f, [](float t, float) {
    static const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    // Notes start every 0.15 s, and the cap lets the fourth ring from 0.45 s to the end. At t =
    // 0.5 the index is 3 and `local` is 0.05.
    int i = std::min(3, int(t / 0.15f));
    float local = t - float(i) * 0.15f;
    float f = notes[i];
    float env = i == 3 ? decay(local, 3.5f) : decay(local, 7);
    return 0.3f * (tone(f * t) + 0.5f * tone(2 * f * t) + 0.25f * tone(3 * f * t)) * env;
  });
  return c;
}

AudioClipPtr fail() {
  static const AudioClipPtr c = make("fail", 0.7f, [](float t, float l) {
    // The vibrato scales the accumulated phase rather than the frequency, so the wobble in pitch
    // widens as the phase grows.
    float vibrato = 1.0f + 0.02f * tone(6 * t);
    return 0.4f * (tone(sweep(t, l, 392, 196) * vibrato) + 0.3f * tone(sweep(t, l, 588, 294))) * decay(t, 3.5f);
  });
  return c;
}

AudioClipPtr whoosh() {
  static const AudioClipPtr c = [] {
    // The fixed seed makes the same noise on each run. The generator and `low` carry over from
    // sample to sample, so make() must call the wave in time order.
    std::minstd_rand rng(7);
    float low = 0.0f;
    return make("whoosh", 0.35f, [rng, low](float t, float l) mutable {
      float noise = float(rng()) / float(std::minstd_rand::max()) * 2.0f - 1.0f;
      // A low-pass filter whose coefficient rises from 0.05 to 0.35, so the noise brightens as it
      // goes.
      low += (noise - low) * (0.05f + 0.3f * t / l);
      return 0.8f * low * std::sin(glm::pi<float>() * t / l);
    });
  }();
  return c;
}

}  // namespace sounds

}  // namespace bg
