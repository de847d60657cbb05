// What "game3" hands the renderer of its course: the floor and the ceiling
// as the course's segments show them, and only the pictures that reach into
// the view.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "content/hop/hop_look.h"
#include "hop/color_ctrl.h"
#include "platform/render.h"
#include "tests/hop/hop_fixture.h"

namespace hop_test {
namespace {

constexpr float kViewHalfWidth = 2.8125f;  // the 9:16 picture, 10 units high

GameObject canvasLine(Engine& e, const char* name) { return e.world().find("Canvas").findChild(name); }
GameObject hangingLine(Engine& e, const char* name) { return e.world().find("Main Camera").findChild(name); }

bool shown(GameObject o) {
  auto* s = o.getComponent<SpriteRenderer>();
  return s && s->enabled();
}

// Every picture of the course and the background rows is drawn exactly when
// its quad reaches into the view; the course's floor and ceiling segments never.
void expectOnlyPicturesInViewDrawn(GameObject o, float left, float right) {
  if (auto* s = o.getComponent<SpriteRenderer>()) {
    const glm::mat4 m = o.localToWorld();
    float lo = 1e30f, hi = -1e30f;
    const glm::vec2 h = 0.5f * s->sprite.size;
    for (glm::vec2 c : std::array<glm::vec2, 4>{{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}}) {
      const float x = (m * glm::vec4(c, 0.0f, 1.0f)).x;
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    const bool segment = o.name() == "LineDown" || o.name() == "LineUp";
    EXPECT_EQ(s->enabled(), !segment && hi >= left && lo <= right) << o.name() << " at " << lo << ".." << hi;
  }
  for (GameObject c : o.children()) expectOnlyPicturesInViewDrawn(c, left, right);
}

TEST_F(HopGame, InPlayTheFloorAndCeilingAreCanvasRectsInTheCourseColourAndOnlyPicturesInViewAreDrawn) {
  engine.screen().setPictureDrawn(true);
  engine.setBotPlays(true);
  play(2);
  seconds(6.0f);  // rows and segments have moved on
  ASSERT_FALSE(game().IsGameOver);
  const Color course = looper().ListLines().front().findChild("LineDown").getComponent<SpriteRenderer>()->color;
  for (const char* name : {"FloorLine", "CeilingLine"}) {
    auto* flat = canvasLine(engine, name).getComponent<Image>();
    ASSERT_TRUE(flat) << name;
    EXPECT_TRUE(flat->enabled()) << name;
    EXPECT_EQ(flat->color, course) << name;
    EXPECT_FALSE(shown(hangingLine(engine, name))) << name;
  }
  const float x = engine.world().find("Main Camera").position().x;  // no smoothing headless
  const float left = x - kViewHalfWidth - 0.3f, right = x + kViewHalfWidth + 0.3f;
  GameObject camera = engine.world().find("Main Camera");
  for (GameObject root : {engine.world().find("Course"), camera.findChild("Clouds"), camera.findChild("Mountains")}) {
    ASSERT_TRUE(root);
    expectOnlyPicturesInViewDrawn(root, left, right);
  }

  // A new course colour reaches the drawn lines in the next frame.
  auto* colours = keeper().getComponent<ColorCtrl>();
  colours->PaintAll(hop_look::palette()[3]);
  run(1);
  EXPECT_EQ(canvasLine(engine, "FloorLine").getComponent<Image>()->color, hop_look::palette()[3]);
}

TEST_F(HopGame, FromTheGameOverTheLinesHangInTheWorldWhereTheCourseHasThemAsTheCameraShakes) {
  engine.screen().setPictureDrawn(true);
  play(2);
  player().GameOver();
  bool shook = false;
  for (int i = 0; i < 20; ++i) {
    run(1);
    const float eye = engine.world().find("Main Camera").position().y;
    shook = shook || std::abs(eye - 0.5f) > 1e-4f;
    for (auto [name, y] : {std::pair{"FloorLine", -3.6f}, std::pair{"CeilingLine", 4.6f}}) {
      EXPECT_FALSE(canvasLine(engine, name).getComponent<Image>()->enabled()) << name;
      GameObject hanging = hangingLine(engine, name);
      EXPECT_TRUE(shown(hanging)) << name;
      EXPECT_NEAR(hanging.position().y, y, 1e-4f) << name << " with the camera at " << eye;
    }
  }
  EXPECT_TRUE(shook);
}

// Headless, nothing draws the course: its pictures are left as the scene made
// them and the view spends nothing on them.
TEST_F(HopGame, WithoutAPictureNothingIsCulled) {
  engine.setBotPlays(true);
  play(2);
  seconds(6.0f);
  int off = 0;
  std::function<void(GameObject)> count = [&](GameObject o) {
    if (auto* s = o.getComponent<SpriteRenderer>()) off += !s->enabled();
    for (GameObject c : o.children()) count(c);
  };
  GameObject camera = engine.world().find("Main Camera");
  count(camera.findChild("Clouds"));
  count(camera.findChild("Mountains"));
  EXPECT_EQ(off, 0);
}

}  // namespace
}  // namespace hop_test
