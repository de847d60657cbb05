#include "tower/tower_bot.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/physics/physics3d.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "tower/cheese_behavior.h"
#include "tower/cheese_spawner.h"
#include "tower/game_controller.h"
#include "tower/player_controller.h"

namespace bg {

namespace {

using State = Game_Controller::GameState;

glm::vec2 screenSize(Engine& e) { return {float(e.screen().width()), float(e.screen().height())}; }

}  // namespace

void TowerBot::press(glm::vec2 at) {
  engine().input().queue({InputEvent::Kind::PointerDown, 0, at, Key::Space});
  finger_ = at;
  fingerDown_ = true;
}

void TowerBot::moveTo(glm::vec2 at) {
  engine().input().queue({InputEvent::Kind::PointerMove, 0, at, Key::Space});
  finger_ = at;
}

void TowerBot::release() {
  if (!fingerDown_) return;
  engine().input().queue({InputEvent::Kind::PointerUp, 0, finger_, Key::Space});
  fingerDown_ = false;
}

void TowerBot::tapButton(GameObject button) {
  auto* control = button ? button.getComponent<Button>() : nullptr;
  if (!control || !control->pressable()) return;
  UiElement element;
  if (!findUiElement(world(), screenSize(engine()), button, element)) return;
  const glm::vec2 centre = element.rect.center();
  const glm::vec2 at = glm::vec2(element.toScreen * glm::vec4(centre, 0.0f, 1.0f));
  press(at);
  release();
}

void TowerBot::countPasses() {
  const int combo = Player_Controller::cheeseCombo;
  if (combo > lastCombo_) discsPassed += combo - lastCombo_;
  lastCombo_ = combo;
  if (discsPassed >= kMilestone && !milestoneLogged_) {
    milestoneLogged_ = true;
    engine().log().infof("tower bot: {} discs passed", kMilestone);
  }
}

void TowerBot::update() {
  if (!engine().botPlays()) return;
  countPasses();
  const State state = Game_Controller::gameState;
  if (int(state) != lastState_) {
    if (lastState_ == int(State::GAME) && state == State::GAMEOVER)
      engine().log().infof("tower bot: game over after {} discs", discsPassed);
    lastState_ = int(state);
    idle_ = 0.0f;
    release();
  }
  idle_ += engine().time().unscaledDeltaTime();
  if (state == State::MENU && idle_ > 1.0f) {
    idle_ = 0.0f;
    discsPassed = 0;
    milestoneLogged_ = false;
    tapButton(playButton);
  } else if (state == State::GAMEOVER && idle_ > 1.5f) {
    idle_ = 0.0f;
    tapButton(replayButton);
  } else if (state == State::GAME) {
    play();
  }
}

GameObject TowerBot::discBelow(float y, GameObject& above) const {
  above = {};
  if (!tower) return {};
  for (GameObject disc : tower.gameObject().children()) {
    if (disc.position().y < y) return disc;
    above = disc;
  }
  return {};
}

std::array<TowerBot::Under, TowerBot::kSamples> TowerBot::scan(GameObject disc) const {
  std::array<Under, kSamples> ring{};
  const glm::vec3 b = ball.position();
  const float depth = b.y - disc.position().y + discBottom + 0.2f;
  for (int i = 0; i < kSamples; ++i) {
    const float turn = float(i * kStep);
    glm::vec3 p = eulerToQuat({0.0f, -turn, 0.0f}) * glm::vec3(b.x, 0.0f, b.z);
    p.y = b.y - ballRadius - 0.02f;
    RaycastHit hit;
    ring[std::size_t(i)] = Under::Gap;
    if (!Physics3D::raycast(engine(), Ray{p, {0.0f, -1.0f, 0.0f}}, hit, depth)) continue;
    auto* owner = hit.object.parent() ? hit.object.parent().getComponentInParent<Cheese_Behavior>() : nullptr;
    if (!owner || owner->gameObject() != disc) continue;
    ring[std::size_t(i)] = hit.object.compareTag("Enemy") ? Under::Enemy : Under::Cheese;
  }
  return ring;
}

float TowerBot::chooseTurn(const std::array<Under, kSamples>& ring) const {
  auto at = [&](int i) { return ring[std::size_t(((i % kSamples) + kSamples) % kSamples)]; };
  // Near the pole the ball covers about 13 degrees either side of its place:
  // three samples.
  auto gapAt = [&](int i) {
    for (int d = -3; d <= 3; ++d)
      if (at(i + d) != Under::Gap) return false;
    return true;
  };
  auto safeAt = [&](int i) {
    for (int d = -2; d <= 2; ++d)
      if (at(i + d) == Under::Enemy) return false;
    return true;
  };
  const bool perfect = Player_Controller::cheeseCombo >= Player_Controller::kPerfectCombo;
  // The nearest gap, either way; else the nearest safe place to land.
  for (int d = 0; d <= kSamples / 2; ++d)
    for (int s : {d, -d})
      if (gapAt(s)) return float(s * kStep);
  if (perfect || safeAt(0)) return 0.0f;
  for (int d = 1; d <= kSamples / 2; ++d)
    for (int s : {d, -d})
      if (safeAt(s)) return float(s * kStep);
  return 0.0f;
}

void TowerBot::play() {
  if (!ball || !tower) return;
  const float y = ball.position().y;
  GameObject above;
  GameObject disc = discBelow(y, above);
  if (!disc) return;
  // Clear of the slabs of the disc above and the disc below.
  const bool clearAbove = !above || y + ballRadius < above.position().y - discBottom - 0.05f;
  const bool clearBelow = y - ballRadius > disc.position().y - discTop - 0.01f;
  if (!clearAbove || !clearBelow) return;
  float turn = chooseTurn(scan(disc));
  if (turn > 180.0f) turn -= 360.0f;
  if (std::abs(turn) < 1.0f) return;
  turn = std::clamp(turn, -maxTurnPerFrame, maxTurnPerFrame);
  const float k = tower->angleModifier;
  if (k == 0.0f) return;
  const glm::vec2 size = screenSize(engine());
  const float dx = -turn / k;  // the tower turns by -dx * angleModifier
  const glm::vec2 home{size.x * 0.5f, size.y * 0.2f};
  if (!fingerDown_) {
    press(home);
    return;  // the press itself turns nothing
  }
  const float x = finger_.x + dx;
  if (x < size.x * 0.08f || x > size.x * 0.92f) {
    release();
    return;
  }
  moveTo({x, finger_.y});
}

}  // namespace bg
