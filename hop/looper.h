#pragma once
// Looper: the endless course. Copies the four templates of the scene into six
// horizontal line segments, three vertical lines, three circles and three
// acorns, lays them out ahead of the ball and moves them forward again: the
// segments by a check every 2 seconds, the rest each time the ball enters the
// loop trigger.
#include <utility>
#include <vector>

#include "platform/coroutine.h"
#include "platform/scene_graph.h"

namespace bg {

class GameManager;

class Looper : public Component {
  BG_COMPONENT(Looper)
 public:
  // Scene values: the templates (each the first item of its list) and the loop trigger.
  GameObject lineSample;
  GameObject lineVerticalSample;
  GameObject circleSample;
  GameObject acornSample;
  GameObject loopColliderItems;

  Ref<GameManager> gameManager;
  std::vector<GameObject> listLines;
  std::vector<GameObject> listLinesVertical;
  std::vector<GameObject> listCircles;
  std::vector<GameObject> listAcorns;
  float lineWidth = 0.0f;
  float gameItemsDistance = 0.0f;
  float yMinCircle = -0.9f, yMaxCircle = 2.0f;
  float yMinAcorn = -1.01f, yMaxAcorn = 1.01f;

  const std::vector<GameObject>& ListLines() const { return listLines; }
  const std::vector<GameObject>& ListLinesVertical() const { return listLinesVertical; }
  const std::vector<GameObject>& ListCircles() const { return listCircles; }

  void GameObjInitPos();
  void NewLoopObjPos();
  void GameOver();
  std::vector<GameObject>& SpawnObjects(std::vector<GameObject>& list, int count);
  void MySort(std::vector<GameObject>& list, float xOffSet);
  // (leftmost, rightmost) by world x.
  std::pair<GameObject, GameObject> DefineLastFirst(const std::vector<GameObject>& list) const;
  void AcornChoose(GameObject acorn);
  Routine LinesMove(float waitTime);

  void awake() override;
  void start() override;

 private:
  float playerX() const;
};

}  // namespace bg
