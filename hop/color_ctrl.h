#pragma once
// ColorCtrl: the course's colour. Keeps the palette, paints every circle, line
// segment and vertical line in the general colour, and gives a single circle
// another palette colour on request.
#include <vector>

#include "platform/coroutine.h"
#include "platform/render.h"
#include "platform/scene_graph.h"

namespace bg {

class GameManager;
class Looper;
class SpriteRenderer;

// Colours compared as the four bytes R, G, B, A.
bool sameColor(Color a, Color b);

class ColorCtrl : public Component {
  BG_COMPONENT(ColorCtrl)
 public:
  std::vector<Color> colors;  // scene value; entry 0 starts every visit
  std::vector<Ref<SpriteRenderer>> circlesColor;
  std::vector<Ref<SpriteRenderer>> linesColor;
  std::vector<Ref<SpriteRenderer>> linesVertColor;
  Ref<Looper> looper;
  Ref<GameManager> gameManager;

  void PaintAll(Color color);
  void Paint(const std::vector<Ref<SpriteRenderer>>& listSpiteR);
  // The sprites on the objects of `list` and up to three levels below them.
  std::vector<Ref<SpriteRenderer>> DefineSpriteRenList(const std::vector<GameObject>& list) const;
  Routine WaitAndCircleColorChange(float waitTime, GameObject circle);
  void OneCirclePaint(GameObject circle);

  void awake() override;
  void start() override;
};

}  // namespace bg
