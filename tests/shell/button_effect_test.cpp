// ButtonEffect at a steady 60 frames a second: the two pulses' caps and turns,
// an untagged object, and the pointer's scales over a pulse.
#include "shell/button_effect.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace shell_test {
namespace {

using namespace bg;

class ButtonEffectTest : public ::testing::Test {
 protected:
  GameObject button(std::string_view tag) {
    GameObject b = engine.world().create("Button");
    b.setTag(std::string(tag));
    b.addComponent<ButtonEffect>();
    return b;
  }
  Engine engine;  // headless fixed clock: 1/60 s a frame
};

TEST_F(ButtonEffectTest, SingleDirectionPulsePassesTheCapOnFrame29AndHoldsIt) {
  GameObject b = button(ButtonEffect::kSingleTag);
  for (int frame = 1; frame <= 28; ++frame) engine.frame();
  EXPECT_LT(b.localScale().x, 1.15f);
  EXPECT_GT(b.localScale().x, 1.14f);
  engine.frame();
  EXPECT_EQ(b.localScale(), glm::vec3(1.15f, 1.0f, 1.0f));
  // The float clock passes 0.5 on frame 30, which begins the shrinking.
  engine.frame();
  EXPECT_LT(b.localScale().x, 1.15f);
  // The second half second shrinks x back to 1, then y takes its turn.
  for (int frame = 31; frame <= 60; ++frame) engine.frame();
  EXPECT_EQ(b.localScale(), glm::vec3(1.0f));
  for (int frame = 61; frame <= 89; ++frame) engine.frame();
  EXPECT_EQ(b.localScale(), glm::vec3(1.0f, 1.15f, 1.0f));
  // After two seconds the timer starts again and the scale is back at 1.
  for (int frame = 90; frame <= 121; ++frame) engine.frame();
  EXPECT_EQ(b.localScale(), glm::vec3(1.0f));
  EXPECT_LT(b.getComponent<ButtonEffect>()->timer1, 0.05f);
}

TEST_F(ButtonEffectTest, SlowPulseBreathesToAbout1055AndSnapsBack) {
  GameObject b = button(ButtonEffect::kSlowTag);
  float peak = 1.0f, low = 2.0f;
  bool snapped = false;
  for (int frame = 1; frame <= 80; ++frame) {
    float before = b.localScale().x;
    engine.frame();
    float x = b.localScale().x;
    peak = std::max(peak, x);
    if (frame > 40) low = std::min(low, before);
    if (before < 1.0f && x == 1.0f) snapped = true;
    EXPECT_FLOAT_EQ(b.localScale().y, x);
    EXPECT_FLOAT_EQ(b.localScale().z, x);
  }
  EXPECT_NEAR(peak, 1.055f, 0.002f);
  EXPECT_LT(low, 1.0f);
  EXPECT_GT(low, 0.995f);
  EXPECT_TRUE(snapped);
  // The next breath begins once the snap has been seen.
  EXPECT_LT(b.getComponent<ButtonEffect>()->timer2, 0.2f);
  EXPECT_GT(b.localScale().x, 1.0f);
}

TEST_F(ButtonEffectTest, PointerScalesAndAnUntaggedObjectKeepsItsScale) {
  GameObject plain = button("Untagged");
  plain.setLocalScale(glm::vec3(2.0f));
  for (int i = 0; i < 90; ++i) engine.frame();
  EXPECT_EQ(plain.localScale(), glm::vec3(2.0f));

  GameObject pulsing = button(ButtonEffect::kSingleTag);
  for (int i = 0; i < 10; ++i) engine.frame();
  auto& effect = *pulsing.getComponent<ButtonEffect>();
  struct Step {
    void (ButtonEffect::*hook)(const PointerEvent&);
    float scale;
  };
  const Step steps[] = {{&ButtonEffect::onPointerEnter, 1.2f},
                        {&ButtonEffect::onPointerDown, 0.8f},
                        {&ButtonEffect::onPointerUp, 1.2f},
                        {&ButtonEffect::onPointerLeave, 1.0f}};
  for (const Step& s : steps) {
    (effect.*s.hook)(PointerEvent{});
    EXPECT_EQ(pulsing.localScale(), glm::vec3(s.scale));
  }
  // Leaving mid-pulse restores 1 at once; the pulse goes on from there.
  engine.frame();
  effect.onPointerLeave(PointerEvent{});
  EXPECT_EQ(pulsing.localScale(), glm::vec3(1.0f));
  engine.frame();
  EXPECT_FLOAT_EQ(pulsing.localScale().x, 1.005f);
}

}  // namespace
}  // namespace shell_test
