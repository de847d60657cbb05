#pragma once
// Where a map's cells lie on the board, in the board's own space: the board's
// centre is the origin, the floor's top is y = 0, map rows run along +x (the
// first row farthest from the camera) and columns along +z.

#include <glm/glm.hpp>

#include <cmath>

#include "maze/level_map.h"

namespace bg::maze {

inline glm::vec3 cellCentre(const LevelMap& map, CellPos p, float cell) {
  return {(float(p.row) - float(map.rows - 1) * 0.5f) * cell, 0.0f,
          (float(p.col) - float(map.cols - 1) * 0.5f) * cell};
}

// The cell under a point of the board's space (it may lie outside the map).
inline CellPos cellAt(const LevelMap& map, glm::vec3 local, float cell) {
  return {int(std::floor(local.x / cell + float(map.rows) * 0.5f)),
          int(std::floor(local.z / cell + float(map.cols) * 0.5f))};
}

}  // namespace bg::maze
