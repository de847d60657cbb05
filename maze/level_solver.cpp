/*
 * Searches the map breadth first from the start, then rebuilds the way found by following each
 * cell's predecessor back from the goal. The arrays previous, seen and rode share one index, row
 * times cols plus column. If the goal is not reached, the result has no path but still counts the
 * cells reached.
 */
#include "maze/level_solver.h"

#include <algorithm>
#include <deque>

namespace bg::maze {

namespace {

constexpr CellPos kSteps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// A cell the ball may roll onto: floor, the goal's cup, a lift's platform.
bool rollable(const LevelMap& map, CellPos p) {
  if (!map.inside(p)) return false;
  return map.floorAt(p) || map.at(p) == Cell::Goal || map.at(p) == Cell::Lift;
}

}  // namespace

Solution solveLevel(const LevelMap& map) {
  Solution s;
  const auto index = [&](CellPos p) { return std::size_t(p.row * map.cols + p.col); };
  std::vector<int> previous(std::size_t(map.rows * map.cols), -1);
  std::vector<bool> seen(previous.size(), false), rode(previous.size(), false);
  std::deque<CellPos> open{map.start};
  seen[index(map.start)] = true;
  while (!open.empty()) {
    const CellPos p = open.front();
    open.pop_front();
    ++s.cellsReachable;
    if (map.at(p) == Cell::Goal) continue;  // the ball drops into the cup
    auto visit = [&](CellPos n, bool ride) {
      // Cells are marked when queued, not when taken out, so each enters the queue once and keeps
      // its first, shortest predecessor.
      if (seen[index(n)]) return;
      seen[index(n)] = true;
      rode[index(n)] = ride;
      previous[index(n)] = int(index(p));
      open.push_back(n);
    };
    for (CellPos d : kSteps) {
      const CellPos n{p.row + d.row, p.col + d.col};
      if (rollable(map, n)) visit(n, false);
    }
    if (map.at(p) == Cell::Lift)
      for (const LiftLane& lift : map.lifts)
        if (lift.from == p) visit(lift.exit, true);
  }
  if (!seen[index(map.goal)]) return s;
  s.solved = true;
  // The start's predecessor is -1, which ends the walk.
  for (int at = int(index(map.goal)); at >= 0; at = previous[std::size_t(at)])
    s.path.push_back({{at / map.cols, at % map.cols}, rode[std::size_t(at)]});
  std::reverse(s.path.begin(), s.path.end());
  for (std::size_t i = 2; i < s.path.size(); ++i) {
    const CellPos a = s.path[i - 2].cell, b = s.path[i - 1].cell, c = s.path[i].cell;
    // Two moves are straight when their cross product is 0 and their dot product positive. Moves
    // (0,1) and (1,0) give 0 against 1, a turn; a reversal fails on the dot product.
    const bool straight = (b.row - a.row) * (c.col - b.col) == (b.col - a.col) * (c.row - b.row) &&
                          (b.row - a.row) * (c.row - b.row) + (b.col - a.col) * (c.col - b.col) > 0;
    s.turns += !straight;
  }
  return s;
}

}  // namespace bg::maze
