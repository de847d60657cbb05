/*
 * Plays the maze through queued pointer events, as a finger would. In a level, MazeBot finds the
 * ball's place on the precomputed path, chooses a wanted velocity, turns the velocity error into
 * board angles and drags the pointer toward them. Once a result panel shows, it lets go and taps
 * the panel's button instead. MazeMenuBot gets from the menu to the last open level. Both count
 * idle time unscaled and reset it after a successful tap, which spaces their taps out.
 */
#include "maze/maze_bot.h"

#include <algorithm>
#include <cmath>

#include "maze/board_geometry.h"
#include "maze/lift.h"
#include "maze/ls_canvas.h"
#include "maze/maze_rules.h"
#include "maze/mouse_rotation.h"
#include "maze/q_button_canvas.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/physics/physics3d.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"

namespace bg {

namespace {

constexpr float kDegreesPerRadian = 0.017453292f;
// The share of the board's gravity that rolls a ball down a slope (a solid ball).
constexpr float kRollingShare = 5.0f / 7.0f;

glm::vec2 screenSize(Engine& e) { return {float(e.screen().width()), float(e.screen().height())}; }

// Maps an angle from 0 to 360 onto the range around 0, so 350 becomes -10.
float signedAngle(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

// Queues a press and a release at the button's centre. It returns false with nothing queued when
// the button cannot be pressed or located; callers then leave their idle time alone and try again
// at the next update.
bool tapOnScreen(Component& from, GameObject button) {
  auto* control = button ? button.getComponent<Button>() : nullptr;
  if (!control || !control->pressable()) return false;
  Engine& e = from.engine();
  UiElement element;
  if (!findUiElement(from.world(), screenSize(e), button, element)) return false;
  const glm::vec2 at = glm::vec2(element.toScreen * glm::vec4(element.rect.center(), 0.0f, 1.0f));
  e.input().queue({InputEvent::Kind::PointerDown, 0, at, Key::Space});
  e.input().queue({InputEvent::Kind::PointerUp, 0, at, Key::Space});
  return true;
}

// ---- MazeBot ------------------------------------------------------------------

void MazeBot::release() {
  if (!fingerDown_) return;
  engine().input().queue({InputEvent::Kind::PointerUp, 0, finger_, Key::Space});
  fingerDown_ = false;
}

void MazeBot::dragBy(glm::vec2 pixels) {
  Engine& e = engine();
  const glm::vec2 size = screenSize(e);
  const glm::vec2 next = finger_ + pixels;
  // A finger that would leave the screen lifts and comes down in the middle.
  if (!fingerDown_ || next.x < 20.0f || next.y < 20.0f || next.x > size.x - 20.0f || next.y > size.y - 20.0f) {
    release();
    finger_ = size * 0.5f;
    e.input().queue({InputEvent::Kind::PointerDown, 0, finger_, Key::Space});
    fingerDown_ = true;
    return;  // the press itself tilts nothing
  }
  // Drags under half a pixel are dropped, and finger_ stays at the last position sent.
  if (glm::length(pixels) < 0.5f) return;
  finger_ = next;
  e.input().queue({InputEvent::Kind::PointerMove, 0, finger_, Key::Space});
}

// Searches from the path's end down to step_, so progress does not go back: a ball that rolls
// backward or leaves the path keeps its last step.
int MazeBot::stepOfBall() const {
  const glm::vec3 local = board.inverseTransformPoint(ball.position());
  const maze::CellPos at = maze::cellAt(map, local, cell);
  // The furthest step of the way the ball is on, from where it was last.
  for (int i = int(path.size()) - 1; i >= step_; --i)
    if (path[std::size_t(i)].cell == at) return i;
  return step_;
}

void MazeBot::update() {
  Engine& e = engine();
  if (!e.botPlays()) return;
  QButtonCanvas* screen = QButtonCanvas::instance.get();
  const float dt = e.time().unscaledDeltaTime();
  idle_ += dt;
  if (screen && screen->winPanel && screen->winPanel.activeSelf()) {
    release();
    // The result is logged once, and the idle time restarts so that the panel stays up for over a
    // second before the tap.
    if (!reported_) {
      reported_ = true;
      idle_ = 0.0f;  // a look at the panel before the press
      e.log().infof("maze bot: level {} won in {:.1f} s", e.scenes().activeName(), playing_);
    }
    if (idle_ > 1.0f && tapOnScreen(*this, screen->winPanel.findChild("Card/Next"))) idle_ = 0.0f;
    return;
  }
  if (screen && screen->losePanel && screen->losePanel.activeSelf()) {
    release();
    if (!reported_) {
      reported_ = true;
      idle_ = 0.0f;
      e.log().infof("maze bot: level {} lost after {:.1f} s", e.scenes().activeName(), playing_);
    }
    if (idle_ > 1.0f && tapOnScreen(*this, screen->losePanel.findChild("Card/Restart"))) idle_ = 0.0f;
    return;
  }
  if (!ball || !board || path.empty()) return;
  playing_ += dt;
  if (playing_ > giveUpAfter) {
    release();
    if (!reported_) {
      reported_ = true;
      e.log().infof("maze bot: level {} given up", e.scenes().activeName());
      if (screen) screen->back();
    }
    return;
  }
  steer();
}

void MazeBot::steer() {
  Engine& e = engine();
  auto* tilt = board.getComponent<MouseRotation>();
  auto* body = ball.getComponent<Rigidbody>();
  if (!tilt || !body) return;
  step_ = stepOfBall();
  const glm::quat toBoard = glm::inverse(board.rotation());
  const glm::vec3 p = board.inverseTransformPoint(ball.position());
  // Velocity is turned into the board's space to match the position, as the path lies in that
  // space.
  const glm::vec3 v = toBoard * body->velocity();
  const glm::vec2 pos{p.x, p.z}, vel{v.x, v.z};

  glm::vec2 desired{0.0f};
  const std::size_t next = std::min<std::size_t>(std::size_t(step_) + 1, path.size() - 1);
  const Lift* riding = nullptr;
  for (Lift* lift : board.getComponentsInChildren<Lift>()) {
    const auto* ride = lift->gameObject().getComponent<Animator>();
    // An animator that is not yet enabled does not count as landed, so the ball also waits on the
    // platform before the lift starts.
    const bool landed = ride && ride->enabled() && ride->normalizedTime() >= 1.0f;
    if (lift->ballInside && !landed && path[next].ride) riding = lift;
  }
  if (riding) {
    // Stay in the middle of the platform until it lands.
    const glm::vec3 l = riding->gameObject().localPosition();
    desired = (glm::vec2(l.x, l.z) - pos) * 3.0f;
  } else {
    // The end of the straight stretch ahead, and a speed to brake from before it.
    std::size_t end = next;
    // Extends the target while the next steps keep the same direction. From (1,1) through (1,2)
    // and (1,3) to (2,3), the target is (1,3). A ride ends the stretch, because the ball must stop
    // on the platform.
    if (next > std::size_t(step_)) {
      const maze::CellPos d{path[next].cell.row - path[std::size_t(step_)].cell.row,
                            path[next].cell.col - path[std::size_t(step_)].cell.col};
      while (end + 1 < path.size() && !path[end + 1].ride &&
             path[end + 1].cell.row - path[end].cell.row == d.row &&
             path[end + 1].cell.col - path[end].cell.col == d.col)
        ++end;
    }
    const glm::vec3 a = maze::cellCentre(map, path[std::size_t(step_)].cell, cell);
    const glm::vec3 b = maze::cellCentre(map, path[end].cell, cell);
    const glm::vec2 from{a.x, a.z}, to{b.x, b.z};
    const bool last = end + 1 == path.size() || path[end + 1].ride;
    glm::vec2 along = to - from;
    const float length = glm::length(along);
    // At the path's last step both ends are the same cell, so the direction comes from the ball to
    // its centre; the small offset gives a ball exactly there a direction too.
    if (length > 1e-3f) along /= length;
    else along = glm::normalize(to - pos + glm::vec2(1e-4f));
    const glm::vec2 side{-along.y, along.x};
    const float ahead = glm::dot(to - pos, along);
    const float off = glm::dot(pos - from, side);
    // Into the cup or onto a lift the ball comes slowly; round a corner it may keep some speed.
    const float endSpeed = last ? 1.0f : 1.5f;
    // The highest speed from which braking still reaches endSpeed at the target. With an end speed
    // of 1, braking of 1.5 and 1 unit ahead, it is the root of 1 + 3, which is 2.
    float speed = std::sqrt(std::max(0.0f, endSpeed * endSpeed + 2.0f * braking * std::max(ahead, 0.0f)));
    speed = std::min(speed, topSpeed);
    // Past the target the speed turns negative and brings the ball back: 0.5 beyond it gives -1.
    if (ahead < 0.0f) speed = ahead * 2.0f;
    desired = along * speed - side * off * 3.0f;
  }
  const glm::vec2 accel = (desired - vel) * 4.0f;
  const float g = -maze::kBoardGravity.y * kRollingShare;
  const float limit = tilt->xClamp.y;
  auto angleFor = [&](float a) {
    // The slope's sine is a / g, clamped first because asin is undefined beyond 1. Half of g asks
    // for 30 degrees, which a limit of 25 then cuts to 25.
    return std::clamp(std::asin(std::clamp(a / g, -1.0f, 1.0f)) / kDegreesPerRadian, -limit, limit);
  };
  // A tilt about x rolls the ball along +z; a tilt about z rolls it along -x.
  const float wantX = angleFor(accel.y);
  const float wantZ = angleFor(-accel.x);
  const glm::vec3 now = board.eulerAngles();
  const float dt = e.time().deltaTime();
  // The lower bound on dt keeps a frame of zero length from making this divisor zero.
  const float perPixel = tilt->rotSpeed / 18.0f * kDegreesPerRadian * std::max(dt, 1e-4f);
  glm::vec2 drag{(wantX - signedAngle(now.x)) / perPixel, (wantZ - signedAngle(now.z)) / perPixel};
  const float most = 80.0f;
  // Shortens a long drag but keeps its direction: (120, 160) has length 200 and becomes (48, 64).
  if (glm::length(drag) > most) drag *= most / glm::length(drag);
  dragBy(drag);
}

// ---- MazeMenuBot ----------------------------------------------------------------

void MazeMenuBot::update() {
  Engine& e = engine();
  if (!e.botPlays()) return;
  idle_ += e.time().unscaledDeltaTime();
  if (idle_ < 0.6f) return;
  if (e.scenes().activeName() == maze::kMenuScene) {
    if (tapOnScreen(*this, find("PlayButton"))) idle_ = 0.0f;
    return;
  }
  LSCanvas* select = world().findComponent<LSCanvas>();
  if (!select) return;
  // The last open level, on its page.
  int last = 0;
  for (std::size_t k = 0; k < select->levels.size(); ++k) {
    auto* button = select->levels[k] ? select->levels[k].getComponent<Button>() : nullptr;
    if (button && button->interactable) last = int(k);
  }
  // Pages count from 1: with ten levels a page, index 23 lies on page 23 / 10 + 1 = 3.
  const int page = last / maze::kLevelsPerPage + 1;
  if (select->pageNumber != page) {
    if (tapOnScreen(*this, find("NextButton"))) idle_ = 0.0f;
    return;
  }
  // The button moves with the strip, so the tap waits until the slide is within one unit of its
  // end.
  const bool settled = !select->levelPage ||
                       std::abs(select->levelPage->anchoredPosition.x - maze::pageSlideTarget(page)) < 1.0f;
  if (settled && tapOnScreen(*this, select->levels[std::size_t(last)])) idle_ = 0.0f;
}

}  // namespace bg
