// "game3" in the desktop window (an X server needed): the picture shows the
// sky, the waiting ball, the floor and ceiling in the palette's first colour
// and the play panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hop/hop_look.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "tests/support/picture.h"
#include "tests/support/window_test.h"

namespace hop_test {
namespace {

using namespace bg;

using bg::testing::Picture;
Picture load(const std::string& path) { return bg::testing::loadPicture(path); }

void expectColor(const Picture& p, int x, int y, Color want, const char* what) {
  const glm::vec3 got = p.at(x, y);
  EXPECT_NEAR(got.x, want.x, 0.06f) << what;
  EXPECT_NEAR(got.y, want.y, 0.06f) << what;
  EXPECT_NEAR(got.z, want.z, 0.06f) << what;
}

using HopWindow = bg::testing::WindowTest;

TEST_F(HopWindow, TheWaitingGameShowsSkyBallAndCourse) {
  Engine engine;
  bg::testing::setUpGame(engine);
  ASSERT_TRUE(engine.loadScene("game3"));
  WindowOptions o = bg::testing::windowFor(720, 1280, 10);
  o.screenshot = file("hop.png");
  ASSERT_EQ(runWindowed(engine, o), 0);
  const Picture p = load(o.screenshot);
  ASSERT_EQ(p.width, 720);
  expectColor(p, 360, 760, hop_look::kSky, "sky in the middle");
  // The ball waits one unit left of the middle, one unit up: 128 pixels a unit.
  expectColor(p, 360 - 128 - 20, 640 + 64 - 20, rgba255(255, 138, 61), "the eye character");
  const Color lines = hop_look::palette()[0];
  expectColor(p, 600, 640 - int(4.1f * 128.0f), lines, "the floor");
  expectColor(p, 200, 640 + int(4.1f * 128.0f), lines, "the ceiling");
}

// The character panel: a solid card over the dimmed course, the starting
// character shown as in play (orange, dark rim), locked ones under their cover.
TEST_F(HopWindow, TheCharacterPanelIsASolidCardShowingTheCharactersAsInPlay) {
  Engine engine;
  bg::testing::setUpGame(engine);
  ASSERT_TRUE(engine.loadScene("game3"));
  WindowOptions o = bg::testing::windowFor(720, 1280, 10);
  o.screenshot = file("panel.png");
  o.eachFrame = [](Engine& e) {
    if (e.frameCount() == 2) e.world().find("_ClassKeeper").sendMessage("BtnCharacterChoose");
  };
  ASSERT_EQ(runWindowed(engine, o), 0);
  const Picture p = load(o.screenshot);
  // The card (600 x 760, 60 below the middle) is solid where the course and
  // mountains run behind it.
  expectColor(p, 100, 260, rgba255(51, 57, 77), "the card's lower left");
  expectColor(p, 640, 640, rgba255(51, 57, 77), "the card's right edge");
  // The first slot (130 left of the middle, 80 above it): the eye character in its colours.
  expectColor(p, 230 - 40, 720 - 30, rgba255(255, 138, 61), "the starting character's body");
  expectColor(p, 230 + 64, 720, rgba255(51, 57, 77), "its rim");
  // Beside the card: the sky, dimmed.
  const glm::vec3 sky = p.at(700, 880);
  EXPECT_LT(sky.z, 0.6f) << "the sky beside the card is dimmed";
}

}  // namespace
}  // namespace hop_test
