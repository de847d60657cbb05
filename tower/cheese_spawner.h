#pragma once
// Cheese_Spawner: the tower. It keeps `initialCheeses` discs as its children,
// stacked downwards, each a random template turned by a random angle (enemy
// templates only once the score reaches `startSpawningEnemiesAt`); it turns
// the whole stack about its vertical axis under the player's horizontal drag
// (or the arrow keys, A/D and a game controller's left stick) while the game is on, and clears the stack on the controller's reset request.
// Its children are exactly its live, unburst discs; the last is the lowest.

#include <string>
#include <vector>

#include "platform/scene_graph.h"

namespace bg {

class Cheese_Spawner : public Component {
  BG_COMPONENT(Cheese_Spawner)
 public:
  // Request of the controller: remove every disc (served next frame).
  static inline bool resetTrigger = false;

  GameObject player;                             // the ball, handed to every disc
  std::vector<std::string> cheesePrefabs;        // template paths; element 0 starts every stack
  std::vector<std::string> cheeseEnemiesPrefabs;
  float initialYSpawn = 0.0f;
  float distanceBetweenCheeses = 2.0f;
  int initialCheeses = 10;
  int startSpawningEnemiesAt = 40;
  float angleModifier = 0.4f;  // degrees per pixel of horizontal drag
  // Degrees a second while Left/Right (or A/D) is held or the left stick is
  // pushed all the way; a key turns as a drag the same way would.
  float keyTurnSpeed = 180.0f;
  glm::vec3 pressedPos{0.0f};
  glm::vec3 actualPos{0.0f};

  void start() override;
  void update() override;

  // Where the next disc goes: below the lowest, or at the top of an empty stack.
  glm::vec3 nextSpawnPosition() const;
  // The turn of a new disc for a draw r in [0, pi]: the normalised quaternion
  // (0, r, 0, 1), a turn of 2 atan(r) about the vertical axis.
  static glm::quat spawnTurn(float r);

 private:
  void SpawnCheese(glm::vec3 position);
  void DragRotation();
  void KeyRotation();
};

}  // namespace bg
