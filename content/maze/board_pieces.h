#pragma once
// The tilt maze board's drawn pieces, made from its map, in the board's own
// space (maze/board_geometry.h: the floor's top at y = 0). The board is drawn
// without a depth buffer, each piece over the ones before it
// (board_paint_order.h), so the pieces are cut for that: the floor's top and
// the floor's edges (the slab's sides wherever the floor ends: round holes,
// lanes, the cup and the rim) are two meshes, the edges going first; the
// walls' sides are one mesh and their tops another. Software GL pays for
// every triangle in every 64 x 64 block of the screen it touches, and for
// every mesh it draws, so each face is as large as it can be: a side as long
// as it runs straight, a top over as many cells as form a rectangle, and no
// face between two wall cells.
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

// The walls' sides that can show (wherever a wall cell's neighbour is not a
// wall), from y = 0 to kWallHeight. From where the camera looks, a side hides
// nothing but its own wall: a ray that meets it goes down into the wall's
// cell (a cell is wider than a wall is high) before it could leave it.
MeshPtr wallSidesMesh(const maze::LevelMap& map);

// The walls' tops (posts' cells too), at y = kWallHeight, in rectangles of
// wall cells. They lie in one plane and never overlap, so they are painted
// in one draw, after everything lower (board_paint_order.h).
MeshPtr wallTopsMesh(const maze::LevelMap& map);

}  // namespace bg::maze_art
