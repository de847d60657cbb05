// The pictures of the collection's scenes stay as they are while the renderer
// changes: each scene's screenshot, reduced to the mean colours of 20 x 20
// pixel blocks, matches the reference kept in tests/platform/desktop/pictures/ within a
// small tolerance (edges may smooth differently; a missing shape, a shifted
// layer or a changed colour does not pass).
//
// BG_WRITE_PICTURES=1 writes the references from the current renderer instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/backends.h"
#include "content/content.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "tests/platform/desktop/chart_scene.h"
#include "tests/platform/desktop/showcase_scene.h"
#include "tests/support/picture.h"

namespace bg {
namespace {

constexpr int kBlock = 20;
// Per block and channel, and over the whole picture, in [0, 1].
constexpr float kBlockTolerance = 0.05f, kMeanTolerance = 0.006f;

struct Grid {
  int columns = 0, rows = 0;
  std::vector<glm::vec3> cells;  // row by row from the top
};

Grid reduce(const testing::Picture& p) {
  Grid g{p.width / kBlock, p.height / kBlock, {}};
  for (int r = 0; r < g.rows; ++r)
    for (int c = 0; c < g.columns; ++c) {
      glm::vec3 sum(0.0f);
      for (int y = 0; y < kBlock; ++y)
        for (int x = 0; x < kBlock; ++x) sum += p.at(c * kBlock + x, p.height - 1 - (r * kBlock + y));
      g.cells.push_back(sum / float(kBlock * kBlock));
    }
  return g;
}

std::string text(const Grid& g) {
  std::ostringstream out;
  out << g.columns << ' ' << g.rows << '\n';
  char hex[8];
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.columns; ++c) {
      glm::vec3 v = g.cells[std::size_t(r * g.columns + c)] * 255.0f + 0.5f;
      std::snprintf(hex, sizeof hex, "%02x%02x%02x", int(v.x), int(v.y), int(v.z));
      out << hex;
    }
    out << '\n';
  }
  return out.str();
}

bool parse(std::istream& in, Grid& g) {
  if (!(in >> g.columns >> g.rows)) return false;
  std::string row;
  for (int r = 0; r < g.rows; ++r) {
    if (!(in >> row) || int(row.size()) != g.columns * 6) return false;
    for (int c = 0; c < g.columns; ++c) {
      unsigned value = unsigned(std::stoul(row.substr(std::size_t(c) * 6, 6), nullptr, 16));
      g.cells.push_back(glm::vec3(float(value >> 16), float((value >> 8) & 255u), float(value & 255u)) / 255.0f);
    }
  }
  return true;
}

struct SceneShot {
  const char* scene;
  int frames;  // at rest by then: nothing moves between two physics steps
  // The game's bot plays (a game under way rather than its title); the case
  // and its reference are named "SCENE_play".
  bool bot = false;
};
std::string shotName(const SceneShot& shot) { return std::string(shot.scene) + (shot.bot ? "_play" : ""); }
// ctest shows each case by its name rather than by the struct's bytes.
void PrintTo(const SceneShot& shot, std::ostream* os) { *os << shotName(shot); }

class ScenePictures : public ::testing::TestWithParam<SceneShot> {};

TEST_P(ScenePictures, MatchTheirReference) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  const SceneShot& shot = GetParam();
  auto dir = std::filesystem::temp_directory_path() / ("bg_pictures_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  Engine engine;
  testing::addChartScene(engine);
  testing::addShowcaseScene(engine);
  registerContent(engine);
  if (!engine.scenes().has(shot.scene)) GTEST_SKIP() << shot.scene << " is not built yet";
  installBackends(engine, BackendOptions{false});
  engine.setBotPlays(shot.bot);
  ASSERT_TRUE(engine.loadScene(shot.scene));
  std::string png = (dir / "shot.png").string();
  WindowOptions o;
  o.width = 720;
  o.height = 1280;
  o.frames = shot.frames;
  o.screenshot = png;
  o.smoothMotion = false;  // the references show bodies where the last step put them
  ASSERT_EQ(runWindowed(engine, o), 0);
  Grid got = reduce(testing::loadPicture(png));
  std::filesystem::remove_all(dir);

  std::string reference = std::string(BG_PICTURES_DIR) + "/" + shotName(shot) + ".grid";
  if (std::getenv("BG_WRITE_PICTURES")) {
    std::ofstream(reference) << text(got);
    GTEST_SKIP() << "wrote " << reference;
  }
  std::ifstream in(reference);
  if (!in) GTEST_SKIP() << "no reference picture yet: " << reference << " (BG_WRITE_PICTURES=1 writes it)";
  Grid want;
  ASSERT_TRUE(parse(in, want)) << reference << " is not a picture grid";
  ASSERT_EQ(got.columns, want.columns);
  ASSERT_EQ(got.rows, want.rows);
  float total = 0.0f;
  int outside = 0;
  for (std::size_t i = 0; i < got.cells.size(); ++i) {
    glm::vec3 d = glm::abs(got.cells[i] - want.cells[i]);
    total += (d.x + d.y + d.z) / 3.0f;
    if (std::max({d.x, d.y, d.z}) > kBlockTolerance && ++outside <= 5)
      ADD_FAILURE() << shot.scene << ": block " << i % std::size_t(got.columns) << ", " << i / std::size_t(got.columns)
                    << " (from the top left, " << kBlock << " px each) differs by " << std::max({d.x, d.y, d.z});
  }
  EXPECT_EQ(outside, 0) << shot.scene << ": blocks off their reference";
  EXPECT_LT(total / float(got.cells.size()), kMeanTolerance) << shot.scene << ": the whole picture drifted";
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenePictures,
                         ::testing::Values(SceneShot{testing::kChartScene, 3}, SceneShot{testing::kShowcaseScene, 3},
                                           SceneShot{"Mainmenu", 60}, SceneShot{"game3", 60}, SceneShot{"Main", 60},
                                           SceneShot{"game2", 60}, SceneShot{"Menu", 60}, SceneShot{"MainMenu1", 60},
                                           SceneShot{"game2", 400, true}, SceneShot{"1", 60}, SceneShot{"20", 60},
                                           SceneShot{"50", 60}),
                         [](const auto& shotInfo) { return shotName(shotInfo.param); });

}  // namespace
}  // namespace bg
