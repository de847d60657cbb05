/*
 * Runs a ring through its cycle of solid, fading, hidden and solid again, using animator bools,
 * child visibility and colliders together. Waking finds the parts by name, start takes the
 * partners and puts the ring in its initial state, and Hide launches the timed coroutine that
 * brings it back. Colour changes go through the shared ColorCtrl, with the game manager's general
 * colour deciding which way they go.
 */
#include "hop/circle.h"

#include "hop/color_ctrl.h"
#include "hop/game_manager.h"
#include "hop/line_vertical.h"
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render.h"

namespace bg {

void Circle::awake() {
  gameManager = GameManager::instance;
  animator = gameObject().getComponent<Animator>();
  if (gameManager && gameManager->ClassKeeper) colorCtrl = gameManager->ClassKeeper.getComponent<ColorCtrl>();
  circleInitScale = gameObject().localScale();
  for (GameObject c : gameObject().children()) {
    const std::string& n = c.name();
    // The names begin with the Cyrillic letter U+0421, not a Latin C; typing the Latin letter here
    // would leave the parts unfound.
    if (n == "\u0421irclePartDown") circleDown = c;
    else if (n == "\u0421irclePartUp") circleUp = c;
    else if (n == "AboveCircle") aboveCircle = c.getComponent<BoxCollider2D>();
    else if (n == "UnderCircle") underCircle = c.getComponent<BoxCollider2D>();
    else if (n == "\u0421ircleForAnim") circle4Anim = c;
  }
  circleDownColls.clear();
  if (circleDown) {
    // The lower part may carry several boxes, so its whole component list is scanned to let
    // CtrlColliders switch them together.
    for (Component* c : circleDown.components())
      if (auto* box = dynamic_cast<BoxCollider2D*>(c)) circleDownColls.emplace_back(box);
    circleDownSpriteR = circleDown.getComponent<SpriteRenderer>();
  }
}

void Circle::start() {
  // The circle template may wake before "_ClassKeeper": take the partners now.
  if (!gameManager) gameManager = GameManager::instance;
  if (!colorCtrl && gameManager && gameManager->ClassKeeper)
    colorCtrl = gameManager->ClassKeeper.getComponent<ColorCtrl>();
  if (LinkedLineVertical) lineVerticalScript = LinkedLineVertical.getComponent<LineVertical>();
  SetInitial();
  if (circle4Anim) circle4Anim.setActive(false);
}

void Circle::setBool(const std::string& name, bool value) {
  if (animator) animator->setBool(name, value);
}

// The two ring halves and the animation object are mutually exclusive: showing one side hides the
// other.
void Circle::showRing(bool ring) {
  if (circleDown) circleDown.setActive(ring);
  if (circleUp) circleUp.setActive(ring);
  if (circle4Anim) circle4Anim.setActive(!ring);
}

void Circle::SetInitial() {
  // Undoes the deactivation that WaitAndPrepateToShow applies after a game over.
  gameObject().setActive(true);
  setBool("IsScaleDown", false);
  setBool("IsToTransparent", false);
  showRing(true);
  gameObject().setLocalScale(circleInitScale);
  CtrlColliders(true);
}

void Circle::CtrlColliders(bool value) {
  if (aboveCircle) aboveCircle->setEnabled(value);
  if (underCircle) underCircle->setEnabled(value);
  for (const Ref<BoxCollider2D>& c : circleDownColls)
    if (c) c->setEnabled(value);
}

void Circle::Hide() {
  if (lineVerticalScript) lineVerticalScript->CanMoveAway = true;
  setBool("IsToTransparent", true);
  // Colliders go off at once, before the fade ends, so a ring being hidden can't be hit; HopBot
  // also skips it from this moment.
  CtrlColliders(false);
  startCoroutine(WaitAndPrepateToShow(2.2f));
}

// With Hide's 2.2 the ring vanishes after 0.1 s and returns at about 2.3 s, unless the game is
// over by then, when the whole object is switched off.
Routine Circle::WaitAndPrepateToShow(float waitTime) {
  co_await seconds(0.1);
  showRing(false);
  co_await seconds(waitTime);
  setBool("IsToTransparent", false);
  showRing(true);
  CtrlColliders(true);
  if (gameManager && gameManager->IsGameOver) gameObject().setActive(false);
}

void Circle::GameOver() {
  if (lineVerticalScript) lineVerticalScript->CanMoveAway = true;
  // A ring already fading out keeps fading instead of shrinking as well.
  if (animator && !animator->getBool("IsToTransparent")) animator->setBool("IsScaleDown", true);
}

void Circle::CirleColorChange() {
  if (!circleDownSpriteR || !gameManager || !colorCtrl) return;
  // A ring in the general colour may get a new one later: range leaves out its upper bound, as
  // ColorCtrl's palette index relies on, so 3 is one of three possible draws. A ring in another
  // colour spreads that colour over the course.
  if (sameColor(circleDownSpriteR->color, gameManager->generalColor)) {
    if (engine().random().range(1, 4) == 3) colorCtrl->startCoroutine(colorCtrl->WaitAndCircleColorChange(2.0f, gameObject()));
  } else {
    colorCtrl->PaintAll(circleDownSpriteR->color);
  }
}

}  // namespace bg
