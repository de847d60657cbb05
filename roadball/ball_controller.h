#pragma once
// BBallController: the road ball. A drag on the touch area pushes it in the
// direction of the whole drag since the press (screen x to world x, screen y
// to world z); letting go stops it at once. It swallows what it rolls into once
// its distance score has reached the object's size level: the object sticks to
// it and the score grows, and the ball's visual (its first child) and collider
// grow with the score. A chaser that touches it ends the game.
//
// On a desktop the arrow keys, WASD and a game controller's left stick push it
// the same way a drag does, while they are held.

#include <string>

#include "platform/physics/physics3d.h"
#include "platform/scene_graph.h"

namespace bg {

class AudioSource;

class BBallController : public Component {
  BG_COMPONENT(BBallController)
 public:
  Ref<Rigidbody> rgbd;  // taken before the first frame
  float speed = 100.0f;
  int inputsmoothness = 30;
  glm::vec2 startpos{0.0f};
  glm::vec2 endpos{0.0f};
  glm::vec2 valueforball{0.0f};
  glm::vec3 newScale{1.0f};
  // Scene values: templates spawned when the ball is caught and where it
  // swallows something, and the sound of a swallow (each optional).
  std::string destroyeffect;
  std::string swallowEffect;
  Ref<AudioSource> swallowSound;

  void start() override;
  void update() override;
  void lateUpdate() override;
  void onContactBegin(const Contact& contact) override;

  // A chaser has caught the ball: it goes, the game ends and the effect shows,
  // once, whichever of the two sides of the touch is told first.
  void caught();
  bool isCaught() const { return caught_; }

  // The keyboard's or game controller's push direction now (zero without one).
  glm::vec2 steering() const;

 private:
  void swallow(GameObject other, float gain);
  bool caught_ = false;
};

}  // namespace bg
