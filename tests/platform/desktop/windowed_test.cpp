// The desktop window under an X server: pictures, text, resizing, focus.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/backends.h"
#include "platform/camera.h"
#include "platform/desktop/desktop_config.h"
#include "platform/desktop/gl_renderer.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "tests/platform/desktop/chart_scene.h"
#include "tests/support/picture.h"

namespace bg {
namespace {

using testing::Picture;
Picture load(const std::string& path) { return testing::loadPicture(path); }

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
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    dir_ = std::filesystem::temp_directory_path() / ("bg_render_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // The window remembers its placement: in a directory of this run, never the user's.
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    testing::addChartScene(engine_);
    installBackends(engine_, BackendOptions{false});
    ASSERT_TRUE(engine_.loadScene(testing::kChartScene));
  }
  void TearDown() override {
    std::error_code ec;
    if (!std::getenv("BG_KEEP_SHOTS")) std::filesystem::remove_all(dir_, ec);
  }
  std::string file(const char* name) const { return (dir_ / name).string(); }

  Engine engine_;
  std::filesystem::path dir_;
};

void expectColor(const Picture& p, int x, int y, glm::vec3 want, const char* what) {
  glm::vec3 got = p.at(x, y);
  EXPECT_NEAR(got.x, want.x, 0.06f) << what;
  EXPECT_NEAR(got.y, want.y, 0.06f) << what;
  EXPECT_NEAR(got.z, want.z, 0.06f) << what;
}

// Content skips work done only for the picture while nothing draws it.
TEST_F(Windowed, TheScreenSaysThePictureIsDrawnWhileTheWindowIsOpen) {
  EXPECT_FALSE(engine_.screen().pictureDrawn());
  WindowOptions o = shot(720, 1280, "", 3);
  int drawn = 0;
  o.eachFrame = [&](Engine& e) { drawn += e.screen().pictureDrawn(); };
  ASSERT_EQ(runWindowed(engine_, o), 0);
  EXPECT_EQ(drawn, 3);
  EXPECT_FALSE(engine_.screen().pictureDrawn());
}

TEST_F(Windowed, ScreenshotShowsTheSceneAtItsPlaces) {
  std::string png = file("chart.png");
  ASSERT_EQ(runWindowed(engine_, shot(720, 1280, png, 3)), 0);
  Picture p = load(png);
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
  EXPECT_GT(ball.x, 0.5f);
  EXPECT_GT(ball.x, ball.z);
}
}  // namespace
}  // namespace bg

namespace bg {
namespace {

TEST_F(Windowed, ChineseTextDrawsItsGlyphs) {
  std::string png = file("text.png");
  // No frame count: the picture of the first frame.
  ASSERT_EQ(runWindowed(engine_, shot(720, 1280, png, 0)), 0);
  Picture p = load(png);
  ASSERT_EQ(p.height, 1280);
  // Dark pixels on the white panel (x 160..560, y 40..160) are the glyphs of the label.
  int dark = 0, left = 720, right = 0;
  for (int y = 45; y < 155; ++y)
    for (int x = 165; x < 555; ++x)
      if (glm::length(p.at(x, y)) < 0.5f) {
        ++dark;
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_GT(dark, 800);
  // Six glyphs of 56 pixels: wider than a few glyphs, inside the panel.
  EXPECT_GT(right - left, 180);
  EXPECT_LT(right - left, 360);
}

TEST_F(Windowed, AnImageWithATopColourRunsFromItsBottomToItsTop) {
  // Over the chart, on a canvas: shapes 600 px high, black at the bottom and
  // white at the top; a plain rect, one reaching past the window's top edge,
  // a circle and a translucent rounded rect.
  GameObject canvas = engine_.world().create("Gradients");
  canvas.addComponent<Canvas>();
  struct Case {
    Shape shape;
    float x, bottom, alpha;
  };
  const Case cases[] = {{Shape::Rect, 120, 340, 1.0f},
                        {Shape::Rect, 240, 1000, 1.0f},
                        {Shape::Circle, 360, 340, 1.0f},
                        {Shape::RoundedRect, 600, 340, 0.5f}};
  for (const Case& c : cases) {
    GameObject o = engine_.world().create("Gradient", canvas);
    o.addComponent<RectTransform>().place({0, 0}, {c.x - (c.shape == Shape::Rect && c.bottom > 340 ? 40 : 100), c.bottom},
                                          {c.bottom > 340 ? 80 : 200, 600});
    auto& img = o.addComponent<Image>();
    img.sprite.shape = c.shape;
    img.color = {0.0f, 0.0f, 0.0f, c.alpha};
    img.topColor = Color(1.0f, 1.0f, 1.0f, c.alpha);
  }
  std::string png = file("gradients.png");
  ASSERT_EQ(runWindowed(engine_, shot(720, 1280, png, 3)), 0);
  Picture p = load(png);
  ASSERT_EQ(p.height, 1280);
  for (const Case& c : cases) {
    // A quarter and nearly half of the way up: that much white (the
    // translucent one brightening what the chart has there).
    const int x = int(c.x), low = int(c.bottom + 150), high = int(c.bottom + 270);
    if (c.alpha == 1.0f) {
      expectColor(p, x, low, glm::vec3(0.25f), "a quarter of the way up");
      expectColor(p, x, high, glm::vec3(0.45f), "nearly half-way up");
    }
    EXPECT_LT(p.at(x, low).y + 0.05f, p.at(x, high).y) << int(c.shape) << " at " << x;
  }
}

TEST_F(Windowed, AKeptPictureLooksLikeItsGroupDrawnDirectlyAndFollowsItsChanges) {
  // Two like groups over the chart, scaled by 1.04 around their middles: a
  // rounded face with a disc and a text on it; the left one is drawn from a
  // kept picture. After the first pictures the disc turns blue and the
  // groups grow: the kept picture must follow both.
  GameObject canvas = engine_.world().create("Groups");
  canvas.addComponent<Canvas>();
  std::vector<GameObject> groups, discs;
  for (float x : {-180.0f, 180.0f}) {
    GameObject g = engine_.world().create("Group", canvas);
    g.addComponent<RectTransform>().place({0.5f, 0.5f}, {x, 0}, {280, 200});
    auto& face = g.addComponent<Image>();
    face.sprite.shape = Shape::RoundedRect;
    face.sprite.radius = 0.22f;
    face.color = {0.9f, 0.3f, 0.25f, 1.0f};
    g.setLocalScale(glm::vec3(1.04f, 1.04f, 1.0f));
    GameObject disc = engine_.world().create("Disc", g);
    disc.addComponent<RectTransform>().place({0.5f, 0.5f}, {-70, 20}, {90, 90});
    auto& d = disc.addComponent<Image>();
    d.sprite.shape = Shape::Circle;
    d.color = {0.2f, 0.8f, 0.3f, 1.0f};
    GameObject label = engine_.world().create("Label", g);
    label.addComponent<RectTransform>().place({0.5f, 0.0f}, {40, 40}, {160, 60});
    auto& t = label.addComponent<Text>();
    t.text = "Kept 球";
    t.fontSize = 40;
    t.shadow = true;
    groups.push_back(g);
    discs.push_back(disc);
  }
  groups[0].getComponent<RectTransform>()->keptPicture = true;
  std::string png = file("kept.png");
  WindowOptions o = shot(720, 1280, png, 6);
  o.eachFrame = [&](Engine& e) {
    if (e.frameCount() != 3) return;
    for (GameObject d : discs) d.getComponent<Image>()->color = {0.2f, 0.3f, 0.9f, 1.0f};
    for (GameObject g : groups) g.setLocalScale(glm::vec3(1.1f, 1.1f, 1.0f));
  };
  ASSERT_EQ(runWindowed(engine_, o), 0);
  Picture p = load(png);
  ASSERT_EQ(p.width, 720);
  // The kept group's pixels against the other's, 360 to its right (the chart
  // behind them differs): the face, the disc and the text, through the
  // picture's filter.
  double sum = 0.0, worst = 0.0;
  int n = 0;
  for (int y = 640 - 80; y <= 640 + 80; ++y)
    for (int x = 180 - 150; x <= 180 + 150; ++x) {
      const glm::vec3 d = glm::abs(p.at(x, y) - p.at(x + 360, y));
      const double m = std::max({d.x, d.y, d.z});
      sum += m;
      worst = std::max(worst, m);
      ++n;
    }
  EXPECT_LT(sum / n, 0.01) << "worst " << worst;
  EXPECT_LT(worst, 0.5);
  // The disc is blue in both; the face reaches as far as the group's new scale takes it.
  expectColor(p, 180 - 77, 640 + 22, {0.2f, 0.3f, 0.9f}, "the kept group's disc");
  expectColor(p, 180 - 152, 640, {0.9f, 0.3f, 0.25f}, "the kept group's face at its grown side");
  expectColor(p, 540 - 152, 640, {0.9f, 0.3f, 0.25f}, "the other group's face at its grown side");
}

TEST_F(Windowed, AKeptGroupsScaleIsDrawnInStepsOfMostOfAPixel) {
  // A kept group grows by a third of a pixel at its edges, then by three
  // pixels: the first stays within its scale's step and leaves the window's
  // pixels as they were, the second is drawn again. On a scene of flat layers only (meshes are drawn whole).
  engine_.scenes().add("flat", SceneManager::kNoIndex, [](World& w) {
    w.create("Main Camera").addComponent<Camera>().backgroundColor = {0.2f, 0.4f, 0.8f, 1.0f};
  });
  ASSERT_TRUE(engine_.loadScene("flat"));
  GameObject canvas = engine_.world().create("Groups");
  canvas.addComponent<Canvas>();
  GameObject g = engine_.world().create("Group", canvas);
  g.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {280, 200});
  g.getComponent<RectTransform>()->keptPicture = true;
  auto& face = g.addComponent<Image>();
  face.sprite.shape = Shape::RoundedRect;
  face.color = {0.9f, 0.3f, 0.25f, 1.0f};
  std::vector<std::pair<int, double>> damaged;  // frame, share of the window drawn again
  WindowOptions o = shot(720, 1280, file("steps.png"), 9);
  o.eachFrame = [&](Engine& e) {
    if (e.frameCount() == 4) g.setLocalScale(glm::vec3(1.002f, 1.002f, 1.0f));
    if (e.frameCount() == 6) g.setLocalScale(glm::vec3(1.02f, 1.02f, 1.0f));
  };
  o.afterPicture = [&](const RenderStats& s) { damaged.emplace_back(engine_.frameCount(), s.damaged); };
  ASSERT_EQ(runWindowed(engine_, o), 0);
  auto drawnAgain = [&](int from, int to) {
    double most = 0.0;
    for (auto [frame, share] : damaged)
      if (frame >= from && frame < to) most = std::max(most, share);
    return most;
  };
  if (drawnAgain(3, 4) > 0.0) GTEST_SKIP() << "the window draws every frame whole here";
  EXPECT_EQ(drawnAgain(4, 6), 0.0);
  EXPECT_GT(drawnAgain(6, 9), 0.0);
}

TEST_F(Windowed, TheFlatLayersCountTheirPixelsOpaqueApartFromBlendedAndOnlyOnThePicture) {
  auto lastPicture = [this](int width, int height) {
    RenderStats last;
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.frames = 2;
    o.afterPicture = [&last](const RenderStats& s) { last = s; };
    EXPECT_EQ(runWindowed(engine_, o), 0);
    return last.pixels;
  };
  // At the reference size and on a canvas scaled by 1.5 (rows of the
  // picture then fall between the layout's).
  const int sizes[][2] = {{720, 1280}, {1080, 1920}};
  std::vector<PixelTraffic> chart;
  for (const auto& s : sizes) chart.push_back(lastPicture(s[0], s[1]));
  // Over the chart: ten opaque 20 x 100 rects side by side, each running from
  // one colour to another and a tenth of a pixel higher than the last (the
  // rows they snap to fall at ten places along their run), and a translucent
  // 100 x 100 rect half off the picture's left side.
  GameObject canvas = engine_.world().create("Counted");
  canvas.addComponent<Canvas>();
  for (int k = 0; k < 10; ++k) {
    GameObject opaque = engine_.world().create("Opaque", canvas);
    opaque.addComponent<RectTransform>().place({0, 0}, {300.0f + 20.0f * float(k), 600.0f + 0.1f * float(k)}, {20, 100});
    auto& gradient = opaque.addComponent<Image>();
    gradient.color = {0.2f, 0.6f, 0.2f, 1.0f};
    gradient.topColor = Color(0.3f, 0.7f, 0.9f, 1.0f);
  }
  GameObject clear = engine_.world().create("Translucent", canvas);
  clear.addComponent<RectTransform>().place({0, 0}, {-50, 300}, {100, 100});
  clear.addComponent<Image>().color = {1.0f, 1.0f, 1.0f, 0.5f};
  for (std::size_t i = 0; i < 2; ++i) {
    const double scale = sizes[i][0] / 720.0;
    const PixelTraffic both = lastPicture(sizes[i][0], sizes[i][1]);
    EXPECT_NEAR(both.opaque - chart[i].opaque, 200.0 * 100.0 * scale * scale, 300.0 * scale) << sizes[i][0];
    // Its inside flat, its edges shaded a pixel past its sides: 50 x 100 and
    // a pixel's band on the picture.
    EXPECT_NEAR(both.blended - chart[i].blended, (50.0 * 100.0 * scale + 150.0) * scale, 150.0 * scale)
        << sizes[i][0];
    EXPECT_GT(both.shaded - chart[i].shaded, 0.0);
  }
}

TEST_F(Windowed, AnyWindowShapeShowsThePortraitPicture) {
  std::string png = file("resized.png");
  glm::ivec2 seen{0};
  WindowOptions o = shot(900, 1000, png, 8);
  o.eachFrame = [&](Engine& e) {
    // Half-way, the player drags the window wider than tall.
    if (e.frameCount() == 3) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1000, 700);
    seen = {e.screen().width(), e.screen().height()};
  };
  ASSERT_EQ(runWindowed(engine_, o), 0);
  Picture p = load(png);
  // 700 high at 9:16 is 394 wide; the game's screen is the picture, not the window.
  EXPECT_EQ(p.height, 700);
  EXPECT_EQ(p.width, 394);
  EXPECT_EQ(seen, glm::ivec2(394, 700));
  expectColor(p, 197, 350, {1, 0, 0}, "red square still in the middle");
}

// A finger at a share of the window's width and height.
void pushFinger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = 7;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

void pushKey(SDL_Scancode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = code;
  e.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

SDL_Event focusEvent(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  return e;
}

TEST_F(Windowed, LosingFocusPausesScaledTime) {
  int calls = 0, pausedFrame = 0;
  float pausedTime = 0.0f;
  bool stoodStill = true;
  WindowOptions o;
  o.width = 360;
  o.height = 640;
  o.eachFrame = [&](Engine& e) {
    ++calls;
    if (calls == 3) {
      SDL_Event lost = focusEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      SDL_PushEvent(&lost);
      pausedFrame = e.frameCount();
      pausedTime = e.time().time();
    } else if (calls > 3 && calls < 7) {
      stoodStill = stoodStill && e.frameCount() == pausedFrame && e.time().time() == pausedTime;
    } else if (calls == 7) {
      SDL_Event gained = focusEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
      SDL_PushEvent(&gained);
      pushKey(SDL_SCANCODE_M);
    } else if (calls == 12) {
      e.system().quit();
    }
  };
  ASSERT_EQ(runWindowed(engine_, o), 0);
  EXPECT_TRUE(stoodStill);
  EXPECT_GT(engine_.frameCount(), pausedFrame);
  EXPECT_GT(engine_.time().time(), pausedTime);
  // A player's run remembers its window and the mute key.
  DesktopState kept = loadDesktopState(engine_.log());
  EXPECT_EQ(kept.width, 360);
  EXPECT_EQ(kept.height, 640);
  EXPECT_TRUE(kept.muted);
}

}  // namespace
}  // namespace bg

#include "platform/world.h"

namespace bg {
namespace {

// Draws one debug button, as the ad placeholder's panel does.
class DebugPanel : public Component {
  BG_COMPONENT(DebugPanel)
 public:
  void onGui() override { engine().debugGui().button({20, 0, 100, 60}, "Load Full"); }
};

TEST_F(Windowed, DebugGuiAndGameCapturesDrawIntoThePicture) {
  engine_.world().create("Ads").addComponent<DebugPanel>();
  std::string shotPng = file("gui.png"), gamePng = file("game.png");
  WindowOptions o = shot(720, 1280, shotPng, 4);
  // The game's own capture call goes through the same path as --screenshot.
  o.eachFrame = [&](Engine& e) {
    if (e.frameCount() == 2) {
      EXPECT_TRUE(e.screen().capture(gamePng));
    }
  };
  ASSERT_EQ(runWindowed(engine_, o), 0);
  Picture p = load(shotPng), game = load(gamePng);
  ASSERT_EQ(game.width, 720);
  ASSERT_EQ(game.height, 1280);
  glm::vec3 background{0.2f, 0.4f, 0.8f};
  // The button sits at pixels 20..120 from the left, 0..60 from the top.
  EXPECT_GT(glm::distance(p.at(70, 1280 - 30), background), 0.08f);
  expectColor(p, 200, 1280 - 30, background, "beside the button");
}

}  // namespace
}  // namespace bg

#include "platform/desktop/desktop_host.h"
#include "platform/ui.h"

namespace bg {
namespace {

// On "Main Camera": counts the host's back key and the Escape key the game sees.
class BackListener : public Component {
  BG_COMPONENT_OPS(BackListener)
 public:
  int gameExits = 0, escapes = 0;
  std::vector<std::string> videos;
  void GameExit(std::string) { ++gameExits; }
  void GetVideoCallback(std::string t) { videos.push_back(t); }
  void update() override { escapes += engine().input().keyDown(Key::Escape); }
};

const OperationTable& BackListener::ops() {
  static const OperationTable table{op<&BackListener::GameExit>("GameExit"),
                                    op<&BackListener::GetVideoCallback>("GetVideoCallback")};
  return table;
}

void pushMouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  }
  SDL_PushEvent(&e);
}

void pushClick(int x, int y) {
  pushMouse(SDL_MOUSEMOTION, x, y);
  pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
}

TEST_F(Windowed, MouseTouchAndKeysReachTheGameThroughTheBars) {
  World& w = engine_.world();
  auto& back = w.find("Main Camera").addComponent<BackListener>();
  // A button in the middle of the canvas.
  GameObject button = w.create("Button", w.find("Canvas"));
  button.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {200, 100});
  button.addComponent<Image>();
  int clicks = 0;
  button.addComponent<Button>().addListener([&] { ++clicks; });

  // A window wider than tall: the 394 x 700 picture sits 303 pixels from the left.
  WindowOptions o = shot(1000, 700, "", 40);
  glm::ivec2 closeAt{0};
  o.eachFrame = [&](Engine& e) {
    int f = e.frameCount();
    if (f == 3) pushClick(500, 350);                        // the middle of the picture
    if (f == 5) pushMouse(SDL_MOUSEBUTTONUP, 500, 350);
    if (f == 8) pushClick(320, 350);                        // near the picture's left edge: off the button
    if (f == 10) pushMouse(SDL_MOUSEBUTTONUP, 320, 350);
    if (f == 12) pushKey(SDL_SCANCODE_ESCAPE);
    if (f == 16) e.host().call("show_Inter_Video_Ad", 5);
    if (f == 18) {
      // The video card's close button, from the card's own layout.
      for (const OverlayItem& item : static_cast<DesktopHost*>(e.host().host())->overlay())
        if (item.action == DesktopHost::kClose) {
          glm::vec2 c = item.rect.center() * (700.0f / 1280.0f);
          closeAt = {303 + int(c.x), 700 - int(c.y)};
          pushClick(closeAt.x, closeAt.y);
        }
    }
    if (f == 20) pushMouse(SDL_MOUSEBUTTONUP, closeAt.x, closeAt.y);
    // Escape on an open card closes the card and nothing else.
    if (f == 22) e.host().call("ZQ_MoreGame");
    if (f == 24) pushKey(SDL_SCANCODE_ESCAPE);
    // A finger on the button clicks it as the mouse does.
    if (f == 28) pushFinger(SDL_FINGERDOWN, 0.5f, 0.5f);
    if (f == 30) pushFinger(SDL_FINGERUP, 0.5f, 0.5f);
    if (f == 26) {
      EXPECT_FALSE(static_cast<DesktopHost*>(e.host().host())->modal());
    }
  };
  ASSERT_EQ(runWindowed(engine_, o), 0);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(back.gameExits, 1);
  EXPECT_EQ(back.escapes, 1);
  EXPECT_EQ(back.videos, std::vector<std::string>{"false"});
}

}  // namespace
}  // namespace bg

namespace bg {
namespace {

TEST_F(Windowed, F1ShowsTheDeveloperOverlay) {
  std::string png = file("overlay.png");
  WindowOptions o = shot(720, 1280, png, 5);
  o.eachFrame = [](Engine& e) {
    if (e.frameCount() == 1) pushKey(SDL_SCANCODE_F1);
  };
  ASSERT_EQ(runWindowed(engine_, o), 0);
  Picture p = load(png);
  // A dark panel in the top-left corner over the blue background.
  glm::vec3 panel = p.at(150, 1280 - 30);
  EXPECT_LT(panel.z, 0.6f);
  expectColor(p, 600, 1280 - 30, {0.2f, 0.4f, 0.8f}, "right of the panel");
}

}  // namespace
}  // namespace bg
