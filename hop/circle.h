#pragma once
// Circle: a ring the ball flies through. Two trigger strips tell the player
// from which side the ball came; the lower part is solid. Passing it opens the
// linked vertical line, fades the ring out for a while and may recolour it.
#include <vector>

#include "platform/coroutine.h"
#include "platform/scene_graph.h"

namespace bg {

class Animator;
class BoxCollider2D;
class ColorCtrl;
class GameManager;
class LineVertical;
class SpriteRenderer;

class Circle : public Component {
  BG_COMPONENT(Circle)
 public:
  GameObject LinkedLineVertical;  // set by Looper
  Ref<LineVertical> lineVerticalScript;
  GameObject circleDown;   // "СirclePartDown"
  GameObject circleUp;     // "СirclePartUp"
  GameObject circle4Anim;  // "СircleForAnim"
  Ref<SpriteRenderer> circleDownSpriteR;
  std::vector<Ref<BoxCollider2D>> circleDownColls;
  Ref<BoxCollider2D> aboveCircle;
  Ref<BoxCollider2D> underCircle;
  Ref<Animator> animator;
  glm::vec3 circleInitScale{1.0f};
  Ref<GameManager> gameManager;
  Ref<ColorCtrl> colorCtrl;

  void SetInitial();
  void Hide();
  void CtrlColliders(bool value);
  void GameOver();
  void CirleColorChange();
  Routine WaitAndPrepateToShow(float waitTime);

  void awake() override;
  void start() override;

 private:
  void showRing(bool ring);
  void setBool(const std::string& name, bool value);
};

}  // namespace bg
