// Particle systems, trails and the audio mixer: frame logic that runs headless.
#include <gtest/gtest.h>

#include "app/backends.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/world.h"

namespace bg {
namespace {

// A frame here advances 1/60 s, so the counts follow from the settings: the burst gives 30 at time
// 0 and a rate of 60 per second adds one in the first frame, hence 31. Once the one-second
// duration is over, only particles younger than 0.5 s remain, about 30.
TEST(Particles, BurstRateLifetimeAndCap) {
  Engine engine;
  auto& ps = engine.world().create("Sparks").addComponent<ParticleSystem>();
  ps.startLifetime = 0.5f;
  ps.duration = 1.0f;
  ps.bursts = {{0.0f, 30}};
  ps.rateOverTime = 60.0f;
  ps.play();
  engine.frame();
  EXPECT_EQ(ps.particles().size(), 31u);  // the burst and one of the rate's
  for (int i = 0; i < 60; ++i) engine.frame();
  EXPECT_FALSE(ps.isPlaying()) << "not looping: one second, then it stops";
  EXPECT_NEAR(double(ps.particles().size()), 30.0, 2.0) << "half a second of the rate still lives";
  // Forty frames are 0.67 s, longer than the 0.5 s lifetime, so the last particle emitted before
  // the stop has expired too.
  for (int i = 0; i < 40; ++i) engine.frame();
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.isAlive());

  // A direct emit works on a system that has stopped, and the cap cuts the request of 500 to 100
  // instead of refusing it.
  ps.maxParticles = 100;
  ps.emit(500);
  EXPECT_EQ(ps.particles().size(), 100u);
}

TEST(Particles, ParticlesMoveFadeAndShrinkOverTheirLife) {
  Engine engine;
  engine.setGravity3d({0, -10, 0});
  GameObject o = engine.world().create("Puff");
  o.setPosition({1, 2, 3});
  auto& ps = o.addComponent<ParticleSystem>();
  // With no start speed, gravity alone moves the particle, which keeps the expected height simple.
  ps.startSpeed = 0.0f;
  ps.startSize = 1.0f;
  ps.gravityModifier = 1.0f;
  ps.emit(1);
  for (int i = 0; i < 30; ++i) engine.frame();
  const Particle& p = ps.particles().front();
  // Thirty frames are 0.5 s, so the fall is 0.5 * 10 * 0.25 = 1.25 and y goes from 2 to 0.75. The
  // tolerance of 0.1 leaves room for stepwise integration, which lands about 0.04 away from the
  // exact formula.
  EXPECT_NEAR(p.position.y, 2.0f - 0.5f * 10.0f * 0.25f, 0.1f);
  EXPECT_NEAR(ps.sizeOf(p), 0.5f, 0.02f);
  EXPECT_NEAR(ps.colorOf(p).w, 0.5f, 0.02f);
}

TEST(Trail, DropsPointsAsItMovesAndForgetsOldOnes) {
  Engine engine;
  GameObject ball = engine.world().create("Ball");
  auto& trail = ball.addComponent<TrailRenderer>();
  // A quarter second is 15 frames, so the 10 points dropped in the first loop are still young
  // enough to be counted together.
  trail.time = 0.25f;
  for (int i = 0; i < 10; ++i) {
    ball.setPosition({float(i), 0, 0});
    engine.frame();
  }
  EXPECT_EQ(trail.points().size(), 10u);
  // Thirty frames are twice the trail's time, which outlives the points left by the movement.
  for (int i = 0; i < 30; ++i) engine.frame();  // standing still
  EXPECT_LE(trail.points().size(), 1u);
}

TEST(Audio, SourcesPlayForTheirClipsLengthAndStop) {
  Engine engine;
  installBackends(engine, {});
  auto& src = engine.world().create("Speaker").addComponent<AudioSource>();
  auto* audio = engine.subsystem<AudioSystem>();
  ASSERT_NE(audio, nullptr);
  // At 60 frames per second 0.7 s is 42 frames: the clip still plays after 30 and has ended after
  // 50.
  src.clip = sounds::fail();  // 0.7 s
  src.play();
  EXPECT_TRUE(src.isPlaying());
  // The one-shot takes a voice of its own beside the source's clip, so the mixer counts two.
  src.playOneShot(sounds::pop());
  EXPECT_EQ(audio->mixer().voiceCount(), 2);
  audio->setMuted(true);  // mute silences, time goes on
  for (int i = 0; i < 30; ++i) engine.frame();
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(audio->mixer().voiceCount(), 1) << "the one-shot ended";
  for (int i = 0; i < 20; ++i) engine.frame();
  EXPECT_FALSE(src.isPlaying());

  src.loop = true;
  src.play();
  // One second is longer than the 0.7 s clip, so still playing means it has wrapped around.
  for (int i = 0; i < 60; ++i) engine.frame();
  EXPECT_TRUE(src.isPlaying()) << "a loop plays on";
  src.gameObject().setActive(false);
  // No frame runs after the deactivation, so the stop has to happen inside setActive.
  EXPECT_FALSE(src.isPlaying()) << "a deactivated source stops";
}

TEST(Audio, MixerAddsVoicesAtTheirVolumesAndMuteSilences) {
  Engine engine;
  installBackends(engine, {});
  auto& src = engine.world().create("Speaker").addComponent<AudioSource>();
  AudioMixer& mixer = engine.subsystem<AudioSystem>()->mixer();
  src.volume = 0.5f;
  src.clip = sounds::coin();
  src.play();
  std::vector<float> out(512, 0.0f);
  mixer.mix(out.data(), 512, false);
  float peak = 0.0f;
  for (float s : out) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.05f);
  // Samples stay within 1.0, as the clip test below checks, so one voice at volume 0.5 cannot pass
  // 0.5.
  EXPECT_LE(peak, 0.5f);
  std::vector<float> silent(512, 0.0f);
  // The flag is set on a voice already playing and no frame runs before the next mix, so the mixer
  // has to see the change by itself.
  src.mute = true;
  mixer.mix(silent.data(), 512, false);
  for (float s : silent) ASSERT_EQ(s, 0.0f);
}

TEST(Audio, EverySynthesisedClipIsShortAndInRange) {
  for (const AudioClipPtr& c : {sounds::hop(), sounds::bounce(), sounds::pop(), sounds::coin(), sounds::click(),
                                sounds::fanfare(), sounds::fail(), sounds::whoosh()}) {
    EXPECT_GT(c->length(), 0.03f) << c->name;
    EXPECT_LT(c->length(), 1.5f) << c->name;
    float peak = 0.0f;
    for (float s : c->samples) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f) << c->name;
    EXPECT_LE(peak, 1.0f) << c->name;
  }
}

}  // namespace
}  // namespace bg
