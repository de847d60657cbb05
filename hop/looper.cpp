/*
 * Makes an endless course out of a few objects by moving the leftmost one past the rightmost.
 * awake measures the template, spawns the copies, lays them out and links each circle to a
 * vertical line; after that a repeating coroutine moves the horizontal segments and NewLoopObjPos
 * moves the obstacles. Both pick their object through DefineLastFirst, by position and not by list
 * order, so hidden objects are moved as well.
 */
#include "hop/looper.h"

#include <algorithm>
#include <cmath>

#include "hop/circle.h"
#include "hop/game_manager.h"
#include "hop/line_vertical.h"
#include "platform/engine.h"
#include "platform/physics/physics2d.h"

namespace bg {

void Looper::awake() {
  gameManager = GameManager::instance;
  yMinCircle = -0.9f;
  yMaxCircle = 2.0f;
  yMinAcorn = -1.01f;
  yMaxAcorn = 1.01f;

  // The step along x comes from the box's y size times the child's y scale. SpawnObjects and
  // gameItemsDistance build on it, so it has to be known first.
  if (lineSample && lineSample.childCount() > 0) {
    GameObject first = lineSample.child(0);
    if (auto* box = first.getComponent<BoxCollider2D>()) lineWidth = box->size().y * first.localScale().y;
  }
  gameItemsDistance = 1.2f * lineWidth;
  if (gameManager) gameManager->LineWidth = lineWidth;

  listLines.clear();
  listLinesVertical.clear();
  listCircles.clear();
  listAcorns.clear();
  // With a template missing the lists stay empty, and later moves then find no first or last
  // object and do nothing.
  if (!lineSample || !lineVerticalSample || !circleSample || !acornSample) return;
  listLines.push_back(lineSample);
  listLinesVertical.push_back(lineVerticalSample);
  listCircles.push_back(circleSample);
  listAcorns.push_back(acornSample);
  SpawnObjects(listLines, 5);
  SpawnObjects(listLinesVertical, 2);
  SpawnObjects(listCircles, 2);
  SpawnObjects(listAcorns, 2);

  GameObjInitPos();

  Random& random = engine().random();
  for (std::size_t i = 0; i < listCircles.size(); ++i) {
    GameObject circle = listCircles[i];
    glm::vec3 p = circle.position();
    circle.setPosition({p.x, random.range(yMinCircle, yMaxCircle), p.z});
    if (i < listLinesVertical.size())
      if (auto* c = circle.getComponent<Circle>()) c->LinkedLineVertical = listLinesVertical[i];
    if (i < listAcorns.size()) {
      GameObject acorn = listAcorns[i];
      glm::vec3 a = acorn.position();
      acorn.setPosition({a.x, random.range(yMinAcorn, yMaxAcorn), a.z});
      AcornChoose(acorn);
    }
  }
}

void Looper::start() { startCoroutine(LinesMove(2.0f)); }

float Looper::playerX() const {
  return gameManager && gameManager->Player ? gameManager->Player.position().x : 0.0f;
}

// Each copy goes one lineWidth past the last item. Its name starts with the template's, so the
// ball's checks for a part of a name match copies too.
std::vector<GameObject>& Looper::SpawnObjects(std::vector<GameObject>& list, int count) {
  if (list.empty()) return list;
  GameObject first = list.front();
  const glm::vec3 origin = first.position();
  for (int i = 1; i <= count; ++i) {
    const glm::vec3 at{list.back().position().x + lineWidth, origin.y, origin.z};
    GameObject copy = instantiate(first, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    copy.setParent(first.parent(), true);
    copy.setName(first.name() + std::to_string(i));
    list.push_back(copy);
  }
  return list;
}

void Looper::GameObjInitPos() {
  if (loopColliderItems) loopColliderItems.setPosition({playerX() + 2.0f * lineWidth, 0.0f, 0.0f});
  MySort(listLinesVertical, 0.0f);
  MySort(listCircles, -2.5f);
  MySort(listAcorns, -4.0f);
  for (std::size_t i = 0; i < listLinesVertical.size(); ++i) {
    if (auto* line = listLinesVertical[i].getComponent<LineVertical>()) line->SetInitial();
    if (i < listCircles.size())
      if (auto* circle = listCircles[i].getComponent<Circle>()) circle->SetInitial();
    if (i < listAcorns.size()) AcornChoose(listAcorns[i]);
  }
}

// With the ball at 0 and lineWidth 10 the distance is 12: vertical lines go to 17, 29 and 41,
// circles (offset -2.5) to 14.5, 26.5 and 38.5. Heights are kept.
void Looper::MySort(std::vector<GameObject>& list, float xOffSet) {
  std::sort(list.begin(), list.end(),
            [](const GameObject& a, const GameObject& b) { return a.position().x < b.position().x; });
  const float px = playerX();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const glm::vec3 p = list[i].position();
    list[i].setPosition({px + 0.5f * lineWidth + float(i + 1) * gameItemsDistance + xOffSet, p.y, p.z});
    list[i].setActive(true);
  }
}

// An empty list gives two empty objects, which callers must test for; a single item is both first
// and last.
std::pair<GameObject, GameObject> Looper::DefineLastFirst(const std::vector<GameObject>& list) const {
  float minX = 100000.0f;
  float maxX = -100000.0f;
  GameObject first;
  GameObject last;
  for (const GameObject& o : list) {
    const float x = o.position().x;
    if (x < minX) {
      minX = x;
      first = o;
    }
    if (x > maxX) {
      maxX = x;
      last = o;
    }
  }
  return {first, last};
}

void Looper::AcornChoose(GameObject acorn) {
  if (acorn) acorn.setActive(engine().random().range(1, 6) == 3);
}

// Each run makes one check, waits and starts its successor; after a game over the check is skipped
// but the chain goes on. With width 10, segments at 10 to 60 and the ball at 35, the first is 25
// away, more than 20, and moves to 70.
Routine Looper::LinesMove(float waitTime) {
  if (gameManager && !gameManager->IsGameOver) {
    auto [first, last] = DefineLastFirst(listLines);
    if (first && last && std::abs(first.position().x - playerX()) > 2.0f * lineWidth) {
      const glm::vec3 p = first.position();
      first.setPosition({last.position().x + lineWidth, p.y, p.z});
    }
  }
  co_await seconds(waitTime);
  startCoroutine(LinesMove(waitTime));
}

// The trigger advances by the same distance as the items, so each entry of the ball shifts one
// line, one circle and one acorn.
void Looper::NewLoopObjPos() {
  if (loopColliderItems)
    loopColliderItems.setPosition({loopColliderItems.position().x + gameItemsDistance, 0.0f, 0.0f});
  Random& random = engine().random();
  if (auto [first, last] = DefineLastFirst(listLinesVertical); first && last) {
    first.setPosition({last.position().x + gameItemsDistance, last.position().y, first.position().z});
    if (auto* line = first.getComponent<LineVertical>()) line->SetInitial();
  }
  if (auto [first, last] = DefineLastFirst(listCircles); first && last) {
    first.setPosition({last.position().x + gameItemsDistance, random.range(yMinCircle, yMaxCircle), first.position().z});
    first.setActive(true);
  }
  if (auto [first, last] = DefineLastFirst(listAcorns); first && last) {
    first.setPosition({last.position().x + gameItemsDistance, random.range(yMinAcorn, yMaxAcorn), first.position().z});
    AcornChoose(first);
  }
}

void Looper::GameOver() {
  for (std::size_t i = 0; i < listCircles.size(); ++i) {
    if (auto* circle = listCircles[i].getComponent<Circle>()) circle->GameOver();
    if (i < listAcorns.size()) listAcorns[i].setActive(false);
  }
}

}  // namespace bg
