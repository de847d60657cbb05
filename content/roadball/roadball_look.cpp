/*
 * Makes the game's sounds and particle effects from numbers, with no asset files. The tune is
 * mixed additively from decaying notes, while the swallow is a single rising tone; each clip is
 * computed on its first request and shared afterwards. Effects are registered as builders whose
 * objects schedule their own removal.
 */
#include "content/roadball/roadball_look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/particles.h"
#include "platform/world.h"

namespace bg::roadball_look {

namespace {

constexpr float kRate = float(AudioClip::kRate);

// Adds to what is already in the buffer, so melody and bass can overlap; samples past its end are
// dropped. The 10 ms attack and the fade to zero avoid clicks. Start must not be negative.
void addNote(std::vector<float>& out, float start, float length, float hz, float volume) {
  const auto first = std::size_t(start * kRate);
  const auto count = std::size_t(length * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const float t = float(i) / kRate;
    const float u = float(i) / float(count);
    const float attack = std::min(1.0f, t / 0.01f);
    const float envelope = attack * (1.0f - u) * (1.0f - 0.5f * u);
    const double phase = 2.0 * std::numbers::pi * hz * t;
    const float s = float(std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase));
    out[first + i] += volume * envelope * s;
  }
}

void burst(World& w, GameObject root, int count, float speed, float size, float lifetime, Color color) {
  auto& p = root.addComponent<ParticleSystem>();
  p.bursts = {{0.0f, count}};
  p.duration = lifetime;
  p.playOnAwake = true;
  p.coneAngle = 180.0f;
  p.startSpeed = speed;
  p.startSize = size;
  p.startLifetime = lifetime;
  p.startColor = color;
  p.gravityModifier = 0.3f;
  p.endSizeFactor = 0.2f;
  (void)w;
}

}  // namespace

void registerEffects(Templates& templates) {
  templates.add(kCaughtEffect, [](World& w) {
    GameObject o = w.create("CaughtBurst");
    burst(w, o, 40, 4.0f, 0.35f, 1.2f, kBall);
    // Removal waits longer than the 1.2 s the particles live, so none is cut off.
    w.destroy(o, 2.0f);
    return o;
  });
  templates.add(kSwallowEffect, [](World& w) {
    GameObject o = w.create("SwallowPuff");
    burst(w, o, 12, 1.6f, 0.18f, 0.5f, kWhite);
    w.destroy(o, 1.0f);
    return o;
  });
}

AudioClipPtr music() {
  static const AudioClipPtr clip = [] {
    // Eight bars of a bouncy tune over a walking bass, 120 beats a minute.
    constexpr float beat = 0.5f;
    constexpr float melody[] = {523, 659, 784, 659, 587, 698, 880, 698, 523, 659, 784, 1047, 988, 784, 659, 587};
    constexpr float bass[] = {131, 196, 147, 220, 131, 196, 165, 147};
    auto c = std::make_shared<AudioClip>();
    c->name = "roadball music";
    // 32 beats of 0.5 s make 16 s: the 16 melody notes and 8 two-beat bass notes each play twice,
    // and the last notes have faded out where the loop restarts.
    c->samples.assign(std::size_t(16 * 2 * beat * kRate), 0.0f);
    for (int i = 0; i < 32; ++i) addNote(c->samples, float(i) * beat, beat * 0.9f, melody[i % 16], 0.12f);
    for (int i = 0; i < 16; ++i) addNote(c->samples, float(i) * 2.0f * beat, 2.0f * beat, bass[i % 8], 0.16f);
    for (float& s : c->samples) s = std::clamp(s, -1.0f, 1.0f);
    return AudioClipPtr(c);
  }();
  return clip;
}

AudioClipPtr swallow() {
  static const AudioClipPtr clip = [] {
    auto c = std::make_shared<AudioClip>();
    c->name = "swallow";
    c->samples.assign(std::size_t(0.12f * kRate), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < c->samples.size(); ++i) {
      const float u = float(i) / float(c->samples.size());
      // The pitch climbs from 300 towards 800 Hz. Summing a phase step per sample keeps the wave
      // continuous while the frequency changes.
      phase += 2.0 * std::numbers::pi * (300.0 + 500.0 * u) / kRate;
      c->samples[i] = 0.4f * (1.0f - u) * (1.0f - u) * float(std::sin(phase));
    }
    return AudioClipPtr(c);
  }();
  return clip;
}

}  // namespace bg::roadball_look
