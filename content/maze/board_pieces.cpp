#include "content/maze/board_pieces.h"

#include <memory>

#include "content/maze/maze_art.h"
#include "maze/board_geometry.h"

namespace bg::maze_art {

namespace {

using maze::Cell;
using maze::CellPos;
using maze::LevelMap;

bool takes(const LevelMap& map, CellPos p, bool (*take)(Cell)) { return map.inside(p) && take(map.at(p)); }

// The cell's sides in the board's space: x from the row's far side to its near one, z across.
struct Span {
  float x0, x1, z0, z1;
};
Span cellSpan(const LevelMap& map, CellPos p) {
  const glm::vec3 c = maze::cellCentre(map, p, kCell);
  return {c.x - kCell * 0.5f, c.x + kCell * 0.5f, c.z - kCell * 0.5f, c.z + kCell * 0.5f};
}

bool topOfFloor(Cell c) { return hasFloor(c) && !isWall(c); }

// The upright faces of the cells that `solid` accepts wherever a neighbour
// is not solid, from y0 to y1, each face as long as the side runs straight:
// along a row for the faces across the rows, along a column for the others.
MeshPtr sideFaces(const LevelMap& map, bool (*solid)(Cell), float y0, float y1) {
  auto m = std::make_shared<Mesh>();
  auto open = [&](CellPos p, int dr, int dc) {
    return takes(map, p, solid) && !takes(map, {p.row + dr, p.col + dc}, solid);
  };
  for (int side : {-1, 1}) {
    // Faces across the rows (normal along x), merged along each row.
    for (int r = 0; r < map.rows; ++r)
      for (int c = 0; c < map.cols;) {
        if (!open({r, c}, side, 0)) {
          ++c;
          continue;
        }
        int n = 1;
        while (c + n < map.cols && open({r, c + n}, side, 0)) ++n;
        const Span a = cellSpan(map, {r, c}), b = cellSpan(map, {r, c + n - 1});
        const float x = side > 0 ? a.x1 : a.x0;
        appendQuad(*m, {x, y0, a.z0}, {x, y0, b.z1}, {x, y1, b.z1}, {x, y1, a.z0}, {float(side), 0, 0});
        c += n;
      }
    // Faces along the rows (normal along z), merged down each column.
    for (int c = 0; c < map.cols; ++c)
      for (int r = 0; r < map.rows;) {
        if (!open({r, c}, 0, side)) {
          ++r;
          continue;
        }
        int n = 1;
        while (r + n < map.rows && open({r + n, c}, 0, side)) ++n;
        const Span a = cellSpan(map, {r, c}), b = cellSpan(map, {r + n - 1, c});
        const float z = side > 0 ? a.z1 : a.z0;
        appendQuad(*m, {a.x0, y0, z}, {b.x1, y0, z}, {b.x1, y1, z}, {a.x0, y1, z}, {0, 0, float(side)});
        r += n;
      }
  }
  return m;
}

}  // namespace

bool hasFloor(Cell c) { return c != Cell::Hole && c != Cell::Lane && c != Cell::Goal && c != Cell::Lift; }
bool isWall(Cell c) { return c == Cell::Wall || c == Cell::Post; }

std::vector<CellRect> mergeCells(const LevelMap& map, bool (*take)(Cell)) {
  std::vector<std::vector<bool>> used(std::size_t(map.rows), std::vector<bool>(std::size_t(map.cols), false));
  auto free = [&](int r, int c) { return take(map.at({r, c})) && !used[std::size_t(r)][std::size_t(c)]; };
  std::vector<CellRect> rects;
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.cols; ++c) {
      if (!free(r, c)) continue;
      int w = 1;
      while (c + w < map.cols && free(r, c + w)) ++w;
      int h = 1;
      while (r + h < map.rows) {
        bool row = true;
        for (int k = 0; k < w; ++k) row = row && free(r + h, c + k);
        if (!row) break;
        ++h;
      }
      for (int i = 0; i < h; ++i)
        for (int k = 0; k < w; ++k) used[std::size_t(r + i)][std::size_t(c + k)] = true;
      rects.push_back({r, c, h, w});
    }
  return rects;
}

// The cells that `take` accepts as upward faces at height y, a rectangle of cells each.
MeshPtr topFaces(const LevelMap& map, bool (*take)(Cell), float y) {
  auto m = std::make_shared<Mesh>();
  for (const CellRect& r : mergeCells(map, take)) {
    const Span a = cellSpan(map, {r.row, r.col}), b = cellSpan(map, {r.row + r.rows - 1, r.col + r.cols - 1});
    appendQuad(*m, {a.x0, y, a.z0}, {a.x0, y, b.z1}, {b.x1, y, b.z1}, {b.x1, y, a.z0}, {0.0f, 1.0f, 0.0f});
  }
  return m;
}

MeshPtr floorTopMesh(const LevelMap& map) { return topFaces(map, topOfFloor, 0.0f); }

MeshPtr floorEdgeMesh(const LevelMap& map) {
  return sideFaces(map, hasFloor, -kFloorThickness, 0.0f);
}

MeshPtr wallSidesMesh(const LevelMap& map) { return sideFaces(map, isWall, 0.0f, kWallHeight); }

MeshPtr wallTopsMesh(const LevelMap& map) { return topFaces(map, isWall, kWallHeight); }

}  // namespace bg::maze_art
