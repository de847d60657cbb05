// The size levels, what swallowing gives, the ball's growth and the texts.
#include <gtest/gtest.h>

#include "roadball/rules.h"

namespace roadball_test {
namespace {

using namespace bg::roadball;

TEST(RoadBallRules, LevelsRiseOnlyAboveTheirThresholds) {
  struct Case {
    float distance;
    SizeLevels want;
  };
  // The flags stand for levels 2 to 6 in order. A threshold itself is not enough: 10 still gives
  // only level 2, and 10.01 gives level 3 as well.
  const Case cases[] = {
      {0.0f, {}},
      {5.0f, {}},  // exactly 5 is not yet level 2
      {5.5f, {true, false, false, false, false}},
      {10.0f, {true, false, false, false, false}},
      {10.01f, {true, true, false, false, false}},
      {15.5f, {true, true, true, false, false}},
      {20.5f, {true, true, true, true, false}},
      {500.0f, {true, true, true, true, false}},  // level 6 is never given by the distance
  };
  for (const Case& c : cases) {
    // Starts fresh for each case, since raiseLevels only adds levels and would carry them over.
    SizeLevels l;
    raiseLevels(l, c.distance);
    EXPECT_EQ(l.level2, c.want.level2) << c.distance;
    EXPECT_EQ(l.level3, c.want.level3) << c.distance;
    EXPECT_EQ(l.level4, c.want.level4) << c.distance;
    EXPECT_EQ(l.level5, c.want.level5) << c.distance;
    EXPECT_FALSE(l.level6) << c.distance;
  }
}

TEST(RoadBallRules, LevelsAreNeverLowered) {
  SizeLevels l;
  raiseLevels(l, 16.0f);
  // A distance of 0 earns no level, but the ones already reached stay.
  raiseLevels(l, 0.0f);
  EXPECT_TRUE(l.level4);
}

TEST(RoadBallRules, SwallowGainFollowsTheTableAndTheLevels) {
  SizeLevels none;
  SizeLevels two;
  two.level2 = true;
  SizeLevels all{true, true, true, true, true};
  struct Case {
    const char* name;
    const SizeLevels* levels;
    float gain;
  };
  // Each mark in the name adds its own gain if its level is reached; level 1 needs no flag. With
  // level 2 reached, the name with two marks gives 0.5 + 1.0 = 1.5, without it only 0.5. Names
  // without a mark give nothing, even with all levels reached.
  const Case cases[] = {
      {"Cone_Level1", &none, 0.5f},
      {"Bench_Level2", &none, 0.0f},
      {"Bench_Level2", &two, 1.0f},
      {"Level1 and Level2", &two, 1.5f},  // two marks count twice
      {"Level1 and Level2", &none, 0.5f},
      {"Car3_Level3", &all, 1.5f},
      {"Tree_Level4", &all, 2.0f},
      {"Shed_Level5", &all, 3.0f},
      {"Tower_Level6", &all, 3.5f},
      {"House123", &all, 0.0f},
      {"Enemy1", &all, 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(swallowGain(c.name, *c.levels), c.gain) << c.name;
}

TEST(RoadBallRules, SizeLevelOfANameIsItsLowestMark) {
  EXPECT_EQ(sizeLevelOf("Bus7_Level5"), 5);
  // The lowest mark counts, not the first one in the name.
  EXPECT_EQ(sizeLevelOf("Level2 Level1"), 1);
  EXPECT_EQ(sizeLevelOf("House"), 0);
}

// The scale is 1 + distance / 5, so 20 metres give 5. The collider's radius is 0.2 times the
// scale: 0.2 * 1.1 = 0.22.
TEST(RoadBallRules, TheBallGrowsAFifthPerMetre) {
  EXPECT_FLOAT_EQ(ballScale(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(ballScale(0.5f), 1.1f);
  EXPECT_FLOAT_EQ(colliderRadius(ballScale(0.5f)), 0.22f);
  EXPECT_FLOAT_EQ(ballScale(20.0f), 5.0f);
}

TEST(RoadBallRules, RoundingTakesHalvesToTheEvenNeighbour) {
  // Only exact halves go to the even side: 2.5 falls to 2 while 3.5 and 59.5 rise to 4 and 60. The
  // usual std::round would turn 2.5 into 3.
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {1.4f, 1}, {1.6f, 2}, {-0.01f, 0}, {59.5f, 60}};
  for (auto [value, want] : cases) EXPECT_EQ(roundHalfEven(value), want) << value;
}

TEST(RoadBallRules, TextsShowTheLiteralUnits) {
  // The countdown is rounded, not cut off, so it still shows 60 just after the start.
  EXPECT_EQ(countdownText(59.98f), "时间：60s");
  // The last frame can overshoot zero; the text then shows a plain 0 without a minus sign.
  EXPECT_EQ(countdownText(-0.01f), "时间：0s");
  // The running distance keeps two decimals, while the best one is a whole number.
  EXPECT_EQ(distanceText(0.0f), "0.00米");
  EXPECT_EQ(distanceText(6.5f), "6.50米");
  EXPECT_EQ(bestText(0), "0米");
}

TEST(RoadBallRules, TextsInEnglishWhenThePlayerChoseIt) {
  const bg::texts::Language en = bg::texts::Language::English;
  EXPECT_EQ(countdownText(59.98f, en), "Time: 60s");
  EXPECT_EQ(distanceText(6.5f, en), "6.50 m");
  EXPECT_EQ(bestText(12, en), "12 m");
  // Chinese given by name reads the same as leaving the language out.
  EXPECT_EQ(countdownText(59.98f, bg::texts::Language::Chinese), "时间：60s");
}

}  // namespace
}  // namespace roadball_test
