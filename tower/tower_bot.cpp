#include "tower/tower_bot.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine.h"
#include "platform/math.h"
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

// The angle of a point about the vertical axis, from +x towards +z, in degrees.
float polarDegrees(glm::vec3 p) { return glm::degrees(std::atan2(p.z, p.x)); }

float wrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0.0f ? a + 360.0f : a;
}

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

GameObject TowerBot::discAfter(GameObject disc) const {
  bool found = false;
  for (GameObject d : tower.gameObject().children()) {
    if (found) return d;
    found = d == disc;
  }
  return {};
}

TowerBot::Ring TowerBot::scan(GameObject disc) const {
  Ring ring{};
  ring.fill(Under::Gap);
  auto* owner = disc ? disc.getComponent<Cheese_Behavior>() : nullptr;
  if (!owner) return ring;
  // Each part covers sectorDegrees of the circle from the angle its own x axis
  // points at; sample i is what a turn of i * kStep brings under the ball.
  const float ballAngle = polarDegrees(ball.position());
  for (GameObject part : owner->parts()) {
    const float from = polarDegrees(part.rotation() * glm::vec3(1.0f, 0.0f, 0.0f));
    const Under kind = part.compareTag("Enemy") ? Under::Enemy : Under::Cheese;
    for (int i = 0; i < kSamples; ++i)
      if (wrapDegrees(ballAngle + float(i * kStep) - from) < sectorDegrees) ring[std::size_t(i)] = kind;
  }
  return ring;
}

float TowerBot::chooseTurn(const Ring& ring, const Ring& next) const {
  auto at = [](const Ring& r, int i) { return r[std::size_t(((i % kSamples) + kSamples) % kSamples)]; };
  // Near the pole the ball covers about 11 degrees either side of its place:
  // three samples and a little room.
  auto gapAt = [&](const Ring& r, int i) {
    for (int d = -3; d <= 3; ++d)
      if (at(r, i + d) != Under::Gap) return false;
    return true;
  };
  auto safeAt = [&](const Ring& r, int i) {
    for (int d = -2; d <= 2; ++d)
      if (at(r, i + d) == Under::Enemy) return false;
    return true;
  };
  // The whole tower turns as one: through a gap, the ball lands on the next
  // disc at the same turn. The nearest gap above a safe place, else the
  // nearest gap; else the nearest safe place to land.
  for (bool landSafe : {true, false})
    for (int d = 0; d <= kSamples / 2; ++d)
      for (int s : {d, -d})
        if (gapAt(ring, s) && (!landSafe || safeAt(next, s))) return float(s * kStep);
  const bool perfect = Player_Controller::cheeseCombo >= Player_Controller::kPerfectCombo;
  if (perfect || safeAt(ring, 0)) return 0.0f;
  for (int d = 1; d <= kSamples / 2; ++d)
    for (int s : {d, -d})
      if (safeAt(ring, s)) return float(s * kStep);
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
  // One plan per disc, held as the tower's angle to reach: choosing afresh
  // every frame would waver between two places and never get to either.
  const float towerAngle = polarDegrees(tower.gameObject().rotation() * glm::vec3(1.0f, 0.0f, 0.0f));
  if (disc != planDisc_) {
    planDisc_ = disc;
    planAngle_ = towerAngle - chooseTurn(scan(disc), scan(discAfter(disc)));
  }
  float turn = wrapDegrees(towerAngle - planAngle_);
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
