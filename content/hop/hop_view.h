#pragma once
// What the hop game draws of its course, kept cheap for a software
// rasteriser and still from frame to frame where the picture is. The course's
// floor and ceiling segments always join into unbroken lines across the whole
// view, so they look the same wherever the camera is: in play they are two
// plain rects on the canvas, under everything else on it (nothing of the
// world crosses them while the game runs); from the game over on, when the
// hit's burst may cross them and the camera shakes, two lines hanging from
// the camera in the world. Of the course and the background rows only the
// pictures that reach into the view are drawn.
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/world.h"

namespace bg {

class HopView : public Component {
  BG_COMPONENT(HopView)
 public:
  struct HangingLine {
    GameObject line;    // a child of the camera
    GameObject flat;    // the canvas's rect in the same place
    GameObject sample;  // the course segment whose colour both show
    float worldY = 0.0f;
  };
  std::vector<HangingLine> lines;
  // Objects whose sprites (theirs and their children's) are drawn only while
  // they reach into the view.
  std::vector<GameObject> culled;
  std::vector<std::string> replaced;  // names of the course pieces the hanging lines draw instead
  float viewHalfWidth = 0.0f;  // world units, for the 9:16 picture
  float margin = 0.3f;         // drawn poses may trail a physics step behind

  void lateUpdate() override;
};

}  // namespace bg
