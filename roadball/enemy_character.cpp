#include "roadball/enemy_character.h"

#include "platform/engine.h"
#include "roadball/ball_controller.h"
#include "roadball/bgame_manager.h"

namespace bg {

void EnemyCharacter::start() {
  navAgent = gameObject().getComponent<NavMeshAgent>();
  // Invisible until the game runs.
  gameObject().setLocalScale(glm::vec3(t / kGrowSeconds));
}

void EnemyCharacter::update() {
  BGameManager* manager = BGameManager::_gameManager.get();
  if (!manager || manager->isMenu) return;
  const float dt = engine().time().deltaTime();
  if (gameObject().childCount() > 0) gameObject().child(0).rotate({kRollDegreesPerSecond * dt, 0.0f, 0.0f});
  if (NavMeshAgent* agent = navAgent.get(); agent && Trackobject) agent->setDestination(Trackobject.position());
  t += dt;
  gameObject().setLocalScale(glm::vec3(t / kGrowSeconds));
}

void EnemyCharacter::onContactBegin(const Contact& contact) {
  GameObject other = contact.other;
  if (!other || other.name().find("Ball") == std::string::npos) return;
  // The ball may hear of the touch after this side has switched it off; it is
  // told here so that the catch always ends the game.
  if (auto* ball = other.getComponent<BBallController>()) ball->caught();
  other.setActive(false);
}

}  // namespace bg
