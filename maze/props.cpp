#include "maze/props.h"

#include <algorithm>
#include <cmath>

#include "maze/q_button_canvas.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace bg {

void QRandomColor::start() {
  if (flag || colors.empty()) return;
  auto* renderer = gameObject().getComponent<MeshRenderer>();
  if (!renderer) return;
  const int pick = engine().random().range(0, int(colors.size()));
  renderer->ownMaterial().setColor(colors[std::size_t(pick)]);
}

void QRandomColor::update() {
  if (!flag) return;
  GameObject parent = gameObject().parent();
  GameObject grandparent = parent ? parent.parent() : GameObject();
  auto* source = grandparent ? grandparent.getComponent<MeshRenderer>() : nullptr;
  auto* own = gameObject().getComponent<MeshRenderer>();
  if (!source || !own) return;
  own->ownMaterial().setColor(tintOf(source->material));
}

// Props ride a tilting board, so they bob about their place on it.
void QRotate::start() { initialPos = gameObject().localPosition(); }

void QRotate::update() {
  if (doRotate) gameObject().rotate(angles, Space::Self);
  if (doLevitate) {
    // Bobs about the height it started at.
    const float t = engine().time().time();
    glm::vec3 p = gameObject().localPosition();
    p.y = initialPos.y + magnitude * std::sin(t * frequency * 0.017453292f);
    gameObject().setLocalPosition(p);
  }
}

void AnimDelay64::start() {
  auto* animation = gameObject().getComponent<Animator>();
  if (!animation) return;
  animation->setEnabled(false);
  Ref<Animator> later(animation);
  invoke([later] {
    if (later) later->setEnabled(true);
  }, delay);
}

void QCameraFollow::start() {
  if (!target) target = findWithTag("Player");
  if (target) offset = gameObject().position() - target.position();
  if (GameObject canvas = findWithTag("ButtonCanvas")) buttonCanvas = canvas.getComponent<QButtonCanvas>();
}

void QCameraFollow::lateUpdate() {
  const float dt = engine().time().deltaTime();
  if (buttonCanvas && buttonCanvas->win) {
    if (auto* camera = gameObject().getComponent<Camera>())
      camera->fieldOfView = lerpClamped(camera->fieldOfView, endFOV, std::min(dt * 3.0f, 1.0f));
    return;
  }
  if (!target) return;
  const glm::vec3 p = gameObject().position();
  const float t = std::min(dt * damp, 1.0f);
  const glm::vec3 step = (target.position() + offset - p) * t;
  // A step far below a pixel is not taken: the camera comes to rest (a
  // hair short of its aim) instead of creeping on for a minute after the ball
  // settled, which would have the window draw the whole board every frame.
  if (glm::length(step) < kLeastStep) return;
  gameObject().setPosition(p + step);
}

}  // namespace bg
