/*
 * Plays by queueing pointer events, in a cycle driven by update(): it reads the phase from
 * BGameManager, taps a button in the menu or after the game, and calls play() in between. start()
 * gathers the swallowable objects and the chasers once; play() then steers by turning a wanted
 * ground direction into a finger offset from a fixed press point. The pointer events go through
 * press(), moveTo() and release(), which keep fingerDown_ and finger_ in step with what was
 * queued.
 */
#include "roadball/roadball_bot.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine.h"
#include "platform/physics/physics3d.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "roadball/bgame_manager.h"
#include "roadball/enemy_character.h"
#include "roadball/rules.h"

namespace bg {

namespace {

enum class Phase { Menu, Play, Over };

glm::vec2 screenSize(Engine& e) { return {float(e.screen().width()), float(e.screen().height())}; }

// A ball that covers under 0.3 m in 1.5 s counts as stuck, and the object it was after is then
// passed over for 8 s.
constexpr float kStuckSeconds = 1.5f;
constexpr float kStuckMetres = 0.3f;
constexpr float kSkipSeconds = 8.0f;
constexpr int kSightTries = 6;
constexpr double kChooseEvery = 0.25;

}  // namespace

void RoadBallBot::start() {
  if (!town) return;
  // A std::function, since the lambda calls itself to walk the whole tree. The walk happens once,
  // so objects put under town later are not considered.
  std::function<void(GameObject)> collect = [&](GameObject o) {
    if (roadball::sizeLevelOf(o.name()) > 0) swallowable_.push_back(o);
    if (o.getComponent<EnemyCharacter>()) chasers_.push_back(o);
    for (GameObject c : o.children()) collect(c);
  };
  collect(town);
}

void RoadBallBot::press(glm::vec2 at) {
  engine().input().queue({InputEvent::Kind::PointerDown, 0, at, Key::Space});
  finger_ = at;
  fingerDown_ = true;
}

void RoadBallBot::moveTo(glm::vec2 at) {
  engine().input().queue({InputEvent::Kind::PointerMove, 0, at, Key::Space});
  finger_ = at;
}

void RoadBallBot::release() {
  if (!fingerDown_) return;
  engine().input().queue({InputEvent::Kind::PointerUp, 0, finger_, Key::Space});
  fingerDown_ = false;
}

void RoadBallBot::tapButton(GameObject button) {
  auto* control = button ? button.getComponent<Button>() : nullptr;
  // On an early return nothing is queued; update() has already restarted idle_, so the tap is
  // tried again after the next wait.
  if (!control || !control->pressable()) return;
  UiElement element;
  if (!findUiElement(world(), screenSize(engine()), button, element)) return;
  const glm::vec2 at = glm::vec2(element.toScreen * glm::vec4(element.rect.center(), 0.0f, 1.0f));
  press(at);
  release();
}

void RoadBallBot::update() {
  if (!engine().botPlays()) return;
  BGameManager* manager = BGameManager::_gameManager.get();
  if (!manager) return;
  Phase phase = manager->isMenu ? Phase::Menu : manager->gameOver ? Phase::Over : Phase::Play;
  // lastPhase_ starts at -1, so the first update counts as a change too. Lifting the finger here
  // makes play() press afresh when it next runs.
  if (int(phase) != lastPhase_) {
    lastPhase_ = int(phase);
    idle_ = 0.0f;
    release();
  }
  idle_ += engine().time().unscaledDeltaTime();
  switch (phase) {
    case Phase::Menu:
      if (idle_ > 1.0f) {
        idle_ = 0.0f;
        tapButton(playButton);
      }
      break;
    case Phase::Over:
      if (!reported_) {
        reported_ = true;
        engine().log().infof("road ball bot: {} after {:.2f} metres",
                             ball && ball.activeSelf() ? "time up" : "caught", manager->distanceReavel);
      }
      // After the time-up screen has shown its best distance.
      if (idle_ > 4.0f && manager->TimeUpUI && manager->TimeUpUI.activeSelf()) {
        idle_ = 0.0f;
        tapButton(restartButton);
      }
      break;
    case Phase::Play:
      play();
      break;
  }
}

float RoadBallBot::ballRadius() const {
  if (!ball || ball.childCount() == 0) return 0.2f;
  return roadball::colliderRadius(ball.child(0).localScale().x);
}

bool RoadBallBot::skipped(GameObject o, double now) const {
  for (const Skipped& s : skipped_)
    if (s.object == o && s.until > now) return true;
  return false;
}

GameObject RoadBallBot::chooseTarget(glm::vec3 from, float radius) {
  // The manager must exist here: update() returns early without one, before play() can make this
  // call.
  BGameManager* manager = BGameManager::_gameManager.get();
  const roadball::SizeLevels levels = manager->levels();
  const double now = engine().time().timeAsDouble();
  std::erase_if(skipped_, [&](const Skipped& s) { return s.until <= now; });
  struct Candidate {
    // Squared ground distance: enough for ordering, without a square root.
    float distance;
    GameObject object;
  };
  std::vector<Candidate> candidates;
  for (GameObject o : swallowable_) {
    if (!o || !o.activeInHierarchy() || o.isChildOf(ball)) continue;
    if (!levels.reached(roadball::sizeLevelOf(o.name())) || skipped(o, now)) continue;
    const glm::vec3 d = o.position() - from;
    candidates.push_back({d.x * d.x + d.z * d.z, o});
  }
  const auto nearest = [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; };
  const std::size_t tries = std::min<std::size_t>(kSightTries, candidates.size());
  // Only the nearest six are put in order, which also caps the raycasts per choice at six.
  std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(tries), candidates.end(), nearest);
  for (std::size_t i = 0; i < tries; ++i) {
    GameObject o = candidates[i].object;
    glm::vec3 to = o.position() - from;
    to.y = 0.0f;
    const float length = glm::length(to);
    if (length < 1e-3f) return o;
    // In sight when nothing solid stands between (the ray starts outside the ball).
    const glm::vec3 dir = to / length;
    const Ray ray{from + dir * (radius + 0.05f) + glm::vec3(0.0f, 0.05f, 0.0f), dir};
    RaycastHit hit;
    // Anything with a size mark does not block the view, even at a level the ball has not reached.
    if (!Physics3D::raycast(engine(), ray, hit, length) || hit.object == o || hit.object.isChildOf(o) ||
        roadball::sizeLevelOf(hit.object.name()) > 0)
      return o;
  }
  // With every tried object hidden, the nearest one is taken anyway; an empty object means there
  // were no candidates.
  return tries > 0 ? candidates.front().object : GameObject();
}

glm::vec2 RoadBallBot::awayFromChasers(glm::vec3 from, float radius) const {
  glm::vec2 push{0.0f};
  for (GameObject c : chasers_) {
    if (!c || !c.activeInHierarchy()) continue;
    const glm::vec3 d3 = from - c.position();
    const glm::vec2 d{d3.x, d3.z};
    const float length = glm::length(d);
    // Example: fleeRange 4, radius 0.2 and chaser scale 0.8 give a range of 5; at 2.5 m the weight
    // is 0.5 and the push 1.5, which outweighs the unit pull of a target.
    const float range = fleeRange + radius + c.localScale().x;
    if (length < 1e-3f || length > range) continue;
    const float weight = (range - length) / range;
    push += d / length * weight * 3.0f;
  }
  return push;
}

void RoadBallBot::play() {
  if (!ball || !ball.activeInHierarchy()) return;
  const glm::vec2 size = screenSize(engine());
  const double now = engine().time().timeAsDouble();
  const glm::vec3 at = ball.position();
  const float radius = ballRadius();
  // The first frame only presses and starts the headway check; dragging begins with the next one.
  if (!fingerDown_) {
    home_ = {size.x * 0.5f, size.y * 0.3f};
    press(home_);
    lastCheck_ = at;
    checkAt_ = now + kStuckSeconds;
    return;
  }
  // No headway: leave this object for a while and roll somewhere else.
  if (now >= checkAt_) {
    const glm::vec3 moved = at - lastCheck_;
    if (glm::length(glm::vec2(moved.x, moved.z)) < kStuckMetres && now >= wanderUntil_) {
      if (target_) skipped_.push_back({target_, now + kSkipSeconds});
      const float angle = engine().random().range(0.0f, 6.2831853f);
      wander_ = {std::cos(angle), std::sin(angle)};
      // 0.8 s is longer than kChooseEvery, so a new choice is due when the wander ends, and the
      // skip list takes effect then.
      wanderUntil_ = now + 0.8;
    }
    lastCheck_ = at;
    checkAt_ = now + kStuckSeconds;
  }
  glm::vec2 dir{0.0f};
  if (now < wanderUntil_) {
    dir = wander_;
  } else {
    // A new choice a few times a second, or when the last one is gone.
    if (!target_ || !target_.activeInHierarchy() || target_.isChildOf(ball) || now >= chooseAt_) {
      target_ = chooseTarget(at, radius);
      chooseAt_ = now + kChooseEvery;
    }
    if (target_) {
      const glm::vec3 d = target_.position() - at;
      dir = glm::vec2(d.x, d.z);
      if (glm::length(dir) > 1e-3f) dir = glm::normalize(dir);
    }
  }
  dir += awayFromChasers(at, radius);
  // Pulls that cancel out, or no pull at all, leave the finger where it is, so the last drag
  // holds.
  if (glm::length(dir) < 1e-3f) return;
  dir = glm::normalize(dir);
  // The lead scales with the screen height: 140 pixels at 1280 become 210 at 1920.
  moveTo(home_ + dir * dragPixels * (size.y / 1280.0f));
}

}  // namespace bg
