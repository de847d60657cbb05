#include "tower/player_controller.h"

#include <algorithm>

#include "tower/cheese_behavior.h"
#include "tower/game_controller.h"

namespace bg {

namespace {

void play(const Ref<AudioSource>& sound) {
  if (AudioSource* s = sound.get()) s->play();
}

}  // namespace

void Player_Controller::start() { initialPosition = gameObject().position(); }

void Player_Controller::update() {
  if (!resetTrigger) return;
  gameObject().setPosition(initialPosition);  // the body keeps its velocity
  resetTrigger = false;
}

void Player_Controller::Bounce() {
  if (Rigidbody* body = thisRigidbody.get()) body->setVelocity({0.0f, bounceForce, 0.0f});
  play(bounceSound);
}

void Player_Controller::PerfectLanding(GameObject part) {
  GameObject parent = part.parent();
  if (Cheese_Behavior* disc = parent ? parent.getComponentInParent<Cheese_Behavior>() : nullptr) {
    disc->Explode();
    disc->TurnCheeseColored(kPerfectColor);
  }
  play(cheesePerfectExplodeSound);
}

void Player_Controller::fixedUpdate() { stepStartY_ = gameObject().position().y; }

bool Player_Controller::SettleOnTop(GameObject part) {
  auto* collider = part.getComponent<Collider>();
  auto* sphere = gameObject().getComponent<SphereCollider>();
  if (!collider || !sphere) return true;
  const Bounds box = collider->bounds();
  const float top = box.center.y + box.size.y * 0.5f;
  const float bottom = box.center.y - box.size.y * 0.5f;
  glm::vec3 at = gameObject().position();
  // A part turned over a ball already below it is not a landing: the ball drops on.
  if (std::max(at.y, stepStartY_) <= bottom) return false;
  // Fallen or turned into the part: the ball, which only moves up and down, sits on its top.
  const float resting = top + sphere->radius();
  if (at.y < resting) {
    at.y = resting;
    if (Rigidbody* body = thisRigidbody.get()) body->teleport(at);
    else gameObject().setPosition(at);
  }
  return true;
}

void Player_Controller::Land(GameObject part) {
  const bool playing = Game_Controller::gameState == Game_Controller::GameState::GAME;
  if (part.compareTag("Cheese")) {
    if (Game_Controller::gameoverTrigger1) return;
    Bounce();
    if (cheeseCombo >= kPerfectCombo) PerfectLanding(part);
    cheeseCombo = 0;
  } else if (part.compareTag("Enemy")) {
    if (cheeseCombo >= kPerfectCombo) {
      Bounce();
      PerfectLanding(part);
    } else if (playing) {
      Game_Controller::gameoverTrigger = true;
      Game_Controller::gameoverTrigger1 = true;
    } else if (!Game_Controller::gameoverTrigger1) {
      Bounce();  // a death belongs to a game being played: elsewhere the part is only a floor
    }
    cheeseCombo = 0;
  }
}

bool Player_Controller::isPart(GameObject o) { return o && (o.compareTag("Cheese") || o.compareTag("Enemy")); }

void Player_Controller::onContactBegin(const Contact& contact) {
  GameObject other = contact.other;
  if (!isPart(other)) return;
  if (!(Game_Controller::gameoverTrigger1 && other.compareTag("Cheese"))) SettleOnTop(other);
  Land(other);
}

void Player_Controller::onContactStay(const Contact& contact) {
  // A ball lying on a part, or held inside one, lands again: it never rests on
  // the tower while it should bounce.
  GameObject other = contact.other;
  if (!isPart(other) || (Game_Controller::gameoverTrigger1 && other.compareTag("Cheese"))) return;
  const Rigidbody* body = thisRigidbody.get();
  if (body && body->velocity().y >= kLeaving * bounceForce) return;
  if (SettleOnTop(other)) Land(other);
}

void Player_Controller::onTriggerBegin(const Contact& contact) {
  GameObject other = contact.other;
  if (!other || !other.compareTag("Diamond")) return;
  destroy(other);
  ++Game_Controller::COINS;
  play(diamondSound);
}

}  // namespace bg
