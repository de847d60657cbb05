// Bodies and the cameras that follow them drawn between the last two physics
// steps, while their transforms stay where the physics put them.
#include <gtest/gtest.h>

#include "app/backends.h"
#include "platform/camera.h"
#include "platform/desktop/body_smoothing.h"
#include "platform/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/world.h"

namespace bg {
namespace {

constexpr double kStep = 0.02;

glm::vec3 drawnAt(const BodySmoothing& s, GameObject o) { return glm::vec3(s.placement(o)[3]); }

class Smoothing : public ::testing::Test {
 protected:
  // Stands in for two physics steps: the ball is recorded at x 0 at 0.02 s and at x 1 at 0.04 s,
  // and each test starts from that pair. The eye has no body of its own, so it moves only through
  // its parent.
  void SetUp() override {
    installBackends(engine_, BackendOptions{true});
    ball_ = world().create("Ball");
    ball_.addComponent<Rigidbody2D>();
    eye_ = world().create("Eye", ball_);
    eye_.setLocalPosition({0.0f, 1.0f, 0.0f});
    smoothing_.afterStep(world(), kStep);
    ball_.setPosition({1.0f, 0.0f, 0.0f});
    smoothing_.afterStep(world(), 2 * kStep);
  }
  World& world() { return engine_.world(); }

  Engine engine_;
  GameObject ball_, eye_;
  BodySmoothing smoothing_;
};

TEST_F(Smoothing, BodiesAndWhatHangsFromThemAreDrawnBetweenTheLastTwoSteps) {
  struct Case {
    double sinceStep;
    float x;
  };
  // The blend is the time since the last step over the step length: 0.005 / 0.02 gives 0.25. At
  // 0.03 it would be 1.5 but stops at 1, so the ball is not drawn beyond its last step.
  for (Case c : {Case{0.0, 0.0f}, Case{0.005, 0.25f}, Case{0.01, 0.5f}, Case{0.03, 1.0f}}) {
    smoothing_.beforeDraw(world(), 2 * kStep + c.sinceStep);
    EXPECT_NEAR(drawnAt(smoothing_, ball_).x, c.x, 1e-4f) << c.sinceStep << " s after the step";
    EXPECT_NEAR(drawnAt(smoothing_, eye_).x, c.x, 1e-4f) << "a child moves with its body";
    EXPECT_NEAR(drawnAt(smoothing_, eye_).y, 1.0f, 1e-4f);
    EXPECT_EQ(ball_.position().x, 1.0f) << "the transform stays where the physics put it";
  }
  // Objects outside any body are drawn where they are.
  GameObject wall = world().create("Wall");
  wall.setPosition({3.0f, 0.0f, 0.0f});
  EXPECT_EQ(drawnAt(smoothing_, wall).x, 3.0f);
}

TEST_F(Smoothing, ABodyPlacedByTheGameSinceTheStepIsDrawnWhereItWasPut) {
  // This move comes after the last recorded step, so the blend from 0 to 1 no longer applies and
  // is dropped.
  ball_.setPosition({5.0f, 0.0f, 0.0f});
  smoothing_.beforeDraw(world(), 2 * kStep + 0.01);
  EXPECT_EQ(drawnAt(smoothing_, ball_).x, 5.0f);
  // And moves on from there with the next step.
  ball_.setPosition({6.0f, 0.0f, 0.0f});
  // The new pair starts at 5, where the game put the ball, not at the 1 of the step before: half
  // way to 6 is 5.5, not 3.5.
  smoothing_.afterStep(world(), 3 * kStep);
  smoothing_.beforeDraw(world(), 3 * kStep + 0.01);
  EXPECT_NEAR(drawnAt(smoothing_, ball_).x, 5.5f, 1e-4f);
}

TEST_F(Smoothing, ACameraMovingWithTheStepsIsDrawnBetweenThemOneMovingByItselfWhereItIs) {
  GameObject follower = world().create("Follower"), free = world().create("Free");
  GameObject backdrop = world().create("Backdrop", follower);
  backdrop.setLocalPosition({0.0f, 0.0f, 10.0f});
  auto& followCam = follower.addComponent<Camera>();
  auto& freeCam = free.addComponent<Camera>();
  // A view matrix is the inverse of the camera's placement, hence the minus; that is enough
  // because neither camera is turned.
  auto viewX = [&](const Camera& c) { return -smoothing_.view(c)[3].x; };
  double t = 2 * kStep;
  // Draws once with both cameras at 0, so the next frame has a position to start from.
  smoothing_.beforeDraw(world(), t);
  // A frame with a step: both move by one; a frame without: only the free one.
  follower.setPosition({1.0f, 0.0f, 0.0f});
  free.setPosition({1.0f, 0.0f, 0.0f});
  smoothing_.afterStep(world(), 3 * kStep);
  smoothing_.beforeDraw(world(), t = 3 * kStep + 0.005);
  // Only this frame, with no step in it, tells the two cameras apart: until now both moved alike.
  free.setPosition({1.5f, 0.0f, 0.0f});
  smoothing_.beforeDraw(world(), t = 3 * kStep + 0.01);
  EXPECT_NEAR(viewX(followCam), 0.5f, 1e-4f) << "halfway between the steps, as the bodies it follows";
  EXPECT_NEAR(viewX(freeCam), 1.5f, 1e-4f) << "moved in a frame without a step: drawn where it is";
  EXPECT_NEAR(drawnAt(smoothing_, backdrop).x, 0.5f, 1e-4f) << "what hangs from the camera stays in its view";
  EXPECT_NEAR(drawnAt(smoothing_, backdrop).z, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace bg
