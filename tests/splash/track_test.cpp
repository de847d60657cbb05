// The track's rules as plain functions: the no-reversal table and where the
// pad after a pad of each direction stands.
#include <gtest/gtest.h>

#include "splash/track.h"

namespace {

using namespace bg::track;

TEST(SplashTrack, NoDirectionFoldsStraightBack) {
  struct Case {
    int followed, drawn, used;
  };
  const Case cases[] = {
      {kForward, kForward, kForward}, {kForward, kBack, kForward}, {kForward, kRight, kRight}, {kForward, kLeft, kLeft},
      {kBack, kForward, kBack},       {kBack, kBack, kBack},       {kBack, kRight, kRight},    {kBack, kLeft, kLeft},
      // After "right" a drawn "left" turns "back", not "right".
      {kRight, kForward, kForward},   {kRight, kBack, kBack},      {kRight, kRight, kRight},   {kRight, kLeft, kBack},
      {kLeft, kForward, kForward},    {kLeft, kBack, kBack},       {kLeft, kRight, kLeft},     {kLeft, kLeft, kLeft},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withoutReversal(c.drawn, c.followed), c.used)
        << "after " << kNames[std::size_t(c.followed)] << " drawn " << kNames[std::size_t(c.drawn)];
}

TEST(SplashTrack, TheNextPadStandsWhereTheFollowedPadsNameSays) {
  const glm::vec3 from{1.0f, -1.0f, 2.0f};
  struct Case {
    int followed;
    glm::vec3 at;
  };
  const Case cases[] = {
      {kForward, {1.0f, -1.0f, 4.0f}},
      {kBack, {1.0f, -1.0f, 0.0f}},
      {kRight, {3.0f, -1.0f, 2.0f}},
      {kLeft, {-1.0f, -1.0f, 2.0f}},
  };
  for (const Case& c : cases) {
    const glm::vec3 at = nextPadPosition(from, c.followed, 2.0f);
    EXPECT_FLOAT_EQ(at.x, c.at.x) << kNames[std::size_t(c.followed)];
    EXPECT_FLOAT_EQ(at.y, c.at.y) << kNames[std::size_t(c.followed)];
    EXPECT_FLOAT_EQ(at.z, c.at.z) << kNames[std::size_t(c.followed)];
    // The ball hops from a pad towards the pad after it.
    const glm::vec3 hop = kRows[std::size_t(c.followed)].hop;
    EXPECT_GT(glm::dot(glm::vec2(hop.x, hop.z), glm::vec2(at.x - from.x, at.z - from.z)), 0.0f);
  }
}

TEST(SplashTrack, OnlyTheFourDirectionNamesAreDirections) {
  EXPECT_EQ(indexOf("forward"), kForward);
  EXPECT_EQ(indexOf("back"), kBack);
  EXPECT_EQ(indexOf("right"), kRight);
  EXPECT_EQ(indexOf("left"), kLeft);
  for (const char* other : {"", "Forward", "destroy", "splash", "forward(Clone)", "coin"}) EXPECT_EQ(indexOf(other), -1) << other;
}

}  // namespace
