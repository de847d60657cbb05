#include "hop/hop_bot.h"

#include <cmath>

#include "hop/circle.h"
#include "hop/game_manager.h"
#include "hop/looper.h"
#include "hop/move_player.h"
#include "platform/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"

namespace bg {

namespace {

// The circle the ball has to go through next: the nearest one whose middle is
// still ahead of the ball and that can be crossed (its triggers are on).
GameObject nextCircle(const Looper& looper, float ballX) {
  GameObject best;
  for (const GameObject& c : looper.ListCircles()) {
    if (!c || !c.activeSelf()) continue;
    const Circle* circle = c.getComponent<Circle>();
    if (!circle || !circle->aboveCircle || !circle->aboveCircle->enabled()) continue;
    if (c.position().x + 0.3f < ballX) continue;
    if (!best || c.position().x < best.position().x) best = c;
  }
  return best;
}

// Where a ball at `y` moving up at `vy` comes down through the height `plane`,
// in seconds from now (it may be below the plane already: then 0).
float secondsToFallThrough(float y, float vy, float g, float plane) {
  const float d = vy * vy + 2.0f * g * (y - plane);
  if (d < 0.0f || y < plane) return 0.0f;
  return (vy + std::sqrt(d)) / g;
}

}  // namespace

bool HopBot::wantsHop(glm::vec2 ball, glm::vec2 velocity, const MovePlayer& player, float g,
                      const GameObject& circle) const {
  if (player.tapCount == 0) return true;
  // A hop replaces the velocity: hopping while the ball still rises only lifts it higher.
  if (velocity.y > 0.0f) return false;
  if (!circle) return ball.y < 0.5f;
  const glm::vec2 c{circle.position().x, circle.position().y};
  const float dx = c.x - ball.x;
  // Far from the circle: cruise a little above its height.
  if (dx > 2.2f) return ball.y < c.y + 0.3f;
  // Under the circle's height before it: climb.
  if (ball.y < c.y) return true;
  if (g <= 0.0f) return false;  // a ball without gravity never comes down
  // Above it: come down through it. Hop only when this fall would land before
  // the circle and a hop from here lands in it.
  const float noHop = ball.x + player.velocityX * secondsToFallThrough(ball.y, velocity.y, g, c.y);
  if (noHop >= c.x - aim) return false;
  const float withHop = ball.x + player.velocityX * secondsToFallThrough(ball.y, player.velocityY, g, c.y);
  return withHop <= c.x + aim;
}

void HopBot::playAgain(int score) {
  auto* button = restartButton ? restartButton.getComponent<Button>() : nullptr;
  if (!button || !button->pressable()) return;
  Engine& e = engine();
  UiElement element;
  if (!findUiElement(world(), {float(e.screen().width()), float(e.screen().height())}, restartButton, element)) return;
  e.log().infof("hop bot: game over after {} points, playing again", score);
  const glm::vec2 at = glm::vec2(element.toScreen * glm::vec4(element.rect.center(), 0.0f, 1.0f));
  e.input().queue({InputEvent::Kind::PointerDown, 0, at, Key::Space});
  e.input().queue({InputEvent::Kind::PointerUp, 0, at, Key::Space});
}

void HopBot::update() {
  if (!engine().botPlays()) return;
  if (cooldown_ > 0) --cooldown_;
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->IsGameOver) {
    overFor_ += engine().time().unscaledDeltaTime();
    if (overFor_ < restSeconds) return;
    overFor_ = 0.0f;  // pressed again a rest later should this press miss
    playAgain(gm->Score);
    return;
  }
  if (!gm || !gm->Player || cooldown_ > 0) return;
  auto* player = gm->Player.getComponent<MovePlayer>();
  auto* body = gm->Player.getComponent<Rigidbody2D>();
  const Looper* looper = gameObject().getComponent<Looper>();
  if (!player || !body || !looper) return;

  const glm::vec3 ball = gm->Player.position();
  const float g = -Physics2D::gravity(engine()).y * body->gravityScale();
  if (!wantsHop({ball.x, ball.y}, body->velocity(), *player, g, nextCircle(*looper, ball.x))) return;
  Input& input = engine().input();
  input.queue({InputEvent::Kind::KeyDown, 0, {}, Key::Space});
  input.queue({InputEvent::Kind::KeyUp, 0, {}, Key::Space});
  cooldown_ = framesBetweenTaps;
}

}  // namespace bg
