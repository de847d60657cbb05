/*
 * Keeps the tower filled by at most one new disc a frame, and turns it while a game is on. The
 * child list is the only record of the stack: its length tells whether a disc is due and its last
 * child where that disc goes, so new discs must be added at the end.
 */
#include "tower/cheese_spawner.h"

#include <algorithm>

#include "platform/engine.h"
#include "tower/game_controller.h"

namespace bg {

namespace {

constexpr float kPi = 3.1415927f;

glm::vec3 negated(glm::vec2 p) { return {-p.x, -p.y, 0.0f}; }

}  // namespace

// A draw of 1 turns the disc by 90 degrees and a draw of pi by about 145, so the angles are not
// evenly spread.
glm::quat Cheese_Spawner::spawnTurn(float r) { return glm::normalize(glm::quat(1.0f, 0.0f, r, 0.0f)); }

void Cheese_Spawner::start() {
  pressedPos = glm::vec3(0.0f);
  actualPos = glm::vec3(0.0f);
}

void Cheese_Spawner::update() {
  if (int(gameObject().childCount()) < initialCheeses) SpawnCheese(nextSpawnPosition());
  if (Game_Controller::gameState == Game_Controller::GameState::GAME) {
    DragRotation();
    KeyRotation();
  }
  if (resetTrigger) {
    for (GameObject disc : gameObject().children()) destroy(disc);
    resetTrigger = false;
  }
}

glm::vec3 Cheese_Spawner::nextSpawnPosition() const {
  GameObject tower = gameObject();
  const std::size_t n = tower.childCount();
  if (n == 0) return {0.0f, initialYSpawn, 0.0f};
  return {0.0f, tower.child(n - 1).position().y - distanceBetweenCheeses, 0.0f};
}

void Cheese_Spawner::SpawnCheese(glm::vec3 position) {
  Random& random = engine().random();
  int index = random.range(0, int(cheesePrefabs.size()));
  glm::quat turn = spawnTurn(random.range(0.0f, kPi));
  // The first disc lies unturned, and uses template 0 unless the score already calls for enemy
  // templates.
  if (gameObject().childCount() == 0) {
    index = 0;
    turn = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  const std::string* path = nullptr;
  if (Game_Controller::SCORE >= startSpawningEnemiesAt && !cheeseEnemiesPrefabs.empty()) {
    path = &cheeseEnemiesPrefabs[std::size_t(random.range(0, int(cheeseEnemiesPrefabs.size())))];
  } else if (!cheesePrefabs.empty()) {
    path = &cheesePrefabs[std::size_t(index)];
  }
  if (!path) return;
  engine().templates().spawn(world(), *path, position, turn, gameObject());
}

void Cheese_Spawner::DragRotation() {
  Input& input = engine().input();
  if (input.pointerDown()) {
    // Both points start at the press, so the first held frame does not measure from where the last
    // drag ended.
    pressedPos = actualPos = negated(input.pointerPosition());
  } else if (input.pointerHeld()) {
    actualPos = negated(input.pointerPosition());
    gameObject().rotate({0.0f, (actualPos.x - pressedPos.x) * angleModifier, 0.0f});
    // Moving the start along makes each frame turn only by its own movement; a step of 50 pixels
    // to the right gives -50 * 0.4 = -20 degrees.
    pressedPos = actualPos;
  } else if (input.pointerUp()) {
    pressedPos = actualPos;
  }
}

void Cheese_Spawner::KeyRotation() {
  const Input& in = engine().input();
  const float right = float(in.keyHeld(Key::Right) || in.keyHeld(Key::D)) -
                      float(in.keyHeld(Key::Left) || in.keyHeld(Key::A));
  // Opposite keys cancel out, and a key together with the stick turns no faster than either alone.
  const float push = std::clamp(right + in.stick().x, -1.0f, 1.0f);
  // Rightwards as a drag to the right: the tower turns the other way about its axis.
  if (push != 0.0f) gameObject().rotate({0.0f, -push * keyTurnSpeed * engine().time().deltaTime(), 0.0f});
}

}  // namespace bg
