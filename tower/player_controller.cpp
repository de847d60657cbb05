#include "tower/player_controller.h"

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

void Player_Controller::onContactBegin(const Contact& contact) {
  GameObject other = contact.other;
  if (!other) return;
  if (other.compareTag("Cheese")) {
    if (Game_Controller::gameoverTrigger1) return;
    Bounce();
    if (cheeseCombo >= kPerfectCombo) PerfectLanding(other);
    cheeseCombo = 0;
  } else if (other.compareTag("Enemy")) {
    if (cheeseCombo < kPerfectCombo) {
      Game_Controller::gameoverTrigger = true;
      Game_Controller::gameoverTrigger1 = true;
    } else {
      Bounce();
      PerfectLanding(other);
    }
    cheeseCombo = 0;
  }
}

void Player_Controller::onTriggerBegin(const Contact& contact) {
  GameObject other = contact.other;
  if (!other || !other.compareTag("Diamond")) return;
  destroy(other);
  ++Game_Controller::COINS;
  play(diamondSound);
}

}  // namespace bg
