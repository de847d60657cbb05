#pragma once
// The proof that a level can be won: a search over the cells of the map from
// the start to the goal.
//
// On a board that tilts up to its limit in every direction the ball can be
// driven toward any neighbouring cell, so the question is one of ways: the
// ball rolls between cells of floor that share a side (a cell is wider than
// the ball, so every such cell lets it through), never over a hole or through
// a wall, and a lift carries it one way, from its platform to the cell past
// its lane. The search is breadth first, so the way it returns is a shortest
// one; the bot follows it.

#include <vector>

#include "maze/level_map.h"

namespace bg::maze {

struct PathStep {
  CellPos cell;
  bool ride = false;  // reached on a lift from the step before
};

struct Solution {
  bool solved = false;
  std::vector<PathStep> path;  // start first, goal last
  int cellsReachable = 0;      // from the start, the goal included
  int turns = 0;               // changes of direction along the way
};

Solution solveLevel(const LevelMap& map);

}  // namespace bg::maze
