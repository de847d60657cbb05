#pragma once
// Drawing between physics steps. Frames run at 60 a second and physics at 50,
// so bodies, and the cameras that follow them, move only in frames with a
// step: every sixth frame nothing moves, a judder the eye sees. The picture
// draws each body at its pose interpolated between the last two steps, by how
// far the frame's time lies past the last step (one step behind, never a guess
// ahead), and a camera that moves only with the steps the same way. Objects
// below a body or such a camera move with it. Only the picture moves: transforms, the
// simulation and all the game reads stay as they are.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <unordered_map>

#include "platform/scene_graph.h"

namespace bg {

class Camera;

class BodySmoothing {
 public:
  // After each physics step; `stepTime` is the physics time it reached.
  void afterStep(const World& world, double stepTime);
  // Before drawing a frame at scaled time `time`.
  void beforeDraw(const World& world, double time);
  // A new scene: nothing carries over.
  void clear();

  // The world matrix to draw an object with.
  glm::mat4 placement(GameObject o) const;
  // The view matrix to draw a camera's picture with.
  glm::mat4 view(const Camera& camera) const;

 private:
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool operator==(const Pose&) const = default;
  };
  struct Track {
    Pose before, after;  // after the last step but one, after the last
  };
  struct CameraTrack {
    Track track;
    bool followsSteps = true;  // false: it moved in a frame without a step
  };
  static Pose poseOf(GameObject o);
  static std::uint64_t key(GameObject o);
  Pose between(const Track& t) const;

  std::unordered_map<std::uint64_t, Track> bodies_;
  std::unordered_map<std::uint64_t, CameraTrack> cameras_;
  // This frame's: drawn world matrices of moved bodies and cameras times
  // their inverse actual ones.
  std::unordered_map<std::uint64_t, glm::mat4> corrections_;
  std::unordered_map<std::uint64_t, glm::mat4> views_;
  double lastStep_ = 0.0;
  int stepsSinceDraw_ = 0;
  float share_ = 1.0f;  // of the step between the last two poses
};

}  // namespace bg
