/*
 * Drifts a sprite's colour towards one drawn at random whenever the timer in update() passes
 * changeAfter. The blend itself runs in a coroutine, which fetches the sprite anew at each step
 * and so ends if the sprite is gone.
 */
#include "tower/background_color_change.h"

#include "platform/engine.h"

namespace bg {

namespace {

float distanceSquared(Color a, Color b) {
  const Color d = a - b;
  return glm::dot(d, d);
}

}  // namespace

void Background_Color_Change::start() { thisSpriteRenderer = gameObject().getComponent<SpriteRenderer>(); }

void Background_Color_Change::update() {
  if (thisTime > changeAfter) {
    startCoroutine(ChangeColor());
    thisTime = 0.0f;
  } else {
    thisTime += engine().time().deltaTime();
  }
}

Routine Background_Color_Change::ChangeColor() {
  if (backgroundColors.empty()) co_return;
  const Color target =
      backgroundColors[std::size_t(engine().random().range(0, int(backgroundColors.size())))];
  constexpr float kTimeLimit = 1.0f;
  while (SpriteRenderer* sprite = thisSpriteRenderer.get()) {
    if (distanceSquared(sprite->color, target) < 1e-10f) break;
    // Covers a tenth of the remaining gap: a channel going from 0 to 1 reads 0.1, 0.19, 0.271. It
    // nears the target without landing on it, so the exact colour is set after the loop.
    sprite->color = sprite->color + (target - sprite->color) * 0.1f;
    const float dt = engine().time().deltaTime();
    coroutineTime += dt * 0.5f;
    if (coroutineTime > kTimeLimit) {
      coroutineTime = 0.0f;
      break;
    }
    co_await seconds(dt * 0.5);
  }
  if (SpriteRenderer* sprite = thisSpriteRenderer.get()) sprite->color = target;
  co_await nextFrame();
}

}  // namespace bg
