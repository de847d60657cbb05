#include "content/maze/board_paint_order.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/world.h"

namespace bg {

namespace {

// Farther than anything on the board: the floor's bound is the only one near.
constexpr float kOneSlabApart = 1000.0f;

struct PaintKey {
  int group;
  float row;     // how far the thing's row lies from the eye along the rows
  float across;  // how far it lies from the eye across them
  float height;
  std::size_t piece;
};

}  // namespace

void BoardPaintOrder::lateUpdate() {
  if (!engine().screen().pictureDrawn()) return;  // only the picture reads the order
  Camera* camera = Camera::main(world());
  if (!camera || !board) return;
  // Slabs across the board: under its floor's top, up to the walls' tops
  // (which lie in the lower one), and over them.
  const glm::vec3 up = glm::normalize(glm::vec3(board.localToWorld()[1]));
  const float floor = glm::dot(board.position(), up);
  camera->paintAxis = up;
  camera->paintPeriod = kOneSlabApart;
  camera->paintBounds = {floor - 0.001f, floor + wallHeight + 0.01f};
  const glm::vec3 eye = board.inverseTransformPoint(camera->gameObject().position());
  auto rowCentre = [&](float x) {
    const float row = std::floor(x / cell + float(rows) * 0.5f);
    return (row - float(rows - 1) * 0.5f) * cell;
  };
  auto rowDistance = [&](float x) { return std::abs(rowCentre(x) - eye.x); };
  std::vector<PaintKey> keys;
  keys.reserve(pieces.size() + 1);
  auto add = [&](const MeshRenderer& r, const Piece& piece, std::size_t index) {
    const glm::vec3 at = board.inverseTransformPoint(r.gameObject().position());
    float lo = piece.lo, hi = piece.hi;
    if (lo > hi) lo = hi = at.z;
    const float across = eye.z < lo ? lo - eye.z : (eye.z > hi ? eye.z - hi : 0.0f);
    keys.push_back({int(piece.group), rowDistance(at.x), across, at.y, index});
  };
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (const MeshRenderer* r = pieces[i].renderer.get()) add(*r, pieces[i], i);
  const std::size_t ballIndex = pieces.size();
  if (const MeshRenderer* r = ball.get()) {
    const glm::vec3 at = board.inverseTransformPoint(r->gameObject().position());
    Group group = Group::Standing;
    if (at.y - ballRadius < -0.05f) {
      if (at.x - ballRadius > float(rows) * cell * 0.5f) group = Group::Front;  // off the board's near end
      else if (at.y + ballRadius < -floorThickness) group = Group::Under;
      else group = Group::InFloor;
    }
    add(*r, {ball, group}, ballIndex);
  }
  std::sort(keys.begin(), keys.end(), [](const PaintKey& a, const PaintKey& b) {
    return std::tie(a.group, b.row, b.across, a.height, a.piece) < std::tie(b.group, a.row, a.across, b.height, b.piece);
  });
  const auto ballAt = std::find_if(keys.begin(), keys.end(), [&](const PaintKey& k) { return k.piece == ballIndex; });
  const int ballRank = ballAt == keys.end() ? int(keys.size()) : int(ballAt - keys.begin());
  for (int i = 0; i < int(keys.size()); ++i) {
    MeshRenderer* r = keys[std::size_t(i)].piece == ballIndex ? ball.get() : pieces[keys[std::size_t(i)].piece].renderer.get();
    r->paintOrder = i < ballRank ? i - ballRank - 1 : i - ballRank;
  }
}

}  // namespace bg
