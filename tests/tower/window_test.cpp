// The tower's screens in the desktop window (an X server needed): the menu's
// best score on its solid badge over the pole, the pause card solid over the
// dimmed game, at a phone's two common sizes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/backends.h"
#include "content/content.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "tests/support/picture.h"

namespace bg {
namespace {

glm::vec3 rgb255(int r, int g, int b) { return glm::vec3(float(r), float(g), float(b)) / 255.0f; }

class TowerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    dir_ = std::filesystem::temp_directory_path() / ("bg_tower_window_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);  // the window's placement stays out of the user's files
  }
  void TearDown() override {
    std::error_code ec;
    if (!std::getenv("BG_KEEP_SHOTS")) std::filesystem::remove_all(dir_, ec);
  }

  // A screenshot of "Main" after 12 frames; `operations` are sent to the
  // controller at the frames given.
  testing::Picture shoot(const std::string& name, glm::ivec2 size,
                         std::vector<std::pair<long long, const char*>> operations = {}) {
    Engine engine;
    installBackends(engine, BackendOptions{false});
    registerContent(engine);
    EXPECT_TRUE(engine.loadScene("Main"));
    WindowOptions o;
    o.width = size.x;
    o.height = size.y;
    o.frames = 12;
    o.screenshot = (dir_ / name).string();
    o.eachFrame = [operations](Engine& e) {
      for (auto [frame, operation] : operations)
        if (e.frameCount() == frame) e.world().find("Game Controller _ Canvas").sendMessage(operation);
    };
    EXPECT_EQ(runWindowed(engine, o), 0);
    return testing::loadPicture(o.screenshot);
  }

  void expectNear(const testing::Picture& p, glm::vec2 at, glm::vec3 want, const char* what) {
    glm::vec3 got = p.atReference(at);
    EXPECT_LT(glm::length(got - want), 0.08f)
        << what << ": got " << got.x * 255 << ", " << got.y * 255 << ", " << got.z * 255;
  }

  std::filesystem::path dir_;
};

TEST_F(TowerWindow, TheMenusBestScoreStandsOnASolidBadgeOverThePole) {
  for (glm::ivec2 size : {glm::ivec2(720, 1280), glm::ivec2(1080, 1920)}) {
    testing::Picture p = shoot("menu.png", size);
    ASSERT_EQ(p.width, size.x);
    // Over the pole's top (x 360), between the label and the value: the badge, not the pole.
    expectNear(p, {236, 1280 - 400}, rgb255(255, 255, 255), "the badge's left part");
    expectNear(p, {480, 1280 - 470}, rgb255(255, 255, 255), "the badge's right part, over the pole's side");
  }
}

TEST_F(TowerWindow, ThePauseCardIsSolidOverTheDimmedGame) {
  for (glm::ivec2 size : {glm::ivec2(720, 1280), glm::ivec2(1080, 1920)}) {
    testing::Picture p = shoot("pause.png", size, {{2, "SetGame"}, {4, "SetPause"}});
    // Between the card's two lower buttons, right in front of the pole: the card's white.
    expectNear(p, {360, 400}, rgb255(255, 255, 255), "the card over the pole");
    // The card's top, where the score badge and the pole run behind it.
    expectNear(p, {150, 1000}, rgb255(255, 255, 255), "the card's top over the game");
    // Beside the card, high up: the background, dimmed.
    glm::vec3 beside = p.atReference({20, 1000});
    EXPECT_LT(beside.x, 0.5f) << "the game beside the card is dimmed";
  }
}

}  // namespace
}  // namespace bg
