// The board's drawn pieces for every shipped map: the walls' sides and the
// floor's edges stand exactly where a solid cell meets an open one, facing
// out of it, and nowhere between two solid cells; the walls' tops cover every
// wall cell once; and they are painted over everything under them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/maze/board_pieces.h"
#include "content/maze/maze_art.h"
#include "content/maze/maze_levels.h"
#include "maze/board_geometry.h"
#include "platform/camera.h"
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

TEST(BoardPieces, TopsCoverEveryWallCellOnceAtTheWallsHeight) {
  for (int n = 1; n <= maze_levels::kCount; ++n) {
    const LevelMap map = level(n);
    const MeshPtr mesh = maze_art::wallTopsMesh(map);
    const Mesh& tops = *mesh;
    ASSERT_EQ(tops.positions.size() % 4, 0u);
    std::vector<int> covered(std::size_t(map.rows * map.cols), 0);
    for (std::size_t q = 0; q < tops.positions.size(); q += 4) {
      glm::vec3 lo = tops.positions[q], hi = lo;
      for (std::size_t i = q; i < q + 4; ++i) {
        lo = glm::min(lo, tops.positions[i]);
        hi = glm::max(hi, tops.positions[i]);
        EXPECT_NEAR(tops.positions[i].y, maze_art::kWallHeight, 1e-4f) << "level " << n;
      }
      for (int r = 0; r < map.rows; ++r)
        for (int c = 0; c < map.cols; ++c) {
          const glm::vec3 at = maze::cellCentre(map, {r, c}, maze_art::kCell);
          if (at.x > lo.x && at.x < hi.x && at.z > lo.z && at.z < hi.z) ++covered[std::size_t(r * map.cols + c)];
        }
    }
    for (int r = 0; r < map.rows; ++r)
      for (int c = 0; c < map.cols; ++c)
        EXPECT_EQ(covered[std::size_t(r * map.cols + c)], maze_art::isWall(map.at({r, c})) ? 1 : 0)
            << "level " << n << ", row " << r << ", column " << c;
  }
}

// Level 50 has walls, diamonds and posts. The camera's slabs split the board
// at the walls' tops: the tops, the ball and the walls' sides lie in the
// slab under it, the tops painted last there and the ball after the sides;
// the posts' tops lie over it; a diamond reaches into both and is sliced.
TEST(BoardPieces, TheWallsTopsArePaintedOverEverythingUnderThem) {
  Engine engine;
  installPhysics(engine);
  registerContent(engine);
  engine.screen().setPictureDrawn(true);  // the order is set only for a picture
  ASSERT_TRUE(engine.loadScene("50"));
  for (int i = 0; i < 3; ++i) engine.frame();
  World& w = engine.world();
  const Camera* camera = Camera::main(w);
  ASSERT_NE(camera, nullptr);
  GameObject board = w.find("Board");
  const glm::vec3 up = camera->paintAxis;
  const int floorTop = camera->paintLayerAt(glm::dot(board.position(), up));
  auto layerAt = [&](glm::vec3 local) { return camera->paintLayerAt(glm::dot(board.transformPoint(local), up)); };
  const MeshRenderer* tops = w.find("WallTops").getComponent<MeshRenderer>();
  const MeshRenderer* sides = w.find("WallSides").getComponent<MeshRenderer>();
  const MeshRenderer* ball = w.find("Sphere").getComponent<MeshRenderer>();
  EXPECT_EQ(layerAt({0.0f, maze_art::kWallHeight, 0.0f}), floorTop);
  EXPECT_EQ(layerAt({0.0f, maze_art::kWallHeight + 0.05f, 0.0f}), floorTop + 1);
  EXPECT_LT(sides->paintOrder, ball->paintOrder);
  int diamonds = 0, posts = 0;
  for (const auto* r : w.findComponents<MeshRenderer>()) {
    const std::string& name = r->gameObject().name();
    if (r != tops) {
      EXPECT_LT(r->paintOrder, tops->paintOrder) << name;
    }
    if (name.starts_with("Diamond")) {
      ++diamonds;
      EXPECT_TRUE(r->paintSliced) << name;
    }
    if (name == "Top" || name == "Cap") {
      ++posts;
      EXPECT_EQ(camera->paintLayerAt(glm::dot(r->gameObject().position(), up)), floorTop + 1) << name;
    }
  }
  EXPECT_GT(diamonds, 0);
  EXPECT_GT(posts, 0);
}

}  // namespace
