// The fifty levels as they ship: every map parses, every level can be won,
// no two are alike, and the later levels ask more of the player.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/maze/maze_levels.h"
#include "maze/level_solver.h"

namespace {

using namespace bg;

TEST(LevelMaps, EveryLevelParsesAndCanBeWon) {
  for (int n = 1; n <= maze_levels::kCount; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    maze::ParseResult r = maze_levels::parse(n);
    ASSERT_TRUE(r.map) << r.error->text();
    EXPECT_FALSE(r.map->title.empty());
    EXPECT_FALSE(r.map->titleZh.empty()) << "a Chinese screen would show no name";
    const maze::Solution s = maze::solveLevel(*r.map);
    ASSERT_TRUE(s.solved);
    EXPECT_EQ(s.path.front().cell, r.map->start);
    EXPECT_EQ(s.path.back().cell, r.map->goal);
  }
}

TEST(LevelMaps, NoTwoLevelsAreAlike) {
  std::set<std::string> boards, titles, titlesZh;
  for (int n = 1; n <= maze_levels::kCount; ++n) {
    maze::ParseResult r = maze_levels::parse(n);
    ASSERT_TRUE(r.map);
    std::string board;
    for (const std::string& row : r.map->grid) board += row + "\n";
    EXPECT_TRUE(boards.insert(board).second) << "level " << n << " repeats a board";
    EXPECT_TRUE(titles.insert(r.map->title).second) << "level " << n << " repeats a title";
    EXPECT_TRUE(titlesZh.insert(r.map->titleZh).second) << "level " << n << " repeats a Chinese title";
  }
}

// Cells of the way beside a hole or a lift's lane: where a slip loses the level.
int exposedSteps(const maze::LevelMap& map, const maze::Solution& s) {
  int n = 0;
  for (const maze::PathStep& step : s.path) {
    bool exposed = false;
    for (maze::CellPos d : {maze::CellPos{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const maze::CellPos p{step.cell.row + d.row, step.cell.col + d.col};
      exposed = exposed || (map.inside(p) && (map.at(p) == maze::Cell::Hole || map.at(p) == maze::Cell::Lane));
    }
    n += exposed;
  }
  return n;
}

TEST(LevelMaps, EachTenLevelsAskMoreThanTheTenBefore) {
  // Per group of ten: the way's length and turns, and how much of it runs beside a fall.
  struct Group {
    int way = 0, turns = 0, exposed = 0, lifts = 0;
  };
  Group groups[5];
  for (int n = 1; n <= maze_levels::kCount; ++n) {
    maze::ParseResult r = maze_levels::parse(n);
    ASSERT_TRUE(r.map);
    const maze::Solution s = maze::solveLevel(*r.map);
    Group& g = groups[(n - 1) / 10];
    g.way += int(s.path.size());
    g.turns += s.turns;
    g.exposed += exposedSteps(*r.map, s);
    g.lifts += int(r.map->lifts.size());
  }
  for (int i = 1; i < 5; ++i) {
    SCOPED_TRACE("levels " + std::to_string(i * 10 + 1) + " to " + std::to_string(i * 10 + 10));
    EXPECT_GT(groups[i].way + groups[i].turns, groups[i - 1].way + groups[i - 1].turns);
    EXPECT_GT(groups[i].exposed, groups[i - 1].exposed);
  }
  EXPECT_EQ(groups[0].lifts, 0) << "the first ten levels teach the tilt before lifts come";
  EXPECT_GT(groups[4].lifts, groups[2].lifts);
}

}  // namespace
