// The tilt maze's levels in the desktop window (an X server needed).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/backends.h"
#include "content/content.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/settings_store.h"
#include "tests/support/picture.h"

namespace bg {
namespace {

testing::Picture shoot(const char* level, const char* language, int width, int height) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bg_maze_window_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);  // the window's placement stays out of the user's files
  Engine engine;
  engine.store().setString("Language", language);
  installBackends(engine, BackendOptions{false});
  registerContent(engine);
  EXPECT_TRUE(engine.loadScene(level));
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.frames = 30;
  o.screenshot = (dir / "level.png").string();
  EXPECT_EQ(runWindowed(engine, o), 0);
  testing::Picture p = testing::loadPicture(o.screenshot);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return p;
}

// The first levels' hint lies over the board's frame: it stands on a dark
// pill, its white lines inside it, at phone sizes and in both languages.
TEST(MazeWindow, TheHintReadsOnItsDarkPillOverTheBoard) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  struct Case {
    const char* level;
    const char* language;
    int width, height;
  };
  for (const Case& c : {Case{"1", "zh", 720, 1280}, Case{"1", "en", 720, 1280}, Case{"2", "zh", 1080, 1920}}) {
    const testing::Picture p = shoot(c.level, c.language, c.width, c.height);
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

}  // namespace
}  // namespace bg
