#pragma once
// The order in which the tilt maze's board is painted by a camera that draws
// without a depth buffer (Camera::depthFree), each piece over the ones before
// it. The camera's paint slabs lie across the tilting board: under the
// floor's top, from it up to the walls' tops, and above them. Nothing wholly
// on one side of a plane that the eye looks down on hides anything on the
// far side of it, so each slab is painted over the one below; a diamond,
// which reaches over the walls' tops, is painted in slices (paintSliced).
// In a slab, by groups: what lies under the floor (the cup's bottom, the
// lanes), the floor's edges, what sits in the floor's holes (the lifts, a
// ball dropping in), the floor's top, the goal's ring on it, the walls' sides
// (which hide nothing but their own walls, board_pieces.h), what stands on
// the board (the ball, the diamonds, the posts' tops), the walls' tops (one
// mesh: a plane that whatever lies under it cannot hide), and last a ball
// falling in front of the board. What stands goes row by row from the row
// farthest from the eye to the nearest, and in a row from the side away from
// the eye inwards, low before high: the camera looks along the rows from
// beyond the board's near end and steeply down, so a thing can only hide what
// lies farther in both ways. Set anew every frame (the board tilts, the ball
// rolls, the camera drifts) as each renderer's paintOrder: the ball's is 0,
// like its trail's, which the renderer paints just under it (out of the ball
// and over what lies behind), and once the ball is gone the goal's burst
// (order 0) comes after everything in its slab. The slab under the floor's
// top also cuts off the part of the ball's trail that the tilt left under the
// floor, which is painted under it. Only the
// picture reads the order: while none is drawn (headless) it is left as it is.
#include <cstdint>
#include <vector>

#include "platform/render.h"
#include "platform/scene_graph.h"

namespace bg {

class BoardPaintOrder : public Component {
  BG_COMPONENT(BoardPaintOrder)
 public:
  enum class Group : std::uint8_t { Under, FloorEdge, InFloor, FloorTop, OnFloor, WallSides, Standing, WallTops, Front };
  struct Piece {
    Ref<MeshRenderer> renderer;
    Group group = Group::Standing;
    // A post's extent across the rows (its z in the board's space); a thing
    // of one point (lo > hi) is placed by its position.
    float lo = 1.0f, hi = 0.0f;
  };
  GameObject board;
  std::vector<Piece> pieces;
  // The ball's group follows where it is: on the board, sinking into a hole,
  // under the floor or falling in front of it.
  Ref<MeshRenderer> ball;
  float ballRadius = 0.5f;
  int rows = 0;     // of the map, rows along the board's x
  float cell = 1.0f;
  float floorThickness = 0.5f;
  float wallHeight = 1.0f;

  void lateUpdate() override;
};

}  // namespace bg
