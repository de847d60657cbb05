/*
 * Turns pointer, key and stick input into forces on the ball, then settles its size later in the
 * frame. Contacts feed that loop: a swallowed object adds to the manager's score, which the next
 * lateUpdate turns into scale, collider radius and level flags. Score and flags live in
 * BGameManager, so movement, growth and swallowing stop early while no manager is registered.
 */
#include "roadball/ball_controller.h"

#include <algorithm>

#include "platform/audio.h"
#include "platform/engine.h"
#include "roadball/bgame_manager.h"
#include "roadball/drag_input.h"
#include "roadball/rules.h"

namespace bg {

void BBallController::start() { rgbd = gameObject().getComponent<Rigidbody>(); }

glm::vec2 BBallController::steering() const {
  const Input& in = engine().input();
  glm::vec2 d{0.0f};
  if (in.keyHeld(Key::Left) || in.keyHeld(Key::A)) d.x -= 1.0f;
  if (in.keyHeld(Key::Right) || in.keyHeld(Key::D)) d.x += 1.0f;
  if (in.keyHeld(Key::Up) || in.keyHeld(Key::W)) d.y += 1.0f;
  if (in.keyHeld(Key::Down) || in.keyHeld(Key::S)) d.y -= 1.0f;
  d += in.stick();
  const float length = glm::length(d);
  // Opposite keys cancel, and a sum longer than 1 is cut to length 1, so right plus up gives about
  // (0.71, 0.71) instead of (1, 1). Shorter sums pass unchanged, which keeps a half-tilted stick
  // at half strength.
  return length > 1.0f ? d / length : d;
}

void BBallController::update() {
  BGameManager* manager = BGameManager::_gameManager.get();
  if (!manager || manager->isMenu) return;
  const float smooth = float(inputsmoothness);
  const glm::vec3 force{valueforball.x * smooth, 0.0f, valueforball.y * smooth};
  const float dt = engine().time().deltaTime();
  const glm::vec2 steer = steering();
  if (Rigidbody* body = rgbd.get()) {
    if (DragInput::isDraging) body->addForce(force * dt * speed);
    else if (steer != glm::vec2(0.0f)) body->addForce(glm::vec3(steer.x, 0.0f, steer.y) * smooth * dt * speed);
    else body->setVelocity(glm::vec3(0.0f));
  }
  // The pointer is read after the force is applied, so a new drag direction pushes from the next
  // update on. A press without movement is set to zero by hand, because normalizing a zero vector
  // would divide by zero.
  const Input& in = engine().input();
  if (in.pointerDown()) startpos = in.pointerPosition();
  if (in.pointerHeld()) {
    endpos = in.pointerPosition();
    const glm::vec2 drag = endpos - startpos;
    valueforball = drag == glm::vec2(0.0f) ? glm::vec2(0.0f) : glm::normalize(drag);
  }
  if (in.pointerUp()) startpos = endpos = glm::vec2(0.0f);
}

void BBallController::lateUpdate() {
  BGameManager* manager = BGameManager::_gameManager.get();
  if (!manager) return;
  const float s = roadball::ballScale(manager->distanceReavel);
  newScale = glm::vec3(s);
  if (gameObject().childCount() > 0) {
    GameObject visual = gameObject().child(0);
    // f reaches 1 one second after startup and stays there. Until then the visual lies between the
    // ball's own scale and the target: own 1, target 3 and 0.5 s give 2.
    const float f = std::clamp(float(engine().time().realtimeSinceStartup()), 0.0f, 1.0f);
    const glm::vec3 own = gameObject().localScale();
    visual.setLocalScale(own + (newScale - own) * f);
    if (auto* sphere = gameObject().getComponent<SphereCollider>()) {
      const float radius = roadball::colliderRadius(visual.localScale().x);
      if (sphere->radius() != radius) sphere->setRadius(radius);
    }
  }
  roadball::SizeLevels levels = manager->levels();
  roadball::raiseLevels(levels, manager->distanceReavel);
  manager->setLevels(levels);
}

void BBallController::onContactBegin(const Contact& contact) {
  GameObject other = contact.other;
  if (!other) return;
  const std::string& name = other.name();
  if (name.find("Enemy") != std::string::npos) caught();
  BGameManager* manager = BGameManager::_gameManager.get();
  if (!manager) return;
  const float gain = roadball::swallowGain(name, manager->levels());
  if (gain > 0.0f) swallow(other, gain);
}

void BBallController::swallow(GameObject other, float gain) {
  // Needs a registered manager; onContactBegin has checked for one.
  BGameManager::_gameManager->distanceReavel += gain;
  // With its colliders off, the object can't be touched and scored again while it rides on the
  // ball.
  for (Component* c : other.components())
    if (auto* collider = dynamic_cast<Collider*>(c)) collider->setEnabled(false);
  other.setParent(gameObject(), true);
  // The body goes for good: a switched-off body is out of the physics world,
  // and the car that carried it stops driving.
  if (auto* body = other.getComponent<Rigidbody>()) body->setEnabled(false);
  if (!swallowEffect.empty())
    engine().templates().spawn(world(), swallowEffect, other.position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (AudioSource* sound = swallowSound.get()) sound->playOneShot(sound->clip);
}

void BBallController::caught() {
  if (caught_) return;
  caught_ = true;
  GameObject ball = gameObject();
  const glm::vec3 at = ball.position();
  const glm::vec3 scale = ball.localScale();
  ball.setActive(false);
  if (BGameManager* manager = BGameManager::_gameManager.get()) manager->gameOver = true;
  if (destroyeffect.empty()) return;
  // No parent is passed: under the ball, which is inactive by now, the effect would not show.
  if (GameObject effect =
          engine().templates().spawn(world(), destroyeffect, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
    effect.setLocalScale(scale);
}

}  // namespace bg
