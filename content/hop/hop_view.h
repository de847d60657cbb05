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
//
// The background rows' pieces hang from the following camera, which moves
// every frame: drawn there, every picture of theirs would change every frame
// and the window would draw them all again. So their pictures hang from a
// still backdrop camera of their own, drawn first, and take the places their
// pieces have in the game's view a few times a second, the rows in turns: a
// slow drift in steps of two or three pixels, and in the frames between the
// window has nothing of them to draw again.
//
// All of it is for the picture: while nothing draws one (headless) the view
// does nothing.
#include <cstdint>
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

  // A background row: the pieces the game scrolls (children of `row`, a
  // child of this camera) and their pictures, one each in the same order
  // (children of `drawn`, a child of the backdrop camera where `row` is of
  // this one).
  struct BackdropRow {
    GameObject row;
    GameObject drawn;
    std::int64_t shownTick = -1;  // the update the pictures show
  };
  std::vector<BackdropRow> backdrop;
  GameObject backdropEye;          // the backdrop's camera
  float updatesPerSecond = 20.0f;  // of each row's pictures, in game time

  void lateUpdate() override;

 private:
  void placeBackdrop();
};

}  // namespace bg
