#pragma once
// The tilt maze board's drawn pieces, made from its map, in the board's own
// space (maze/board_geometry.h: the floor's top at y = 0). The board is drawn
// without a depth buffer, each piece over the ones before it
// (board_paint_order.h), so the pieces are cut for that: the floor's top and
// the floor's edges (the slab's sides wherever the floor ends: round holes,
// lanes, the cup and the rim) are two meshes, the edges going first; the walls
// are runs along each row with only the faces that can show, none between two
// wall cells, so two runs side by side never paint a hidden face over each other.
#include <vector>

#include <glm/glm.hpp>

#include "maze/level_map.h"
#include "platform/mesh.h"

namespace bg::maze_art {

// A rectangle of cells.
struct CellRect {
  int row, col, rows, cols;
};

// The cells that `take` accepts merged into few rectangles: each grows along
// its row, then over the rows below.
std::vector<CellRect> mergeCells(const maze::LevelMap& map, bool (*take)(maze::Cell));

// Floor of any kind, under the walls too (the lanes, holes, lifts and the cup have none).
bool hasFloor(maze::Cell c);
bool isWall(maze::Cell c);

// The floor's top: every floor cell that no wall stands on, at y = 0.
MeshPtr floorTopMesh(const maze::LevelMap& map);
// The floor's sides where it ends, from y = -kFloorThickness to 0.
MeshPtr floorEdgeMesh(const maze::LevelMap& map);

// A run of wall cells along a row: cells `col` to `col + cols - 1`. Its mesh
// is centred on the run, from y = -kWallHeight / 2 to kWallHeight / 2.
struct WallRun {
  int row, col, cols;
  MeshPtr mesh;
  glm::vec3 centre;  // in the board's space
};
// Every wall cell in one run; a post's cell is a run of its own (its spinning
// top is ordered with it).
std::vector<WallRun> wallRuns(const maze::LevelMap& map);

}  // namespace bg::maze_art
