// The board's drawn pieces for every shipped map: the walls' sides and the
// floor's edges stand exactly where a solid cell meets an open one, facing
// out of it, and nowhere between two solid cells; the walls' tops cover every
// wall cell once, never over several rows where a post stands; and a top over
// several rows is painted over what it may hide beside it in those rows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/maze/board_pieces.h"
#include "content/maze/maze_art.h"
#include "content/maze/maze_levels.h"
#include "maze/board_geometry.h"
#include "platform/engine.h"
#include "platform/physics/install.h"
#include "platform/render.h"

namespace {

using namespace bg;
using maze::Cell;
using maze::CellPos;
using maze::LevelMap;

LevelMap level(int n) {
  maze::ParseResult parsed = maze_levels::parse(n);
  EXPECT_TRUE(parsed.map) << "level " << n;
  return parsed.map ? *parsed.map : LevelMap{};
}

bool solidAt(const LevelMap& map, CellPos p, bool (*solid)(Cell)) { return map.inside(p) && solid(map.at(p)); }

// Every face of `mesh` (quads of four corners) is a side of solid cells that
// faces an open cell, and together they are as long as all such sides.
void expectSides(const LevelMap& map, const Mesh& mesh, bool (*solid)(Cell), float height, const std::string& what) {
  float exposed = 0.0f;
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.cols; ++c)
      for (CellPos d : {CellPos{1, 0}, CellPos{-1, 0}, CellPos{0, 1}, CellPos{0, -1}})
        if (solidAt(map, {r, c}, solid) && !solidAt(map, {r + d.row, c + d.col}, solid)) exposed += maze_art::kCell;
  ASSERT_EQ(mesh.positions.size() % 4, 0u) << what;
  float length = 0.0f;
  for (std::size_t q = 0; q < mesh.positions.size(); q += 4) {
    glm::vec3 lo = mesh.positions[q], hi = lo, centre(0.0f);
    for (std::size_t i = q; i < q + 4; ++i) {
      lo = glm::min(lo, mesh.positions[i]);
      hi = glm::max(hi, mesh.positions[i]);
      centre += mesh.positions[i] * 0.25f;
    }
    const glm::vec3 n = mesh.normals[q];
    EXPECT_NEAR(hi.y - lo.y, height, 1e-4f) << what;
    length += std::max(hi.x - lo.x, hi.z - lo.z);
    // Each cell the face runs along is solid behind it and open in front.
    const float along = std::max(hi.x - lo.x, hi.z - lo.z);
    for (float t = maze_art::kCell * 0.5f; t < along; t += maze_art::kCell) {
      glm::vec3 at = centre;
      if (n.x != 0.0f) at.z = lo.z + t;  // a face across the rows runs along z
      else at.x = lo.x + t;
      const CellPos behind = maze::cellAt(map, at - n * 0.5f, maze_art::kCell);
      const CellPos front = maze::cellAt(map, at + n * 0.5f, maze_art::kCell);
      EXPECT_TRUE(solidAt(map, behind, solid)) << what << ": a face at row " << behind.row << ", column " << behind.col;
      EXPECT_FALSE(solidAt(map, front, solid)) << what << ": a face towards row " << front.row << ", column "
                                               << front.col;
    }
  }
  EXPECT_NEAR(length, exposed, 1e-3f) << what << ": the faces are as long as the open sides";
}

TEST(BoardPieces, SidesStandWhereSolidMeetsOpenOnEveryMap) {
  for (int n = 1; n <= maze_levels::kCount; ++n) {
    const LevelMap map = level(n);
    expectSides(map, *maze_art::wallSidesMesh(map), maze_art::isWall, maze_art::kWallHeight,
                "level " + std::to_string(n) + " walls");
    expectSides(map, *maze_art::floorEdgeMesh(map), maze_art::hasFloor, maze_art::kFloorThickness,
                "level " + std::to_string(n) + " floor");
  }
}

TEST(BoardPieces, TopsCoverEveryWallCellOnceAndPostRowsStayApart) {
  for (int n = 1; n <= maze_levels::kCount; ++n) {
    const LevelMap map = level(n);
    std::vector<int> covered(std::size_t(map.rows * map.cols), 0);
    for (const maze_art::WallTop& top : maze_art::wallTops(map)) {
      const maze_art::CellRect& r = top.cells;
      for (int i = 0; i < r.rows; ++i)
        for (int k = 0; k < r.cols; ++k) {
          const CellPos p{r.row + i, r.col + k};
          ASSERT_TRUE(map.inside(p));
          EXPECT_TRUE(maze_art::isWall(map.at(p))) << "level " << n << ": a top over row " << p.row << ", column "
                                                   << p.col;
          ++covered[std::size_t(p.row * map.cols + p.col)];
          bool postRow = false;
          for (int c = 0; c < map.cols; ++c) postRow = postRow || map.at({p.row, c}) == Cell::Post;
          EXPECT_FALSE(postRow && r.rows > 1) << "level " << n << ": a top over several rows in row " << p.row;
          EXPECT_FALSE(map.at(p) == Cell::Post && r.rows * r.cols > 1) << "level " << n << ": a post shares its top";
        }
      // The mesh lies on the cells it names, at the walls' height.
      const glm::vec3 a = maze::cellCentre(map, {r.row, r.col}, maze_art::kCell);
      const glm::vec3 b = maze::cellCentre(map, {r.row + r.rows - 1, r.col + r.cols - 1}, maze_art::kCell);
      EXPECT_NEAR(top.centre.x, (a.x + b.x) * 0.5f, 1e-4f);
      EXPECT_NEAR(top.centre.z, (a.z + b.z) * 0.5f, 1e-4f);
      EXPECT_NEAR(top.centre.y, maze_art::kWallHeight, 1e-4f);
    }
    for (int r = 0; r < map.rows; ++r)
      for (int c = 0; c < map.cols; ++c)
        EXPECT_EQ(covered[std::size_t(r * map.cols + c)], maze_art::isWall(map.at({r, c})) ? 1 : 0)
            << "level " << n << ", row " << r << ", column " << c;
  }
}

// Level 1's left wall is one top from row 1 to the last row. The ball just
// outside it, beside row 4, lies where that top may hide it: it is painted
// first, though the top's middle and far rows lie farther from the eye.
TEST(BoardPieces, ATopOverSeveralRowsIsPaintedOverWhatLiesBesideItFarther) {
  Engine engine;
  installPhysics(engine);
  registerContent(engine);
  engine.screen().setPictureDrawn(true);  // the order is set only for a picture
  ASSERT_TRUE(engine.loadScene("1"));
  engine.frame();
  const LevelMap map = level(1);
  GameObject board = engine.world().find("Board");
  const MeshRenderer* left = nullptr;
  for (const auto* r : engine.world().findComponents<MeshRenderer>()) {
    const glm::vec3 at = board.inverseTransformPoint(r->gameObject().position());
    const glm::vec3 row1 = maze::cellCentre(map, {1, 0}, maze_art::kCell);
    const glm::vec3 last = maze::cellCentre(map, {map.rows - 1, 0}, maze_art::kCell);
    if (r->gameObject().name().starts_with("WallTop") && std::abs(at.z - row1.z) < 1e-3f &&
        std::abs(at.x - (row1.x + last.x) * 0.5f) < 1e-3f)
      left = r;
  }
  ASSERT_NE(left, nullptr) << "level 1's left wall has one top from row 1 on";
  GameObject ball = engine.world().find("Sphere");
  ball.setParent({}, true);
  ball.setPosition(board.transformPoint(maze::cellCentre(map, {4, -1}, maze_art::kCell) +
                                        glm::vec3(0.0f, maze_art::kBallRadius, 0.0f)));
  engine.frame();
  EXPECT_LT(ball.getComponent<MeshRenderer>()->paintOrder, left->paintOrder);
}

}  // namespace
