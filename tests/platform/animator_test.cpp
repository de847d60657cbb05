// Animator state machines: bools, triggers, exit times and what clips animate.
#include <gtest/gtest.h>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace bg {
namespace {

// Idle; "IsHurt" true → Hurt (the child "Face" turns red and the object grows),
// false → Idle; the trigger "Hop" from any state → Hop, which returns to Idle
// when its clip ends.
std::shared_ptr<AnimatorController> hurtMachine() {
  auto m = std::make_shared<AnimatorController>();
  m->parameters = {{"IsHurt", AnimatorParameter::Kind::Bool, false}, {"Hop", AnimatorParameter::Kind::Trigger, false}};
  // An empty path animates the animator's own object, "Face" its child of that name. Idle has
  // constant tracks for the two properties Hurt changes, so going back to Idle restores them;
  // Hop's own last key returns the height to 0.
  m->states = {
      {"Idle", makeClip("idle", 1, true, {{"", AnimProperty::ScaleX, {{0, 1}}}, {"Face", AnimProperty::ColorG, {{0, 1}}}}), 1},
      {"Hurt", makeClip("hurt", 0.5f, false,
                    {{"", AnimProperty::ScaleX, {{0, 1}, {0.5f, 2}}}, {"Face", AnimProperty::ColorG, {{0, 1}, {0.5f, 0}}}}),
       1},
      {"Hop", makeClip("hop", 0.25f, false, {{"", AnimProperty::PositionY, {{0, 0}, {0.125f, 1}, {0.25f, 0}}}}), 1},
  };
  // Only the way out of Hop has no condition: it leaves when the clip has played through once,
  // after 0.25 s.
  m->transitions = {
      {"Idle", "Hurt", {{"IsHurt", true}}, false, 1},
      {"Hurt", "Idle", {{"IsHurt", false}}, false, 1},
      {"", "Hop", {{"Hop", true}}, false, 1},
      {"Hop", "Idle", {}, true, 1.0f},
  };
  return m;
}

class Animated : public ::testing::Test {
 protected:
  // The child needs the name the tracks use and a SpriteRenderer, or the green track has nothing
  // to write to. The one frame lets the machine settle in Idle before a test begins.
  void SetUp() override {
    ball_ = engine_.world().create("Ball");
    face_ = engine_.world().create("Face", ball_);
    face_.addComponent<SpriteRenderer>();
    anim_ = &ball_.addComponent<Animator>();
    anim_->controller = hurtMachine();
    engine_.frame();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine_.frame();
  }
  Engine engine_;
  GameObject ball_, face_;
  Animator* anim_ = nullptr;
};

TEST_F(Animated, BoolParameterMovesBetweenStatesAndTheClipAnimates) {
  EXPECT_EQ(anim_->currentState(), "Idle");
  anim_->setBool("IsHurt", true);
  run(1);
  EXPECT_EQ(anim_->currentState(), "Hurt");
  // At 60 frames a second this is 0.25 s of a 0.5 s clip: scale 1 + 0.5, green 1 - 0.5. One frame
  // moves either value by about 0.033, so the tolerance of 0.05 forgives one frame of offset.
  run(15);  // a quarter second in: half way
  EXPECT_NEAR(ball_.localScale().x, 1.5f, 0.05f);
  EXPECT_NEAR(face_.getComponent<SpriteRenderer>()->color.y, 0.5f, 0.05f);
  run(30);  // past its end the clip holds its last values
  EXPECT_FLOAT_EQ(ball_.localScale().x, 2.0f);
  EXPECT_EQ(anim_->currentState(), "Hurt");
  anim_->setBool("IsHurt", false);
  run(1);
  EXPECT_EQ(anim_->currentState(), "Idle");
  EXPECT_FLOAT_EQ(ball_.localScale().x, 1.0f);
}

TEST_F(Animated, TriggerFiresOnceAndExitTimeReturns) {
  anim_->setTrigger("Hop");
  run(1);
  EXPECT_EQ(anim_->currentState(), "Hop");
  // About 0.1 s into the hop, on the way up to 1 at 0.125 s, the height is near 0.8.
  run(6);
  EXPECT_GT(ball_.localPosition().y, 0.5f);
  run(15);
  EXPECT_EQ(anim_->currentState(), "Idle") << "the trigger was used up, the clip's end returned";
  EXPECT_FLOAT_EQ(ball_.localPosition().y, 0.0f);
}

TEST_F(Animated, PlayJumpsAndUnknownNamesOnlyLog) {
  std::vector<std::string> lines;
  engine_.log().setSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
  // Starts the clip at its end and applies it at once: scale 2 is read with no frame run in
  // between.
  anim_->play("Hurt", 1.0f);
  EXPECT_EQ(anim_->currentState(), "Hurt");
  EXPECT_FLOAT_EQ(ball_.localScale().x, 2.0f);
  anim_->setBool("NoSuch", true);
  anim_->setTrigger("IsHurt");  // a bool, not a trigger
  anim_->play("Nowhere");
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(anim_->currentState(), "Hurt");
  EXPECT_FALSE(anim_->getBool("IsHurt"));
}

TEST_F(Animated, DisabledAnimatorStandsStillAndRestartsAtItsDefault) {
  anim_->setBool("IsHurt", true);
  run(1);
  anim_->setEnabled(false);
  run(10);
  // Ten more frames of Hurt would have brought the scale to about 1.33.
  EXPECT_FLOAT_EQ(ball_.localScale().x, 1.0f);
  anim_->setEnabled(true);
  // Read before another frame runs, so enabling itself does the restart.
  EXPECT_EQ(anim_->currentState(), "Idle");
}

TEST(Animator, ClipsMoveUserInterfaceAndFadeGroups) {
  Engine engine;
  GameObject panel = engine.world().create("Panel");
  auto& rt = panel.addComponent<RectTransform>();
  auto& group = panel.addComponent<CanvasGroup>();
  auto m = std::make_shared<AnimatorController>();
  m->states = {{"Show", makeClip("show", 0.5f, false,
                             {{"", AnimProperty::AnchoredY, {{0, -200}, {0.5f, 0}}},
                              {"", AnimProperty::GroupAlpha, {{0, 0}, {0.5f, 1}}}}),
                1}};
  auto& anim = panel.addComponent<Animator>();
  anim.controller = m;
  // The panel rises 200 in 0.5 s, about 6.7 a frame, and alpha gains 0.033 a frame: the tolerances
  // allow one frame more or less around the half way values.
  for (int i = 0; i < 15; ++i) engine.frame();
  EXPECT_NEAR(rt.anchoredPosition.y, -100.0f, 8.0f);
  EXPECT_NEAR(group.alpha, 0.5f, 0.04f);
  for (int i = 0; i < 30; ++i) engine.frame();
  EXPECT_FLOAT_EQ(rt.anchoredPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(group.alpha, 1.0f);
}

TEST(AnimationTrack, SamplesLinearlyAndClampsAtTheEnds) {
  AnimationTrack t{"", AnimProperty::ColorA, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}}};
  // Times before the first key or after the last give that key's value; 1.5 lies half way down
  // from 1 to 0.
  const std::pair<float, float> cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 0.5f}, {9, 0}};
  for (auto [time, want] : cases) EXPECT_FLOAT_EQ(sampleTrack(t, time), want) << time;
}

}  // namespace
}  // namespace bg
