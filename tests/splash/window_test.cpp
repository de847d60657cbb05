// "game2" in the desktop window (an X server needed): the title and the
// game-over screen in the light and the dark colour mode, at the phone's
// size and at a larger one. BG_KEEP_SHOTS=1 keeps the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/backends.h"
#include "content/content.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/physics/physics3d.h"
#include "platform/render.h"
#include "shell/service.h"
#include "tests/support/picture.h"

namespace splash_test {
namespace {

using namespace bg;
using bg::testing::Picture;

void expectColor(const Picture& p, glm::vec2 reference, Color want, const std::string& what) {
  const glm::vec3 got = p.atReference(reference);
  EXPECT_NEAR(got.x, want.x, 0.08f) << what;
  EXPECT_NEAR(got.y, want.y, 0.08f) << what;
  EXPECT_NEAR(got.z, want.z, 0.08f) << what;
}

struct Shot {
  int lamp;
  int width, height;
  bool gameOver;
};

// What a shot shows, which also names its test: its bytes would print the
// struct's padding, different from one build to the next.
void PrintTo(const Shot& s, std::ostream* os) {
  *os << (s.lamp ? "Dark" : "Light") << s.width << "x" << s.height << (s.gameOver ? "GameOver" : "Title");
}

class SplashWindow : public ::testing::TestWithParam<Shot> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    dir_ = std::filesystem::temp_directory_path() / ("bg_splash_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);  // the window's placement stays out of the user's files
  }
  void TearDown() override {
    std::error_code ec;
    if (!std::getenv("BG_KEEP_SHOTS")) std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_P(SplashWindow, TheScreenReadsInItsColourMode) {
  const Shot s = GetParam();
  Engine engine;
  installBackends(engine, BackendOptions{false});
  registerContent(engine);
  engine.store().setInt("lamp", s.lamp);
  engine.store().setInt("highScore", 12);
  ASSERT_TRUE(engine.loadScene("game2"));
  WindowOptions o;
  o.width = s.width;
  o.height = s.height;
  // The start tap, then the ball put beside the track: it falls at once.
  // EditorMode keeps the desktop host's interstitial card off the picture.
  Service::EditorMode = s.gameOver;
  o.frames = s.gameOver ? 16 : 10;
  o.screenshot = (dir_ / ("splash_" + std::string(s.gameOver ? "over" : "title") + "_" + std::to_string(s.lamp) +
                          "_" + std::to_string(s.width) + ".png"))
                     .string();
  o.eachFrame = [&](Engine& e) {
    if (!s.gameOver) return;
    if (e.frameCount() == 3) {
      const glm::vec2 at{float(e.screen().width()) * 0.5f, float(e.screen().height()) * 0.45f};
      e.input().queue({InputEvent::Kind::PointerDown, 0, at, Key::Space});
      e.input().queue({InputEvent::Kind::PointerUp, 0, at, Key::Space});
    }
    if (e.frameCount() == 6)
      if (GameObject ball = e.world().find("gameObje")) {
        ball.getComponent<Rigidbody>()->setVelocity(glm::vec3(0.0f));
        ball.setPosition({1.6f, -2.0f, 1.0f});
      }
  };
  ASSERT_EQ(runWindowed(engine, o), 0);
  Service::EditorMode = false;
  const Picture p = bg::testing::loadPicture(o.screenshot);
  ASSERT_EQ(p.width, s.width);
  const Color back = s.lamp ? rgba255(0, 0, 0) : rgba255(255, 255, 255);
  if (!s.gameOver) {
    expectColor(p, {360, 1180}, back, "the background above the title");
    expectColor(p, {640, 1200}, rgba255(255, 196, 40), "the lamp button");
    expectColor(p, {150, 128}, rgba255(255, 112, 67), "the video button");
  } else {
    ASSERT_TRUE(engine.world().find("Canvas").findChild("gameOverMenu").activeSelf());
    expectColor(p, {120, 700}, back, "the game-over card");
    expectColor(p, {360, 486}, rgba255(255, 112, 67), "the retry button");
    expectColor(p, {71, 700}, rgba255(128, 132, 140), "the card's edge");
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SplashWindow,
                         ::testing::Values(Shot{0, 720, 1280, false}, Shot{1, 720, 1280, false},
                                           Shot{0, 1080, 1920, false}, Shot{0, 720, 1280, true},
                                           Shot{1, 1080, 1920, true}));

}  // namespace
}  // namespace splash_test
