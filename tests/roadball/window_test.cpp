// "Game" in the desktop window (an X server needed): the G key saves the
// screen as a numbered PNG in the pictures folder, at the window's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/backends.h"
#include "content/content.h"
#include "content/roadball/roadball_look.h"
#include "platform/engine.h"
#include "platform/desktop/window.h"
#include "tests/support/picture.h"

namespace roadball_test {
namespace {

using namespace bg;
namespace fs = std::filesystem;

TEST(RoadBallWindow, TheGKeySavesNumberedPicturesOfTheScreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  const fs::path dir = fs::temp_directory_path() / ("bg_roadball_window_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);  // the window's placement stays out of the user's files
  ::setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
  Engine engine;
  installBackends(engine, BackendOptions{false});
  registerContent(engine);
  ASSERT_TRUE(engine.loadScene("Game"));
  WindowOptions o;
  o.width = 540;
  o.height = 960;
  o.frames = 9;
  int frame = 0;
  o.eachFrame = [&](Engine& e) {
    ++frame;
    // Two presses, one after the other.
    if (frame == 3 || frame == 5) e.input().queue({InputEvent::Kind::KeyDown, 0, {}, Key::G});
    if (frame == 4 || frame == 6) e.input().queue({InputEvent::Kind::KeyUp, 0, {}, Key::G});
  };
  ASSERT_EQ(runWindowed(engine, o), 0);
  EXPECT_EQ(engine.store().getInt("number", -1), 2);
  const fs::path folder = dir / "pictures" / "BallGames";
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
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace roadball_test
