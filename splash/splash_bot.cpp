#include "splash/splash_bot.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/physics/physics3d.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "splash/player_script.h"
#include "splash/tap_to_play.h"

namespace bg {

namespace {

glm::vec2 screenSize(Engine& e) { return {float(e.screen().width()), float(e.screen().height())}; }

// The pad the ball is heading for: the first one of the track not landed on
// yet. The list keeps every pad of the game, the gone ones at its front, so it
// is read from the back, as far as the first gone pad.
GameObject nextPad(const playerScript& player) {
  GameObject next;
  for (auto it = player.spawnedObje.rbegin(); it != player.spawnedObje.rend() && it->alive(); ++it)
    if (it->compareTag("splash")) next = *it;
  return next;
}

// Seconds a ball dropped at `vy` (negative, down) from `height` above a surface
// takes to reach it, under gravity `g` (negative).
float secondsToDrop(float height, float vy, float g) {
  if (height <= 0.0f) return 0.0f;
  if (g >= 0.0f) return vy < 0.0f ? height / -vy : 1e9f;
  // height + vy t + g t^2 / 2 = 0, the positive root.
  const float a = -0.5f * g, b = -vy;
  return (-b + std::sqrt(b * b + 4.0f * a * height)) / (2.0f * a);
}

}  // namespace

bool SplashBot::dropLandsOnNextPad() const {
  const auto* player = ball ? ball.getComponent<playerScript>() : nullptr;
  const auto* body = ball ? ball.getComponent<Rigidbody>() : nullptr;
  if (!player || !body || !player->playerState) return false;
  GameObject pad = nextPad(*player);
  if (!pad) return false;
  // The tap takes effect in the next frame.
  const float dt = engine().time().unscaledDeltaTime() * engine().time().timeScale();
  const glm::vec3 v = body->velocity();
  if (v.y > 0.0f && ball.position().y < padTop + ballRadius + 0.3f) return false;  // still leaving the pad
  const glm::vec3 from = ball.position() + v * dt;
  const glm::vec2 along{player->xForce, player->zForce};
  const float speed = glm::length(along);
  if (speed <= 0.0f) return false;
  const float t = secondsToDrop(from.y - (padTop + ballRadius), -12.0f, Physics3D::gravity(engine()).y);
  const glm::vec2 landing = glm::vec2(from.x, from.z) + along * t;
  const glm::vec2 target{pad.position().x, pad.position().z};
  return glm::dot(landing - target, along / speed) >= -aim;
}

void SplashBot::tapAt(glm::vec2 screen) {
  Input& input = engine().input();
  input.queue({InputEvent::Kind::PointerDown, 0, screen, Key::Space});
  input.queue({InputEvent::Kind::PointerUp, 0, screen, Key::Space});
}

void SplashBot::tapButton(GameObject button) {
  auto* control = button ? button.getComponent<Button>() : nullptr;
  if (!control || !control->pressable()) return;
  UiElement element;
  if (!findUiElement(world(), screenSize(engine()), button, element)) return;
  tapAt(glm::vec2(element.toScreen * glm::vec4(element.rect.center(), 0.0f, 1.0f)));
}

void SplashBot::update() {
  if (!engine().botPlays()) return;
  idle_ += engine().time().unscaledDeltaTime();
  auto* title = gameObject().getComponent<tapToPlay>();
  auto* player = ball ? ball.getComponent<playerScript>() : nullptr;
  if (title && title->enabled()) {
    if (idle_ < restSeconds) return;
    idle_ = 0.0f;
    const glm::vec2 size = screenSize(engine());
    tapAt({size.x * 0.5f, size.y * 0.45f});
    return;
  }
  if (player && player->enabled()) {
    if (player->scoreInt != lastScore_) {
      lastScore_ = player->scoreInt;
      if (lastScore_ >= kMilestone && !milestoneLogged_) {
        milestoneLogged_ = true;
        engine().log().infof("splash bot: {} pads passed", kMilestone);
      }
    }
    if (dropLandsOnNextPad()) tapAt(screenSize(engine()) * 0.5f);
    idle_ = 0.0f;
    return;
  }
  if (!over_ && lastScore_ >= 0) {
    over_ = true;
    engine().log().infof("splash bot: game over after {} pads", lastScore_);
    idle_ = 0.0f;
  }
  if (over_ && idle_ >= restSeconds) {
    idle_ = 0.0f;
    tapButton(retryButton);
  }
}

}  // namespace bg
