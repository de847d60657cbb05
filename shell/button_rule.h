#pragma once
// The button rule of every game screen: when the screen starts, its video
// button shows iff GlobalValue::VideoAppear is 1 and its rating button iff
// CommentAppear is 1, and a press asks the bridge on "Main Camera" with the
// screen's order number (CallVideo / CallComment). The switches are read once,
// at that moment; a later switch answer shows at the next start of a screen.

#include "platform/scene_graph.h"

namespace bg {

struct RewardButtons {
  GameObject video;     // may be empty: a screen without a video button
  GameObject rating;    // may be empty
  int videoOrder = 1;
  int ratingOrder = 1;
};

// Call from the screen controller's start(). Without a bridge in the scene the
// buttons are shown or hidden all the same, and a press does nothing.
void applyButtonRule(Component& screen, const RewardButtons& buttons);

}  // namespace bg
