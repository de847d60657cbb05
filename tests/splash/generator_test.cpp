// The track generator in the real scene: its difficulty steps, and that every
// pad it lays can be landed on from the pad before it.
#include <cmath>
#include <vector>

#include "content/splash/splash_look.h"
#include "splash/track.h"
#include "splash_fixture.h"

namespace splash_test {
namespace {

struct NewPad {
  glm::vec3 position;
  float scale;
  int direction;
  float minRan, maxRan;  // the spacing range it was drawn from
  int shrinkSteps;
  int colour;
  bool stepped;  // a difficulty step came with this pad
};

class SplashGenerator : public SplashGame {
 protected:
  // Starts a game with the ball held in the air, then lands it on each next
  // fresh pad in turn, one frame apart, and records every pad laid.
  std::vector<NewPad> generate(std::uint64_t seed, int count) {
    engine.random().reseed(seed);
    load();
    start();
    body().setUseGravity(false);
    std::vector<NewPad> pads;
    for (int i = 0; i < count; ++i) {
      GameObject next;
      for (GameObject pad : player().spawnedObje)
        if (pad && pad.compareTag("splash")) {
          next = pad;
          break;
        }
      if (!next) break;
      const std::size_t before = player().spawnedObje.size();
      landOn(next);
      run(1);
      EXPECT_EQ(player().spawnedObje.size(), before + 1) << "landing " << i;
      const playerScript& p = player();
      GameObject laid = p.spawnedObje.back();
      pads.push_back({laid.position(), laid.localScale().x, track::indexOf(laid.name()), p.minRan, p.maxRan,
                      p.shrinkSteps, p.ColorRandom, p.spawnScaleInt == 0});
    }
    return pads;
  }
};

TEST_F(SplashGenerator, PadsShrinkInStepsEveryFiveToEightThenSixToEightNewPadsDownToAFloor) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    const std::vector<NewPad> pads = generate(seed, 160);
    ASSERT_EQ(pads.size(), 160u);
    std::vector<int> steps;  // the 1-based count of the new pad that came with each shrink
    float scale = 0.7f;
    for (std::size_t i = 0; i < pads.size(); ++i) {
      if (pads[i].scale < scale - 1e-4f) {
        EXPECT_NEAR(pads[i].scale, scale - 0.05f, 1e-4f);
        steps.push_back(int(i) + 1);
        scale = pads[i].scale;
      } else {
        EXPECT_NEAR(pads[i].scale, scale, 1e-4f);
      }
      EXPECT_NEAR(pads[i].minRan, 1.7f - 0.1f * float(pads[i].shrinkSteps), 1e-4f);
      EXPECT_NEAR(pads[i].maxRan, 2.3f - 0.1f * float(pads[i].shrinkSteps), 1e-4f);
    }
    ASSERT_EQ(steps.size(), std::size_t(track::kMaxShrinkSteps)) << "seed " << seed;
    EXPECT_GE(steps[0], 5);
    EXPECT_LE(steps[0], 8);
    for (std::size_t i = 1; i < steps.size(); ++i) {
      EXPECT_GE(steps[i] - steps[i - 1], 6) << "seed " << seed;
      EXPECT_LE(steps[i] - steps[i - 1], 8) << "seed " << seed;
    }
    EXPECT_NEAR(pads.back().scale, 0.3f, 1e-4f);
  }
}

TEST_F(SplashGenerator, TheSplashColourChangesOnlyAtADifficultyStep) {
  const std::vector<NewPad> pads = generate(9, 120);
  EXPECT_EQ(pads.front().colour, 0);
  int lastColour = 0, changes = 0;
  for (const NewPad& p : pads) {
    if (!p.stepped) {
      EXPECT_EQ(p.colour, lastColour);
    }
    changes += p.colour != lastColour;
    lastColour = p.colour;
  }
  EXPECT_GT(changes, 3);
}

// A hop leaves a pad at 3.5 units a second with 12 up; a tap drops the ball
// at any moment of it, so it can come down anywhere from its own pad's edge
// to the end of a whole hop. Every pad must lie within that reach under the
// default gravity and under the heavier one the maze leaves, must not touch
// the pad before it, and must stand clear of the pads still waiting.
TEST_F(SplashGenerator, EveryPadLiesAlongTheHopOfThePadBeforeItAndWithinReach) {
  using splash_look::kPadRadius;
  const float wholeHop = 3.5f * 2.0f * 12.0f / 30.0f;  // under (0, -30, 0); 8.6 under the default
  for (std::uint64_t seed : {11u, 12u, 13u, 14u, 15u}) {
    std::vector<NewPad> pads = generate(seed, 200);
    ASSERT_EQ(pads.size(), 200u);
    for (std::size_t i = 1; i < pads.size(); ++i) {
      const NewPad& from = pads[i - 1];
      const NewPad& to = pads[i];
      ASSERT_GE(to.direction, 0);
      const glm::vec2 step{to.position.x - from.position.x, to.position.z - from.position.z};
      const glm::vec2 along = track::kRows[std::size_t(from.direction)].next;
      const float distance = glm::length(step);
      EXPECT_NEAR(glm::dot(step, along), distance, 1e-3f) << "pad " << i << " seed " << seed;
      EXPECT_GE(distance, to.minRan - 1e-4f);
      EXPECT_LE(distance, to.maxRan + 1e-4f);
      EXPECT_FLOAT_EQ(to.position.y, track::kPadY);
      const float rFrom = from.scale * kPadRadius, rTo = to.scale * kPadRadius;
      EXPECT_GE(rTo, 0.3f - 1e-4f);
      EXPECT_GT(distance - rFrom - rTo, 0.25f) << "pads " << i - 1 << " and " << i << " touch, seed " << seed;
      EXPECT_LT(distance - rTo, wholeHop) << "pad " << i << " out of reach, seed " << seed;
      EXPECT_NE(to.direction, from.direction ^ 1) << "the track folds straight back at pad " << i;
      // Clear of the two pads before the followed one (still there, or sinking).
      for (std::size_t back = 2; back <= 3 && back <= i; ++back) {
        const NewPad& other = pads[i - back];
        const float apart = glm::length(glm::vec2(to.position.x - other.position.x, to.position.z - other.position.z));
        EXPECT_GT(apart, rTo + other.scale * kPadRadius) << "pad " << i << " lies on pad " << i - back;
      }
    }
  }
}

}  // namespace
}  // namespace splash_test
