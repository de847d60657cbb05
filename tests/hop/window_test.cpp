// "game3" in the desktop window (an X server needed): the picture shows the
// sky, the waiting ball, the floor and ceiling in the palette's first colour
// and the play panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/backends.h"
#include "content/hop/hop_look.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/world.h"
#include "tests/support/picture.h"
#include "tests/support/window_test.h"

namespace hop_test {
namespace {

using namespace bg;

using bg::testing::Picture;
Picture load(const std::string& path) { return bg::testing::loadPicture(path); }

void expectColor(const Picture& p, int x, int y, Color want, const char* what) {
  const glm::vec3 got = p.at(x, y);
  EXPECT_NEAR(got.x, want.x, 0.06f) << what;
  EXPECT_NEAR(got.y, want.y, 0.06f) << what;
  EXPECT_NEAR(got.z, want.z, 0.06f) << what;
}

using HopWindow = bg::testing::WindowTest;

TEST_F(HopWindow, TheWaitingGameShowsSkyBallAndCourse) {
  Engine engine;
  bg::testing::setUpGame(engine);
  ASSERT_TRUE(engine.loadScene("game3"));
  WindowOptions o = bg::testing::windowFor(720, 1280, 10);
  o.screenshot = file("hop.png");
  ASSERT_EQ(runWindowed(engine, o), 0);
  const Picture p = load(o.screenshot);
  ASSERT_EQ(p.width, 720);
  expectColor(p, 360, 760, hop_look::kSky, "sky in the middle");
  // The ball waits one unit left of the middle, one unit up: 128 pixels a unit.
  expectColor(p, 360 - 128 - 20, 640 + 64 - 20, rgba255(255, 138, 61), "the eye character");
  const Color lines = hop_look::palette()[0];
  expectColor(p, 600, 640 - int(4.1f * 128.0f), lines, "the floor");
  expectColor(p, 200, 640 + int(4.1f * 128.0f), lines, "the ceiling");
}

// The character panel: a solid card over the dimmed course, the starting
// character shown as in play (orange, dark rim), locked ones under their cover.
TEST_F(HopWindow, TheCharacterPanelIsASolidCardShowingTheCharactersAsInPlay) {
  Engine engine;
  bg::testing::setUpGame(engine);
  ASSERT_TRUE(engine.loadScene("game3"));
  WindowOptions o = bg::testing::windowFor(720, 1280, 10);
  o.screenshot = file("panel.png");
  o.eachFrame = [](Engine& e) {
    if (e.frameCount() == 2) e.world().find("_ClassKeeper").sendMessage("BtnCharacterChoose");
  };
  ASSERT_EQ(runWindowed(engine, o), 0);
  const Picture p = load(o.screenshot);
  // The card (600 x 760, 60 below the middle) is solid where the course and
  // mountains run behind it.
  expectColor(p, 100, 260, rgba255(51, 57, 77), "the card's lower left");
  expectColor(p, 640, 640, rgba255(51, 57, 77), "the card's right edge");
  // The first slot (130 left of the middle, 80 above it): the eye character in its colours.
  expectColor(p, 230 - 40, 720 - 30, rgba255(255, 138, 61), "the starting character's body");
  expectColor(p, 230 + 64, 720, rgba255(51, 57, 77), "its rim");
  // Beside the card: the sky, dimmed.
  const glm::vec3 sky = p.at(700, 880);
  EXPECT_LT(sky.z, 0.6f) << "the sky beside the card is dimmed";
}

// "game3" in a 720 x 1280 window, driven after each frame, with the host's
// switches as given (1: the video and rating buttons show).
Picture shoot(const std::string& path, int frames, std::function<void(Engine&)> eachFrame, int switches = 1,
              const char* language = nullptr, int acorns = 0) {
  Engine engine;
  if (language) engine.store().setString("Language", language);
  engine.store().setInt("acorns", acorns);
  BackendOptions backends(false);
  backends.hostVideo = switches;
  backends.hostRating = switches;
  bg::testing::setUpGame(engine, backends);
  EXPECT_TRUE(engine.loadScene("game3"));
  WindowOptions o = bg::testing::windowFor(720, 1280, frames);
  o.screenshot = path;
  o.eachFrame = std::move(eachFrame);
  EXPECT_EQ(runWindowed(engine, o), 0);
  return load(o.screenshot);
}

// Pixels of a reference-pixel box that pass a test.
int count(const Picture& p, glm::vec2 from, glm::vec2 to, bool (*passes)(glm::vec3)) {
  int n = 0;
  for (float y = from.y; y < to.y; y += 2)
    for (float x = from.x; x < to.x; x += 2) n += passes(p.atReference({x, y}));
  return n;
}
bool white(glm::vec3 c) { return c.x > 0.9f && c.y > 0.9f && c.z > 0.9f; }
bool dark(glm::vec3 c) { return c.x < 0.35f && c.y < 0.35f && c.z < 0.4f; }

// One tap starts the hops; without another the ball falls onto the floor and
// the end panel opens. The interstitial that the game over asks for is closed
// once it may be.
void dieAndCloseTheAd(Engine& e) {
  if (e.frameCount() == 5) {
    e.input().queue({InputEvent::Kind::PointerDown, 0, {360, 640}});
    e.input().queue({InputEvent::Kind::PointerUp, 0, {360, 640}});
  }
  if (e.frameCount() == 220)
    if (auto* host = dynamic_cast<DesktopHost*>(e.host().host())) host->act(DesktopHost::kClose, e.host());
}

// Points are in reference pixels, y counting up from the bottom.
TEST_F(HopWindow, TheEndCardFitsTheButtonsThatShowAndTheScoreReadsOverTheDim) {
  struct Case {
    int switches;
    bool cardAtTheBottom;  // 30 px above the full card's bottom edge, between the lower row's buttons
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    const Picture p = shoot(file("end.png"), 260, dieAndCloseTheAd, c.switches);
    const std::string which = "switches " + std::to_string(c.switches);
    expectColor(p, 360, 420, rgba255(51, 57, 77), (which + ": the card under the characters button").c_str());
    const glm::vec3 low = p.at(360, 330);
    if (c.cardAtTheBottom) {
      expectColor(p, 360, 330, rgba255(51, 57, 77), (which + ": the card round the lower row").c_str());
    } else {
      EXPECT_GT(glm::length(low - glm::vec3(51, 57, 77) / 255.0f), 0.1f) << which << ": no empty card under the last row";
    }
    // The score above the card, over the dimmed sky: white type.
    EXPECT_GT(count(p, {300, 960}, {420, 1080}, white), 40) << which;
  }
}

TEST_F(HopWindow, TheRecordBadgeAndTheTapHintReadAboveTheCourse) {
  const Picture p = shoot(file("hud.png"), 10, [](Engine& e) {
    if (e.frameCount() == 3) e.world().findAllByName("imgBestScore", true)[0].setActive(true);
  });
  // The badge sits in the HUD's row (its middle 52 px below the top): the
  // ceiling line below it runs on unbroken.
  expectColor(p, 360 - 95, 1280 - 52, hop_look::kGold, "the record badge");
  expectColor(p, 360, 640 + int(4.1f * 128.0f), hop_look::palette()[0], "the ceiling under the badge");
  // The tap hint is dark type on the pale sky and mountains.
  EXPECT_GT(count(p, {60, 330}, {660, 410}, dark), 40);
}

TEST_F(HopWindow, TheCharacterPanelOffersOneWideVideoButtonAndAVideoMark) {
  const Picture p = shoot(file("characters.png"), 10, [](Engine& e) {
    if (e.frameCount() == 2) e.world().find("_ClassKeeper").sendMessage("BtnCharacterChoose");
  });
  // The wide button under the slots runs across the middle (290 from the bottom).
  for (int x : {200, 380, 540}) expectColor(p, x, 290, hop_look::kGold, "the wide video button");
  // The round video mark in the top left corner, across from the close button.
  expectColor(p, 360 - 230, 910 - 28, hop_look::kGold, "the video mark");
}

// With enough acorns the game over unlocks a character: its button under the
// card says so on one line in English too.
TEST_F(HopWindow, TheNewCharacterButtonSaysSoOnOneLine) {
  const Picture p = shoot(file("new.png"), 260, dieAndCloseTheAd, 1, "en", 120);
  // The button 380 x 110 round (360, 200); its label's ink right of the picture.
  expectColor(p, 360 - 180, 200 - 45, hop_look::kGold, "the new-character button");
  EXPECT_GT(count(p, {260, 190}, {560, 210}, dark), 20) << "the label's line";
  EXPECT_EQ(count(p, {260, 224}, {560, 250}, dark) + count(p, {260, 150}, {560, 176}, dark), 0) << "a second line";
}

}  // namespace
}  // namespace hop_test
