/*
 * Bursts a disc once the ball has dropped far enough below it, checked at each physics step. A
 * pass raises the shared combo and then calls Explode(), which takes the disc off the tower,
 * scores and pushes the parts outwards. Explode() can also be called by name, and then scores with
 * the combo as it stands.
 */
#include "tower/cheese_behavior.h"

#include "platform/physics/physics3d.h"
#include "tower/cheese_spawner.h"
#include "tower/game_controller.h"
#include "tower/perfect_sounds_manager.h"
#include "tower/player_controller.h"

namespace bg {

const OperationTable& Cheese_Behavior::ops() {
  static const OperationTable table{op<&Cheese_Behavior::Explode>("Explode")};
  return table;
}

std::vector<GameObject> Cheese_Behavior::parts() const {
  std::vector<GameObject> out;
  GameObject disc = gameObject();
  for (std::size_t i = 0, n = disc.childCount(); i < n; ++i) {
    GameObject holder = disc.child(i);
    if (holder.childCount() > 0) out.push_back(holder.child(0));
  }
  return out;
}

void Cheese_Behavior::start() {
  GameObject parent = gameObject().parent();
  if (Cheese_Spawner* spawner = parent ? parent.getComponentInParent<Cheese_Spawner>() : nullptr)
    player = spawner->player;
}

void Cheese_Behavior::fixedUpdate() {
  if (didExplode || !player) return;
  if (player.position().y >= gameObject().position().y - kPassDepth) return;
  Perfect_Sounds_Manager::playPerfectSoundTrigger = true;
  // Raised before Explode(), which multiplies by it: from a combo of 0 the first pass scores 2 and
  // the next 4.
  ++Player_Controller::cheeseCombo;
  Explode();
  didExplode = true;
}

void Cheese_Behavior::Explode() {
  if (didExplode) return;  // a disc bursts at most once
  didExplode = true;
  GameObject disc = gameObject();
  // Detached at once, not when destroyed: the spawner counts its children, so it can add a
  // replacement while this disc is still flying apart.
  disc.setParent({}, true);
  Game_Controller::SCORE += 2 * Player_Controller::cheeseCombo;
  destroy(disc, kLifeAfterBurst);
  const std::vector<GameObject> all = parts();
  for (GameObject part : all)
    if (auto* collider = part.getComponent<MeshCollider>()) collider->setTrigger(true);
  for (GameObject part : all)
    if (!part.getComponent<Rigidbody>()) part.addComponent<Rigidbody>();
  const glm::vec3 centre = disc.position();
  for (GameObject part : all) {
    auto* collider = part.getComponent<MeshCollider>();
    auto* body = part.getComponent<Rigidbody>();
    if (!collider || !body) continue;
    // The offset is not normalised, so parts farther out are pushed harder: 1.5 units away gives
    // 375 at the default 250.
    body->addForce((collider->bounds().center - centre) * forceMagnitude, ForceMode3D::Force);
  }
}

void Cheese_Behavior::TurnCheeseColored(Color c) {
  for (GameObject part : parts())
    if (auto* renderer = part.getComponent<MeshRenderer>()) renderer->ownMaterial().setColor(c);
}

}  // namespace bg
