// The arithmetic of the maze: the angle clamp that holds the board, the pages
// of the level select and the level scenes' names.
#include <gtest/gtest.h>

#include "maze/maze_rules.h"

namespace {

using namespace bg::maze;

TEST(AngleClamp, HoldsEulerAnglesWithinTheTiltTheShortWayRound) {
  struct Case {
    float angle, min, max, want;
  } cases[] = {
      {0.0f, -25.0f, 25.0f, 0.0f},
      {10.0f, -25.0f, 25.0f, 10.0f},
      {350.0f, -25.0f, 25.0f, -10.0f},   // reported in [0, 360): a small tilt the other way
      {200.0f, -25.0f, 25.0f, -25.0f},   // nearer to -25 the short way round
      {160.0f, -25.0f, 25.0f, 25.0f},
      {30.0f, -25.0f, 25.0f, 25.0f},
      {330.0f, -25.0f, 25.0f, -25.0f},
      {180.0f, -25.0f, 25.0f, 25.0f},    // as near to both: the upper bound
      {340.0f, -10.0f, 10.0f, -10.0f},
      {5.0f, 10.0f, 40.0f, 10.0f},       // both bounds above 0
      {370.0f, 10.0f, 40.0f, 10.0f},
      {20.0f, 10.0f, 40.0f, 20.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(clampAngle(c.angle, c.min, c.max), c.want) << c.angle << " in [" << c.min << ", " << c.max << "]";
}

TEST(Pages, TenLevelsAPageFivePagesRound) {
  struct Case {
    int buildIndex;
    std::optional<int> page;
  } cases[] = {{1, {}}, {2, 1}, {11, 1}, {12, 2}, {31, 3}, {24, 3}, {41, 4}, {42, 5}, {51, 5}, {52, {}}, {0, {}}};
  for (const Case& c : cases) EXPECT_EQ(pageOfBuildIndex(c.buildIndex), c.page) << "build index " << c.buildIndex;
  EXPECT_EQ(kPageCount, 5);
  EXPECT_EQ(nextPage(1), 2);
  EXPECT_EQ(nextPage(5), 1);
  EXPECT_EQ(previousPage(1), 5);
  EXPECT_EQ(previousPage(3), 2);
  EXPECT_FLOAT_EQ(pageSlideTarget(1), 0.0f);
  EXPECT_FLOAT_EQ(pageSlideTarget(2), -2000.0f);
  EXPECT_FLOAT_EQ(pageSlideTarget(5), -8000.0f);
}

TEST(LevelNames, OnlyTheFiftyLevelNumbersNameLevels) {
  EXPECT_EQ(levelOfScene("1"), 1);
  EXPECT_EQ(levelOfScene("50"), 50);
  for (const char* name : {"0", "51", "07", "-1", "", "MainMenu1", "1a", " 1"})
    EXPECT_FALSE(levelOfScene(name)) << '"' << name << '"';
}

}  // namespace
