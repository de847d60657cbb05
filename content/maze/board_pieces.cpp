#include "content/maze/board_pieces.h"

#include <memory>

#include "content/maze/maze_art.h"
#include "maze/board_geometry.h"

namespace bg::maze_art {

namespace {

using maze::Cell;
using maze::CellPos;
using maze::LevelMap;

// A flat four-cornered face; the renderer winds it by its normal.
void quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
  const auto first = std::uint32_t(m.positions.size());
  for (glm::vec3 p : {a, b, c, d}) {
    m.positions.push_back(p);
    m.normals.push_back(normal);
  }
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(first + i);
}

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

MeshPtr floorTopMesh(const LevelMap& map) {
  auto m = std::make_shared<Mesh>();
  for (const CellRect& r : mergeCells(map, topOfFloor)) {
    const Span a = cellSpan(map, {r.row, r.col}), b = cellSpan(map, {r.row + r.rows - 1, r.col + r.cols - 1});
    quad(*m, {a.x0, 0.0f, a.z0}, {a.x0, 0.0f, b.z1}, {b.x1, 0.0f, b.z1}, {b.x1, 0.0f, a.z0}, {0.0f, 1.0f, 0.0f});
  }
  return m;
}

MeshPtr floorEdgeMesh(const LevelMap& map) {
  auto m = std::make_shared<Mesh>();
  const float y0 = -kFloorThickness, y1 = 0.0f;
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.cols; ++c) {
      if (!hasFloor(map.at({r, c}))) continue;
      const Span s = cellSpan(map, {r, c});
      auto open = [&](int dr, int dc) { return !takes(map, {r + dr, c + dc}, hasFloor); };
      if (open(1, 0)) quad(*m, {s.x1, y0, s.z0}, {s.x1, y0, s.z1}, {s.x1, y1, s.z1}, {s.x1, y1, s.z0}, {1, 0, 0});
      if (open(-1, 0)) quad(*m, {s.x0, y0, s.z0}, {s.x0, y0, s.z1}, {s.x0, y1, s.z1}, {s.x0, y1, s.z0}, {-1, 0, 0});
      if (open(0, 1)) quad(*m, {s.x0, y0, s.z1}, {s.x1, y0, s.z1}, {s.x1, y1, s.z1}, {s.x0, y1, s.z1}, {0, 0, 1});
      if (open(0, -1)) quad(*m, {s.x0, y0, s.z0}, {s.x1, y0, s.z0}, {s.x1, y1, s.z0}, {s.x0, y1, s.z0}, {0, 0, -1});
    }
  return m;
}

std::vector<WallRun> wallRuns(const LevelMap& map) {
  std::vector<WallRun> runs;
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.cols;) {
      if (!isWall(map.at({r, c}))) {
        ++c;
        continue;
      }
      int n = 1;
      if (map.at({r, c}) != Cell::Post)
        while (c + n < map.cols && map.at({r, c + n}) == Cell::Wall) ++n;
      const Span a = cellSpan(map, {r, c}), b = cellSpan(map, {r, c + n - 1});
      const glm::vec3 centre{(a.x0 + a.x1) * 0.5f, kWallHeight * 0.5f, (a.z0 + b.z1) * 0.5f};
      // Corners relative to the run's centre.
      const float x0 = a.x0 - centre.x, x1 = a.x1 - centre.x, z0 = a.z0 - centre.z, z1 = b.z1 - centre.z;
      const float y0 = -kWallHeight * 0.5f, y1 = kWallHeight * 0.5f;
      auto m = std::make_shared<Mesh>();
      quad(*m, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {0, 1, 0});
      if (!takes(map, {r, c - 1}, isWall)) quad(*m, {x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {0, 0, -1});
      if (!takes(map, {r, c + n}, isWall)) quad(*m, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1});
      // The long sides where the next row has no wall, one face per stretch.
      for (int side : {-1, 1}) {
        const float x = side < 0 ? x0 : x1;
        for (int k = 0; k < n;) {
          if (takes(map, {r + side, c + k}, isWall)) {
            ++k;
            continue;
          }
          int len = 1;
          while (k + len < n && !takes(map, {r + side, c + k + len}, isWall)) ++len;
          const float za = z0 + float(k) * kCell, zb = z0 + float(k + len) * kCell;
          quad(*m, {x, y0, za}, {x, y0, zb}, {x, y1, zb}, {x, y1, za}, {float(side), 0, 0});
          k += len;
        }
      }
      runs.push_back({r, c, n, m, centre});
      c += n;
    }
  return runs;
}

}  // namespace bg::maze_art
