// The hub as a player sees it: screenshots of "Mainmenu" under an X server,
// with colours checked at chosen points of the 720 x 1280 reference layout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/backends.h"
#include "content/hub/hub_content.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/world.h"
#include "tests/support/picture.h"

namespace bg {
namespace {

using testing::Picture;
Picture load(const std::string& path) { return testing::loadPicture(path); }

glm::vec3 rgb255(int r, int g, int b) { return glm::vec3(float(r), float(g), float(b)) / 255.0f; }

struct Expected {
  const char* what;
  glm::vec2 at;  // reference pixels
  glm::vec3 color;
};

void expectColors(const Picture& p, const std::vector<Expected>& points, const std::string& shot) {
  for (const Expected& e : points) {
    glm::vec3 got = p.atReference(e.at);
    float off = glm::length(got - e.color);
    EXPECT_LT(off, 0.08f) << e.what << " in " << shot << ": got " << got.x * 255 << ", " << got.y * 255 << ", "
                          << got.z * 255;
  }
}

// Points of the hub with the game cards showing. Each card is checked in its
// label band, left of the label, where the breathing pulse keeps the panel.
const std::vector<Expected> kHubPoints{
    {"sky at the top", {300, 1270}, rgb255(90, 191, 255)},
    {"sky at the bottom", {360, 20}, rgb255(221, 244, 255)},
    {"title ribbon", {240, 1036}, rgb255(255, 255, 255)},
    {"coin icon's rim", {476 - 22, 1234}, rgb255(255, 179, 0)},
    {"hop card", {188 - 120, 845 - 88}, rgb255(255, 112, 87)},
    {"tower card", {532 - 120, 845 - 88}, rgb255(66, 133, 244)},
    {"road ball card", {532 - 120, 585 - 88}, rgb255(67, 160, 71)},
    {"tilt maze card", {360 - 120, 325 - 88}, rgb255(142, 84, 214)},
    {"more-games button", {200, 110}, rgb255(255, 152, 0)},
};

// The mouse over a point of the 720 x 1280 picture, without a press.
void hover(Engine& e, glm::vec2 at) { e.input().queue({InputEvent::Kind::PointerMove, 0, at}); }

// On the splash card, inside the lock's gold badge but beside the padlock.
constexpr glm::vec2 kSplashBadge{188 + 45, 585 + 20};

class HubLook : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    dir_ = std::filesystem::temp_directory_path() / ("bg_hub_look_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // The window remembers its placement: in a directory of this run, never the user's.
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    if (!std::getenv("BG_KEEP_SHOTS")) std::filesystem::remove_all(dir_, ec);
  }

  // A screenshot of the hub after a few frames, with the host's rating switch
  // as given; `eachFrame` drives the run. A run with a frame count takes no
  // hover from the window system's pointer: a test hovers with `hover`.
  Picture shoot(const std::string& name, int width, int height, int rating,
                std::function<void(Engine&)> eachFrame = {}, const char* language = nullptr) {
    Engine engine;
    if (language) engine.store().setString("Language", language);
    registerHub(engine);
    BackendOptions backends(false);
    backends.hostRating = rating;
    installBackends(engine, backends);
    EXPECT_TRUE(engine.loadScene("Mainmenu"));
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.screenshot = (dir_ / name).string();
    o.frames = 10;
    o.eachFrame = std::move(eachFrame);
    EXPECT_EQ(runWindowed(engine, o), 0);
    return load(o.screenshot);
  }

  std::filesystem::path dir_;
};

TEST_F(HubLook, CardsTitleCoinsAndSkyAtTheirPlacesAtPhoneSizes) {
  for (glm::ivec2 size : {glm::ivec2(720, 1280), glm::ivec2(1080, 1920)}) {
    std::string name = "hub" + std::to_string(size.x) + ".png";
    Picture p = shoot(name, size.x, size.y, 0);
    ASSERT_EQ(p.width, size.x);
    ASSERT_EQ(p.height, size.y);
    expectColors(p, kHubPoints, name);
    // The splash game is open: its picture window shows, no lock badge.
    expectColors(p, {{"splash picture without the lock", kSplashBadge, rgb255(80, 198, 212)}}, name);
  }
}

TEST_F(HubLook, AnyWindowKeepsThePortraitLayout) {
  // A square window: the picture is the tallest 9:16 rect in it, the layout scaled as a whole.
  Picture p = shoot("square.png", 1000, 1000, 0);
  ASSERT_EQ(p.height, 1000);
  EXPECT_EQ(p.width, int(std::lround(1000.0 * 9.0 / 16.0)));
  expectColors(p, kHubPoints, "square.png");
}

TEST_F(HubLook, SplashLockCoversTheSplashCardWhileLocked) {
  Picture p = shoot("locked.png", 720, 1280, 1);
  expectColors(p,
               {{"the lock's gold badge", kSplashBadge, rgb255(255, 193, 7)},
                {"the padlock's body beside its keyhole", {188 + 14, 585 + 12}, rgb255(255, 255, 255)}},
               "locked.png");
  // The other cards stay as they are.
  expectColors(p, kHubPoints, "locked.png");
}

TEST_F(HubLook, TheLargestCoinCountStaysOnOneLineOnItsPill) {
  Picture p = shoot("coins.png", 720, 1280, 0, [](Engine& e) {
    if (e.frameCount() == 2) e.world().findAllByName("CoinShowText", true)[0].getComponent<Text>()->text = "2147483647";
  });
  // One line of digits is about 27 pixels high round the pill's middle (y 1234);
  // a count wrapped onto two lines would put its digits 20 pixels above and below.
  int inkOffLine = 0, inkOnLine = 0;
  for (int x = 512; x < 702; ++x) {  // the count's rect, right of the coin
    for (int y : {1212, 1256}) inkOffLine += p.atReference({x, y}).z < 0.7f;
    inkOnLine += p.atReference({x, 1234}).z < 0.7f;
  }
  EXPECT_EQ(inkOffLine, 0);
  EXPECT_GT(inkOnLine, 40);  // the digits are there
}

TEST_F(HubLook, AHoveredCardGrowsAroundItsCentreAndKeepsClearOfItsNeighbours) {
  // The pointer over the hop card: the card takes the pointer's scale (1.2) and
  // grows past its rect (284 x 214 round 188, 845) on all four sides alike...
  Picture p = shoot("hover.png", 720, 1280, 0, [](Engine& e) {
    if (e.frameCount() == 3) hover(e, {188, 845});
  });
  const glm::vec3 hop = rgb255(255, 112, 87);
  expectColors(p,
               {{"left of the card", {24, 845}, hop},
                {"right of the card", {352, 845}, hop},
                {"above the card", {188, 966}, hop},
                {"below the card", {88, 724}, hop}},
               "hover.png");
  // ...and the sky still shows between it and the window's edge, the tower card
  // beside it and the splash card below it.
  for (glm::vec2 gap : {glm::vec2(6, 845), glm::vec2(374, 845), glm::vec2(188, 708)}) {
    glm::vec3 got = p.atReference(gap);
    EXPECT_GT(glm::length(got - hop), 0.3f) << "hovered card reaches " << gap.x << ", " << gap.y;
    EXPECT_GT(glm::length(got - rgb255(66, 133, 244)), 0.3f) << "tower card at " << gap.x << ", " << gap.y;
    EXPECT_GT(glm::length(got - rgb255(0, 172, 193)), 0.3f) << "splash card at " << gap.x << ", " << gap.y;
  }
}

TEST_F(HubLook, TheTitleKeepsClearOfTheSmallBallsBesideItInBothLanguages) {
  // The small yellow and red balls beside the title (centres 62 and 662, 34 and 26 wide).
  const float yellowRight = 62 + 17, redLeft = 662 - 13;
  for (const char* language : {"zh", "en"}) {
    const std::string name = std::string("title_") + language + ".png";
    Picture p = shoot(name, 720, 1280, 0, {}, language);
    // The title's white letters, across its line (centre 1130, 104 px type).
    float left = 720, right = 0;
    for (int y = 1090; y <= 1170; y += 4)
      for (int x = 0; x < 720; ++x) {
        const glm::vec3 c = p.atReference({x, y});
        if (c.x > 0.93f && c.y > 0.93f && c.z > 0.93f) {
          left = std::min(left, float(x));
          right = std::max(right, float(x));
        }
      }
    EXPECT_LT(left, right) << "no title in " << name;
    EXPECT_GT(left, yellowRight + 6) << name;
    EXPECT_LT(right, redLeft - 6) << name;
    // Both a little see-through over the sky.
    expectColors(p, {{"the yellow ball", {62, 1100}, rgb255(222, 200, 86)}, {"the red ball", {662, 1140}, rgb255(222, 130, 123)}},
                 name);
  }
}

TEST_F(HubLook, MoreGamesPanelIsAWhiteCardOverTheDimmedHub) {
  Picture p = shoot("panel.png", 720, 1280, 0, [](Engine& e) {
    if (e.frameCount() != 2) return;
    for (GameObject o : e.world().findAllByName("OnMoreGameBtn", true)) o.getComponent<Button>()->press();
  });
  expectColors(p,
               {{"the panel card", {80, 1150}, rgb255(255, 255, 255)},
                {"the hop row", {200, 990 - 40}, rgb255(255, 112, 87)},
                {"the tilt maze row", {200, 990 - 4 * 135 - 40}, rgb255(142, 84, 214)},
                {"the close button", {250, 150}, rgb255(239, 83, 80)},
                // The sky beside the card, under the panel's dim.
                {"the dimmed sky", {20, 560}, rgb255(80, 108, 138)}},
               "panel.png");
}

TEST_F(HubLook, AHoveredRowOfTheMoreGamesPanelStaysInsideTheCardAndClearOfItsNeighbours) {
  // The pointer over the road ball row (the fourth, its middle 585 above the bottom).
  Picture p = shoot("panel_hover.png", 720, 1280, 0, [](Engine& e) {
    if (e.frameCount() == 2)
      for (GameObject o : e.world().findAllByName("OnMoreGameBtn", true)) o.getComponent<Button>()->press();
    if (e.frameCount() == 4) hover(e, {360, 585});
  });
  const glm::vec3 road = rgb255(67, 160, 71);
  expectColors(p, {{"the hovered row, grown past its 500 px", {360 - 280, 585}, road}}, "panel_hover.png");
  // The card's white beside it (the card is 620 wide) and between it and the rows above and below.
  expectColors(p,
               {{"the card left of the row", {56, 585}, rgb255(255, 255, 255)},
                {"the card right of the row", {664, 585}, rgb255(255, 255, 255)},
                {"the card above the row", {360, 585 + 73}, rgb255(255, 255, 255)},
                {"the card below the row", {360, 585 - 73}, rgb255(255, 255, 255)}},
               "panel_hover.png");
}

// Headless: the pointer reaches each button where it is drawn, through its
// picture, its name and the lock; the open panel keeps the hub under it from
// being pressed.
TEST(HubPointer, ClicksLandOnTheButtonDrawnUnderThem) {
  Engine engine;
  registerHub(engine);
  installBackends(engine, BackendOptions(true));
  ASSERT_TRUE(engine.loadScene("Mainmenu"));
  engine.frame();
  const glm::vec2 screen{720, 1280};
  auto hit = [&](glm::vec2 at) {
    GameObject o = uiRaycast(engine.world(), screen, at);
    return o && o.getComponent<Button>() ? o.name() + " in " + o.parent().name() : std::string("nothing");
  };
  engine.world().findAllByName("Game4Lock", true)[0].setActive(true);
  EXPECT_EQ(hit({188, 865}), "BallPass in Buttongarther");  // on its picture
  EXPECT_EQ(hit({532, 760}), "BallDownword in Buttongarther");
  EXPECT_EQ(hit({188, 605}), "BallSplash in Buttongarther");  // on the lock's padlock
  EXPECT_EQ(hit({532, 490}), "BallFight in Buttongarther");  // on its name
  EXPECT_EQ(hit({360, 345}), "BallPlumio in Buttongarther");
  EXPECT_EQ(hit({360, 110}), "OnMoreGameBtn in MainMenuBackground");
  EXPECT_EQ(hit({360, 715}), "nothing");  // the gap between the cards

  for (GameObject o : engine.world().findAllByName("OnMoreGameBtn", true)) o.getComponent<Button>()->press();
  engine.frame();
  EXPECT_EQ(hit({180, 990}), "BallPass in MoreGameBtn");  // on the row's small picture
  EXPECT_EQ(hit({360, 450}), "BallPlumio in MoreGameBtn");
  EXPECT_EQ(hit({360, 150}), "BackOneMainmenu in MoreGameBtn");
  EXPECT_EQ(hit({200, 110}), "nothing");    // the more-games button under the card
  EXPECT_EQ(hit({20, 1234}), "nothing");    // the dimmed hub beside the card
}

}  // namespace
}  // namespace bg
