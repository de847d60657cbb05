#pragma once
// Paint_Management, on the ball: a paint splash in the ball's colour wherever
// the ball touches a disc part (it sticks to the part and goes with it), a
// paint burst, and the trail and bursts coloured like the ball. A disc keeps
// its newest few splashes.

#include <string>
#include <vector>

#include "platform/particles.h"
#include "platform/render.h"
#include "platform/scene_graph.h"

namespace bg {

class Paint_Management : public Component {
  BG_COMPONENT(Paint_Management)
 public:
  std::string paintSplashPrefab;  // template path; the splash has a sprite renderer
  float paintSplashScale = 1.0f;
  Ref<ParticleSystem> paintParticleSystem;   // burst on "Cheese" parts
  Ref<ParticleSystem> paintParticleSystem1;  // burst on "Enemy" parts
  Ref<TrailRenderer> trailRenderer;

  // Splashes sit this far below the touched part's origin.
  static constexpr float kSplashDrop = 0.18f;
  // A move longer than this within one frame is a jump, not a flight.
  static constexpr float kJump = 2.0f;
  // Splashes kept on one disc: a ball bouncing on one place for long (the
  // menu waits) paints it without piling up objects.
  static constexpr int kSplashesPerDisc = 8;

  void start() override;
  // A ball put back at its start (a reset) leaves no streak across the screen.
  void lateUpdate() override;
  void onContactBegin(const Contact& contact) override;

  // The colour of the ball's own mesh renderer's material.
  Color ballColor() const;

 private:
  struct Splash {
    GameObject disc, splash;
  };
  void SpawnPaintSplash(GameObject part);
  // Makes room for one more splash on the disc: the oldest beyond the bound goes.
  void KeepRoomFor(GameObject disc);
  glm::vec3 lastPosition_{0.0f};
  std::vector<Splash> splashes_;  // the live splashes, oldest first
};

}  // namespace bg
