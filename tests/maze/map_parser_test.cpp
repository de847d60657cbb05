// The map parser: what a map holds, and a clear error with the line and column
// of the first fault in a bad one.
#include <gtest/gtest.h>

#include <string>

#include "maze/level_map.h"
#include "maze/level_solver.h"

namespace {

using namespace bg::maze;

TEST(MapParser, ReadsTheKeysTheCellsAndTheLifts) {
  ParseResult r = parseLevelMap(
      "; a comment\n"
      "title: Ferry\r\n"
      "title.zh: 渡船\n"
      "tilt: 12.5\n"
      "grid:\n"
      "#########\n"
      "#S.L==.G#\n"
      "; comments may sit in the grid too\n"
      "#*?~P...#\n"
      "#########\n");
  ASSERT_TRUE(r.map) << r.error->text();
  const LevelMap& m = *r.map;
  EXPECT_EQ(m.title, "Ferry");
  EXPECT_EQ(m.titleZh, "渡船");
  EXPECT_FLOAT_EQ(m.tilt, 12.5f);
  EXPECT_EQ(m.rows, 4);
  EXPECT_EQ(m.cols, 9);
  EXPECT_EQ(m.start, (CellPos{1, 1}));
  EXPECT_EQ(m.goal, (CellPos{1, 7}));
  ASSERT_EQ(m.lifts.size(), 1u);
  EXPECT_EQ(m.lifts[0].from, (CellPos{1, 3}));
  EXPECT_EQ(m.lifts[0].to, (CellPos{1, 5}));
  EXPECT_EQ(m.lifts[0].exit, (CellPos{1, 6}));
  EXPECT_TRUE(m.floorAt({2, 1}));   // a diamond lies on floor
  EXPECT_FALSE(m.floorAt({2, 3}));  // a hole
  EXPECT_TRUE(m.solidAt({2, 4}));   // a post
}

TEST(MapParser, ABadMapSaysWhereAndWhat) {
  struct Case {
    const char* text;
    int line, column;
    const char* says;
  } cases[] = {
      {"title: A\nspeed: 3\ngrid:\n###\n#SG\n###\n", 2, 1, "unknown key \"speed\""},
      {"title A\ngrid:\n###\n#SG\n###\n", 1, 1, "key: value"},
      {"tilt: steep\ngrid:\n###\n#SG\n###\n", 1, 7, "not a number"},
      {"tilt:  40\ngrid:\n###\n#SG\n###\n", 1, 8, "outside 5 to 25"},
      {"title: A\n", 1, 1, "no \"grid:\" line"},
      {"grid:\n#####\n#SxG#\n#####\n", 3, 3, "unknown cell 'x'"},
      {"grid:\n#####\n#SG#\n#####\n", 3, 5, "row is 4 cells wide, the first row 5"},
      {"grid:\n#####\n#S.S#\n#G..#\n", 3, 4, "a second start"},
      {"grid:\n#####\n#S.G#\n#G..#\n", 4, 2, "a second goal"},
      {"grid:\n#####\n#..G#\n#####\n", 2, 1, "no start"},
      {"grid:\n#####\n#S.G#\n\n#####\n", 4, 1, "blank line inside the grid"},
      {"grid:\n#####\n#SG.#\n", 3, 1, "at least 3 rows"},
      {"grid:\n######\n#SL.G#\n######\n", 3, 3, "a lift without a lane"},
      {"grid:\n######\n#SL=##\n##G###\n", 3, 3, "does not end at floor"},
      {"grid:\n######\n#S.=G#\n######\n", 3, 4, "a lane '=' that no lift runs on"},
  };
  for (const Case& c : cases) {
    ParseResult r = parseLevelMap(c.text);
    ASSERT_FALSE(r.map) << c.text;
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->line, c.line) << c.text;
    EXPECT_EQ(r.error->column, c.column) << c.text;
    EXPECT_NE(r.error->message.find(c.says), std::string::npos) << r.error->text();
    EXPECT_EQ(r.error->text().rfind("line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ", 0),
              0u);
  }
}

TEST(Solver, FindsTheWayOnlyWhereTheBallCanRoll) {
  struct Case {
    const char* grid;
    bool solved;
    int steps;  // cells on the way, start and goal included
  } cases[] = {
      {"#####\n#S.G#\n#####\n", true, 3},
      {"#####\n#S#G#\n#####\n", false, 0},          // a wall between
      {"#####\n#S~G#\n#####\n", false, 0},          // a hole between: the ball cannot jump it
      {"#######\n#SL=.G#\n#######\n", true, 4},       // the ride counts as one step
      {"#####\n#S..#\n#~#.#\n#G..#\n#####\n", true, 7},  // round the hole
      {"########\n#S.=L.G#\n########\n", false, 0},  // a lift carries one way only
  };
  for (const Case& c : cases) {
    ParseResult r = parseLevelMap(std::string("grid:\n") + c.grid);
    ASSERT_TRUE(r.map) << c.grid << r.error->text();
    const Solution s = solveLevel(*r.map);
    EXPECT_EQ(s.solved, c.solved) << c.grid;
    if (c.solved) {
      EXPECT_EQ(int(s.path.size()), c.steps) << c.grid;
    }
  }
}

}  // namespace
