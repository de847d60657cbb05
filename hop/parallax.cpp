/*
 * Moves two rows of background pieces left in update, the mountains only while the player's body
 * moves right. A repeating Check for each row lets RePlace carry the row's first piece to its far
 * end once that piece is too far from the player. The piece widths are measured in awake because
 * start launches the checks that use them.
 */
#include "hop/parallax.h"

#include <cmath>

#include "hop/game_manager.h"
#include "hop/looper.h"
#include "platform/engine.h"
#include "platform/physics/physics2d.h"

namespace bg {

namespace {

// The first piece stands for its whole row; without one, or without its collider, the width is 0.
float pieceWidth(const std::vector<GameObject>& row) {
  if (row.empty() || !row.front()) return 0.0f;
  auto* box = row.front().getComponent<BoxCollider2D>();
  return box ? box->size().x * row.front().localScale().x : 0.0f;
}

}  // namespace

void Parallax::awake() {
  mountainWidth = pieceWidth(mountains);
  cloudBlockWidth = pieceWidth(clouds);
}

void Parallax::start() {
  gameManager = GameManager::instance;
  if (gameManager && gameManager->Player) rigidPlayer = gameManager->Player.getComponent<Rigidbody2D>();
  looper = gameObject().getComponent<Looper>();
  startCoroutine(Check(8.0f, ParallaxedObj::Cloud, &clouds));
  startCoroutine(Check(13.0f, ParallaxedObj::Mountain, &mountains));
}

void Parallax::update() {
  const float dt = engine().time().deltaTime();
  for (GameObject& c : clouds)
    if (c) c.translate({-speedClouds * dt, 0.0f, 0.0f});
  if (rigidPlayer && rigidPlayer->velocity().x > 0.0f)
    for (GameObject& m : mountains)
      if (m) m.translate({-speedMountains * dt, 0.0f, 0.0f});
}

Routine Parallax::Check(float waitTime, ParallaxedObj pObj, std::vector<GameObject>* pList) {
  if (pObj == ParallaxedObj::Mountain) {
    if (gameManager && !gameManager->IsGameOver) RePlace(*pList, mountainWidth);
  } else {
    RePlace(*pList, cloudBlockWidth);
  }
  co_await seconds(waitTime);
  startCoroutine(Check(waitTime, pObj, pList));
}

void Parallax::RePlace(std::vector<GameObject>& list, float xOffset) {
  if (!looper || !gameManager || !gameManager->Player) return;
  const float px = gameManager->Player.position().x;
  // The ends are looked up anew on each pass because a move changes them. With a width of 20, the
  // player at 5 and the first piece at -16, the distance is 21, so the piece goes 20 beyond the
  // last.
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto [first, last] = looper->DefineLastFirst(list);
    if (!first || !last) return;
    if (std::abs(px - first.position().x) > xOffset) {
      const glm::vec3 p = first.position();
      first.setPosition({last.position().x + xOffset, p.y, p.z});
    }
  }
}

}  // namespace bg
