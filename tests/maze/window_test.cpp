// The tilt maze's levels in the desktop window (an X server needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/desktop/desktop_host.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/world.h"
#include "platform/settings_store.h"
#include "tests/support/picture.h"
#include "tests/support/window_test.h"

namespace bg {
namespace {

using MazeWindow = testing::WindowTest;

testing::Picture shoot(const std::string& path, const char* level, const char* language, int width, int height) {
  Engine engine;
  engine.store().setString("Language", language);
  testing::setUpGame(engine);
  EXPECT_TRUE(engine.loadScene(level));
  WindowOptions o = testing::windowFor(width, height, 30);
  o.screenshot = path;
  EXPECT_EQ(runWindowed(engine, o), 0);
  return testing::loadPicture(o.screenshot);
}

// The first levels' hint lies over the board's frame: it stands on a dark
// pill, its white lines inside it, at phone sizes and in both languages.
TEST_F(MazeWindow, TheHintReadsOnItsDarkPillOverTheBoard) {
  struct Case {
    const char* level;
    const char* language;
    int width, height;
  };
  for (const Case& c : {Case{"1", "zh", 720, 1280}, Case{"1", "en", 720, 1280}, Case{"2", "zh", 1080, 1920}}) {
    const testing::Picture p = shoot(file("level.png"), c.level, c.language, c.width, c.height);
    const std::string which = std::string(c.level) + " " + c.language + " " + std::to_string(c.width);
    // The pill (560 x 110, its bottom 150 above the screen's) at both ends, beside the text.
    for (glm::vec2 at : {glm::vec2(100, 205), glm::vec2(620, 205)}) {
      const glm::vec3 got = p.atReference(at);
      EXPECT_LT(std::max({got.x, got.y, got.z}), 0.35f) << which << ": the pill at " << at.x;
    }
    int white = 0;
    for (float y = 160; y < 250; y += 2)
      for (float x = 100; x < 620; x += 2) {
        const glm::vec3 got = p.atReference({x, y});
        white += got.x > 0.9f && got.y > 0.9f && got.z > 0.9f;
      }
    EXPECT_GT(white, 60) << which << ": the hint's text";
  }
}

// A card's button under the pointer grows to 1.2 times and still keeps clear
// of the buttons above and below it: the card shows between them.
TEST_F(MazeWindow, AHoveredCardButtonKeepsClearOfItsNeighbours) {
  Engine engine;
  testing::setUpGame(engine);
  ASSERT_TRUE(engine.loadScene("1"));
  WindowOptions o = testing::windowFor(720, 1280, 110);
  o.screenshot = file("lose.png");
  o.eachFrame = [](Engine& e) {
    if (e.frameCount() == 2) e.world().findAllByName("Canvas", true)[0].sendMessage("OnLose");
    // The interstitial the loss asks for, closed once it may be.
    if (e.frameCount() == 100)
      if (auto* host = dynamic_cast<DesktopHost*>(e.host().host())) host->act(DesktopHost::kClose, e.host());
    // The middle button ("levels") sits 550 above the bottom of the screen.
    if (e.frameCount() == 102) e.input().queue({InputEvent::Kind::PointerMove, 0, {360, 550}});
  };
  ASSERT_EQ(runWindowed(engine, o), 0);
  const testing::Picture p = testing::loadPicture(o.screenshot);
  const glm::vec3 card = glm::vec3(255, 248, 236) / 255.0f;
  const glm::vec3 hovered = p.atReference({360 - 215, 550});
  EXPECT_GT(glm::length(hovered - card), 0.3f) << "the hovered button reaches past its 400 px";
  for (float y : {614.0f, 486.0f}) {
    const glm::vec3 got = p.atReference({360, y});
    EXPECT_LT(glm::length(got - card), 0.08f) << "the card between the buttons at " << y;
  }
}

// A level button under the pointer keeps clear of the buttons around it: the
// sky shows between them.
TEST_F(MazeWindow, AHoveredLevelButtonKeepsClearOfItsNeighbours) {
  Engine engine;
  testing::setUpGame(engine);
  ASSERT_TRUE(engine.loadScene("LevelSelection"));
  WindowOptions o = testing::windowFor(720, 1280, 12);
  o.screenshot = file("levels.png");
  o.eachFrame = [](Engine& e) {
    // The left button of the third row, in the middle of the screen's height.
    if (e.frameCount() == 3) e.input().queue({InputEvent::Kind::PointerMove, 0, {220, 640}});
  };
  ASSERT_EQ(runWindowed(engine, o), 0);
  const testing::Picture p = testing::loadPicture(o.screenshot);
  const glm::vec3 sky = glm::vec3(38, 70, 108) / 255.0f;
  EXPECT_GT(glm::length(p.atReference({220, 640 + 76}) - sky), 0.2f) << "the hovered button grows past its 136 px";
  for (glm::vec2 gap : {glm::vec2(220, 730), glm::vec2(220, 550), glm::vec2(372, 640)})
    EXPECT_LT(glm::length(p.atReference(gap) - sky), 0.08f) << "the sky at " << gap.x << ", " << gap.y;
}

}  // namespace
}  // namespace bg
