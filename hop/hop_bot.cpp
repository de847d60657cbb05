#include "hop/hop_bot.h"

#include "hop/circle.h"
#include "hop/game_manager.h"
#include "hop/looper.h"
#include "hop/move_player.h"
#include "platform/engine.h"
#include "platform/physics2d.h"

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

}  // namespace

void HopBot::update() {
  if (!engine().botPlays()) return;
  if (cooldown_ > 0) --cooldown_;
  GameManager* gm = GameManager::instance.get();
  if (!gm || gm->IsGameOver || !gm->Player || cooldown_ > 0) return;
  auto* player = gm->Player.getComponent<MovePlayer>();
  auto* body = gm->Player.getComponent<Rigidbody2D>();
  const Looper* looper = gameObject().getComponent<Looper>();
  if (!player || !body || !looper) return;

  const glm::vec3 ball = gm->Player.position();
  float targetY = 0.6f;
  if (GameObject circle = nextCircle(*looper, ball.x)) {
    const float dx = circle.position().x - ball.x;
    targetY = circle.position().y + lead;
    // Right over the circle: let the ball drop through it.
    if (dx < 0.45f) targetY = circle.position().y - 0.9f;
  }
  const bool waiting = player->tapCount == 0;
  const bool falling = body->velocity().y <= 0.0f;
  if (waiting || (falling && ball.y < targetY)) {
    Input& input = engine().input();
    input.queue({InputEvent::Kind::KeyDown, 0, {}, Key::Space});
    input.queue({InputEvent::Kind::KeyUp, 0, {}, Key::Space});
    cooldown_ = framesBetweenTaps;
  }
}

}  // namespace bg
