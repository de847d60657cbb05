// The desktop window under an X server: pictures, text, resizing, focus.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/backends.h"
#include "platform/engine.h"
#include "platform/window.h"
#include "tests/render/chart_scene.h"

namespace bg {
namespace {

// Three bytes to a pixel with no padding, rows stored from the top down as stb_image delivers
// them.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // x from the left, y from the bottom, as screen points.
  glm::vec3 at(int x, int y) const {
    // Turns y over, since row 0 is the top: in a picture 1280 high, y = 10 is row 1269. The point
    // must lie inside the picture; there is no range check.
    std::size_t i = (std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 3;
    return glm::vec3(rgb[i], rgb[i + 1], rgb[i + 2]) / 255.0f;
  }
};

// A missing file leaves the sizes at 0 and rgb empty, so callers check the size before they read a
// pixel.
Picture load(const std::string& path) {
  Picture p;
  int n = 0;
  // The last argument asks for three channels whatever the file holds; n only receives the file's
  // own count.
  unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &n, 3);
  if (data) {
    p.rgb.assign(data, data + std::size_t(p.width) * std::size_t(p.height) * 3);
    stbi_image_free(data);
  }
  return p;
}

WindowOptions shot(int width, int height, std::string png, int frames) {
  WindowOptions o;
  o.width = width;
  o.height = height;
  o.screenshot = std::move(png);
  o.frames = frames;
  return o;
}

class Windowed : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping here leaves the test body out, but TearDown still runs, with dir_ not yet set.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    // The process id keeps test processes that run side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("bg_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // The scene has to be registered before loadScene can find it by name.
    testing::addChartScene(engine_);
    BackendOptions backends;
    backends.headless = false;
    installBackends(engine_, backends);
    ASSERT_TRUE(engine_.loadScene(testing::kChartScene));
  }
  void TearDown() override {
    std::error_code ec;
    // Setting the variable to any value keeps the pictures. The error code form reports a failed
    // delete without throwing.
    if (!std::getenv("BG_KEEP_SHOTS")) std::filesystem::remove_all(dir_, ec);
  }
  std::string file(const char* name) const { return (dir_ / name).string(); }

  Engine engine_;
  std::filesystem::path dir_;
};

// The tolerance of 0.06 is about 15 steps out of 255 in each channel.
void expectColor(const Picture& p, int x, int y, glm::vec3 want, const char* what) {
  glm::vec3 got = p.at(x, y);
  EXPECT_NEAR(got.x, want.x, 0.06f) << what;
  EXPECT_NEAR(got.y, want.y, 0.06f) << what;
  EXPECT_NEAR(got.z, want.z, 0.06f) << what;
}

TEST_F(Windowed, ScreenshotShowsTheSceneAtItsPlaces) {
  std::string png = file("chart.png");
  ASSERT_EQ(runWindowed(engine_, shot(720, 1280, png, 3)), 0);
  Picture p = load(png);
  // A wrong size must stop the test here, because the points below are indexed without a check.
  ASSERT_EQ(p.width, 720);
  ASSERT_EQ(p.height, 1280);
  expectColor(p, 360, 640, {1, 0, 0}, "red square in the middle");
  expectColor(p, 40, 1024, {0, 1, 0}, "green box up left");
  expectColor(p, 680, 1024, {0.2f, 0.4f, 0.8f}, "background inside the ring");
  expectColor(p, 680 - 110, 1024, {1, 1, 0}, "yellow ring");
  expectColor(p, 10, 10, {0.2f, 0.4f, 0.8f}, "background in a corner");
  expectColor(p, 175, 50, {1, 1, 1}, "white panel");
  // The sphere is lit: brighter towards the light than away from it.
  glm::vec3 ball = p.at(360, 640 - 320);
  // The background would fail both checks: its red is 0.2 and its blue 0.8.
  EXPECT_GT(ball.x, 0.5f);
  EXPECT_GT(ball.x, ball.z);
}
}  // namespace
}  // namespace bg
