// "Game" in the desktop window (an X server needed): the G key saves the
// screen as a numbered PNG in the pictures folder, at the window's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/roadball/roadball_look.h"
#include "roadball/bgame_manager.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/window.h"
#include "tests/support/picture.h"
#include "tests/support/window_test.h"

namespace roadball_test {
namespace {

using namespace bg;
namespace fs = std::filesystem;

using RoadBallWindow = bg::testing::WindowTest;

TEST_F(RoadBallWindow, TheGKeySavesNumberedPicturesOfTheScreen) {
  ::setenv("XDG_PICTURES_DIR", (dir_ / "pictures").c_str(), 1);
  Engine engine;
  bg::testing::setUpGame(engine);
  ASSERT_TRUE(engine.loadScene("Game"));
  WindowOptions o = bg::testing::windowFor(540, 960, 9);
  int frame = 0;
  o.eachFrame = [&](Engine& e) {
    ++frame;
    // Two presses, one after the other.
    if (frame == 3 || frame == 5) e.input().queue({InputEvent::Kind::KeyDown, 0, {}, Key::G});
    if (frame == 4 || frame == 6) e.input().queue({InputEvent::Kind::KeyUp, 0, {}, Key::G});
  };
  ASSERT_EQ(runWindowed(engine, o), 0);
  EXPECT_EQ(engine.store().getInt("number", -1), 2);
  const fs::path folder = dir_ / "pictures" / "BallGames";
  for (int n : {0, 1}) {
    const fs::path file = folder / ("BallGames_ScreenShot-540X960-" + std::to_string(n) + ".png");
    const bg::testing::Picture p = bg::testing::loadPicture(file.string());
    ASSERT_EQ(p.width, 540) << file;
    ASSERT_EQ(p.height, 960) << file;
    // The start menu's card in the middle, in its own colour.
    const glm::vec3 card = p.atReference({80, 600});
    EXPECT_NEAR(card.x, roadball_look::kCard.x, 0.06f);
    EXPECT_NEAR(card.z, roadball_look::kCard.z, 0.06f);
  }
}

// After the game's end and its interstitial (closed as a player closes it),
// the time-up card shows the distance and the best one over the town.
TEST_F(RoadBallWindow, TheTimeUpCardShowsOverTheTown) {
  Engine engine;
  bg::testing::setUpGame(engine);
  ASSERT_TRUE(engine.loadScene("Game"));
  // Each interstitial may be closed 1.5 s after it opens.
  WindowOptions o = bg::testing::windowFor(540, 960, 330);
  o.screenshot = file("timeup.png");
  if (const char* keep = std::getenv("BG_KEEP_PICTURE")) o.screenshot = keep;
  int frame = 0;
  o.eachFrame = [&](Engine& e) {
    BGameManager* manager = BGameManager::_gameManager.get();
    if (++frame == 2 && manager) {
      manager->PlayButton();
      manager->TimeToPlay = 0.5f;
      manager->distanceReavel = 12.5f;
    }
    // Each interstitial closes once it may.
    if (auto* host = dynamic_cast<DesktopHost*>(e.host().host()); host && host->card() == DesktopHost::Card::Interstitial)
      host->back(e.host());
  };
  ASSERT_EQ(runWindowed(engine, o), 0);
  EXPECT_EQ(engine.store().getInt("High", -1), 12);
  const bg::testing::Picture p = bg::testing::loadPicture(o.screenshot);
  ASSERT_EQ(p.width, 540);
  const glm::vec3 card = p.atReference({90, 400});
  EXPECT_NEAR(card.x, roadball_look::kCard.x, 0.06f);
  EXPECT_NEAR(card.y, roadball_look::kCard.y, 0.06f);
  // Above the card: the town, darkened.
  const glm::vec3 above = p.atReference({360, 1200});
  EXPECT_LT(above.x + above.y + above.z, card.x + card.y + card.z - 0.5f);
}

// On the time-up card, "Again" under the pointer (1.2 times) keeps clear of the
// home button beside it: the card shows between them. (The home button grown
// leaves a wider gap, so this is the case that tells.)
TEST_F(RoadBallWindow, AHoveredAgainButtonKeepsClearOfTheHomeButton) {
  Engine engine;
  bg::testing::setUpGame(engine);
  ASSERT_TRUE(engine.loadScene("Game"));
  WindowOptions o = bg::testing::windowFor(720, 1280, 140);
  o.screenshot = file("hover.png");
  o.eachFrame = [](Engine& e) {
    BGameManager* manager = BGameManager::_gameManager.get();
    if (e.frameCount() == 2 && manager) {
      manager->PlayButton();
      manager->ShowUI();
    }
    if (auto* host = dynamic_cast<DesktopHost*>(e.host().host()); host && host->card() == DesktopHost::Card::Interstitial)
      host->back(e.host());
    // "Again" is 340 x 120 round (280, 440); home 100 x 100 round (570, 440).
    if (e.frameCount() == 130) e.input().queue({InputEvent::Kind::PointerMove, 0, {280, 440}});
  };
  ASSERT_EQ(runWindowed(engine, o), 0);
  const bg::testing::Picture p = bg::testing::loadPicture(o.screenshot);
  const glm::vec3 card = glm::vec3(roadball_look::kCard);
  EXPECT_GT(glm::length(p.atReference({465, 440}) - card), 0.2f) << "the hovered button grows past its edge";
  EXPECT_LT(glm::length(p.atReference({502, 440}) - card), 0.08f) << "the card between it and the home button";
}

}  // namespace
}  // namespace roadball_test
