#pragma once
// A maze level as a text map: a few "key: value" lines, then "grid:" and the
// rows of the board, one character a cell. The map is the level: the scene
// builder, the solver and the bot all read it.
//
//   title: First roll          the name shown under the level number
//   title.zh: 第一滚            the same name in Chinese
//   tilt: 25                   the board's tilt limit in degrees (5 to 25)
//   grid:
//   #########
//   #S..*..G#
//   #########
//
// Cells: '#' wall, '.' floor, '~' hole (no floor), 'S' the ball's start,
// 'G' the goal (a cup in the floor), '*' a diamond, '?' a diamond that shows
// by chance, 'P' a post with a spinning top (a wall), 'L' a lift over a hole
// that carries the ball along its lane of '=' cells. A line starting with ';'
// is a comment anywhere.
//
// Errors carry the line and column of the map text (both from 1).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bg::maze {

enum class Cell : char {
  Wall = '#',
  Floor = '.',
  Hole = '~',
  Start = 'S',
  Goal = 'G',
  Diamond = '*',
  ChanceDiamond = '?',
  Post = 'P',
  Lift = 'L',
  Lane = '=',
};

struct CellPos {
  int row = 0;
  int col = 0;
  bool operator==(const CellPos&) const = default;
};

// A lift: its platform starts on `from` and ends on the last lane cell `to`;
// the ball steps off onto `exit`, the cell past the lane.
struct LiftLane {
  CellPos from, to, exit;
};

struct LevelMap {
  std::string title;    // English
  std::string titleZh;  // Chinese
  float tilt = 25.0f;
  int rows = 0;
  int cols = 0;
  std::vector<std::string> grid;  // rows x cols cells
  CellPos start, goal;
  std::vector<LiftLane> lifts;

  Cell at(CellPos p) const { return Cell(grid[std::size_t(p.row)][std::size_t(p.col)]); }
  bool inside(CellPos p) const { return p.row >= 0 && p.col >= 0 && p.row < rows && p.col < cols; }
  // The ball can rest on it: floor of any kind (start, goal rim, pickups).
  bool floorAt(CellPos p) const;
  // A wall or a post: the ball cannot pass.
  bool solidAt(CellPos p) const;
  int count(Cell c) const;
};

struct MapError {
  int line = 0;
  int column = 0;
  std::string message;
  // "line 4, column 9: unknown cell 'x'"
  std::string text() const;
};

struct ParseResult {
  std::optional<LevelMap> map;
  std::optional<MapError> error;
};

ParseResult parseLevelMap(std::string_view text);

}  // namespace bg::maze
