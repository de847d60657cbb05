/*
 * Gathers the course's sprites from Looper's lists at start and paints them through one shared
 * value, the game manager's general colour. Single circles are recoloured by a delayed coroutine
 * that picks a palette entry different from that value, which is what Circle later detects with
 * sameColor.
 */
#include "hop/color_ctrl.h"

#include <cmath>

#include "hop/game_manager.h"
#include "hop/looper.h"
#include "platform/engine.h"

namespace bg {

// Rounding to bytes hides float noise: 0.5 and 0.501 both become 128 and count as equal.
bool sameColor(Color a, Color b) {
  for (int i = 0; i < 4; ++i)
    if (std::lround(a[i] * 255.0f) != std::lround(b[i] * 255.0f)) return false;
  return true;
}

namespace {

void collect(GameObject o, int depth, std::vector<Ref<SpriteRenderer>>& out) {
  if (auto* s = o.getComponent<SpriteRenderer>()) out.emplace_back(s);
  // The listed object is depth 0, so depth 3 is still collected but not descended from.
  if (depth == 3) return;
  for (GameObject c : o.children()) collect(c, depth + 1, out);
}

}  // namespace

void ColorCtrl::awake() { looper = gameObject().getComponent<Looper>(); }

void ColorCtrl::start() {
  gameManager = GameManager::instance;
  if (looper) {
    circlesColor = DefineSpriteRenList(looper->ListCircles());
    linesColor = DefineSpriteRenList(looper->ListLines());
    linesVertColor = DefineSpriteRenList(looper->ListLinesVertical());
  }
  if (!colors.empty()) PaintAll(colors[0]);
}

std::vector<Ref<SpriteRenderer>> ColorCtrl::DefineSpriteRenList(const std::vector<GameObject>& list) const {
  std::vector<Ref<SpriteRenderer>> out;
  for (const GameObject& o : list)
    if (o) collect(o, 0, out);
  return out;
}

void ColorCtrl::PaintAll(Color color) {
  // Set first, because Paint takes its colour from here.
  if (gameManager) gameManager->generalColor = color;
  Paint(circlesColor);
  Paint(linesColor);
  Paint(linesVertColor);
}

void ColorCtrl::Paint(const std::vector<Ref<SpriteRenderer>>& listSpiteR) {
  if (!gameManager) return;
  for (const Ref<SpriteRenderer>& s : listSpiteR)
    if (s) s->color = gameManager->generalColor;
}

Routine ColorCtrl::WaitAndCircleColorChange(float waitTime, GameObject circle) {
  co_await seconds(waitTime);
  if (colors.empty() || !gameManager) co_return;
  // A palette without a second colour leaves the circle as it is.
  bool other = false;
  // Without this check the draw below would never end on a palette holding just the general
  // colour.
  for (const Color& c : colors) other = other || !sameColor(c, gameManager->generalColor);
  if (!other) co_return;
  Color drawn;
  do {
    drawn = colors[std::size_t(engine().random().range(0, int(colors.size())))];
  } while (sameColor(drawn, gameManager->generalColor));
  // The circle may have been destroyed during the wait.
  if (!circle) co_return;
  for (GameObject c : circle.children())
    if (auto* s = c.getComponent<SpriteRenderer>()) s->color = drawn;
}

void ColorCtrl::OneCirclePaint(GameObject circle) { startCoroutine(WaitAndCircleColorChange(2.0f, circle)); }

}  // namespace bg
