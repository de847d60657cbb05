// The tower's screens in the desktop window (an X server needed), at a phone's
// two common sizes and in a landscape window: the menu's best score on its
// solid badge over the pole, the pause and game-over cards solid over the
// dimmed game, the game-over card's diamonds and new-best mark, the shop's
// slots, the sky and the discs' colours. BG_KEEP_SHOTS=1 keeps the pictures
// (in the temporary folder the test names) to look at.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/tower/tower_art.h"
#include "platform/desktop/window.h"
#include "platform/engine.h"
#include "platform/world.h"
#include "shell/service.h"
#include "tests/support/picture.h"
#include "tests/support/window_test.h"
#include "tower/game_controller.h"

namespace bg {
namespace {

glm::vec3 rgb255(int r, int g, int b) { return glm::vec3(float(r), float(g), float(b)) / 255.0f; }

class TowerWindow : public testing::WindowTest {
 protected:
  // What a shot does at a frame: an operation sent to the controller, or any
  // other step (statics set as the game would set them).
  struct Step {
    long long frame;
    std::function<void(Engine&)> act;
  };
  static Step send(long long frame, const char* operation) {
    return {frame, [operation](Engine& e) { e.world().find("Game Controller _ Canvas").sendMessage(operation); }};
  }

  // A screenshot of "Main" after `frames` frames, the store holding `stored`
  // (key, value) before the scene loads.
  testing::Picture shoot(const std::string& name, glm::ivec2 size, std::vector<Step> steps = {}, int frames = 12,
                         std::vector<std::pair<const char*, int>> stored = {}) {
    Engine engine;
    testing::setUpGame(engine);
    for (auto [key, value] : stored) engine.store().setInt(key, value);
    EXPECT_TRUE(engine.loadScene("Main"));
    WindowOptions o = testing::windowFor(size.x, size.y, frames);
    o.screenshot = file(name + "_" + std::to_string(size.x) + "x" + std::to_string(size.y) + ".png");
    o.eachFrame = [steps](Engine& e) {
      for (const Step& s : steps)
        if (e.frameCount() == s.frame) s.act(e);
    };
    EXPECT_EQ(runWindowed(engine, o), 0);
    return testing::loadPicture(o.screenshot);
  }

  // A game over of `score` points and `coins` diamonds, the best stored before it `best`.
  testing::Picture gameOver(const std::string& name, glm::ivec2 size, int score, int coins, int best) {
    Service::EditorMode = true;  // no interstitial card over the game-over screen
    testing::Picture p = shoot(name, size,
                               {send(2, "SetGame"), {6, [score, coins](Engine&) {
                                  Game_Controller::SCORE = score;
                                  Game_Controller::COINS += coins;
                                }},
                                send(8, "SetGameover")},
                               16, {{"BESTSCORE", best}, {"COINS", 40}});
    Service::EditorMode = false;
    return p;
  }

  void expectNear(const testing::Picture& p, glm::vec2 at, glm::vec3 want, const char* what) {
    glm::vec3 got = p.atReference(at);
    EXPECT_LT(glm::length(got - want), 0.08f)
        << what << ": got " << got.x * 255 << ", " << got.y * 255 << ", " << got.z * 255;
  }

};

// Cosine of the angle between two colours: 1 for the same hue and mix, whatever the brightness.
float sameMix(glm::vec3 a, glm::vec3 b) { return glm::dot(glm::normalize(a), glm::normalize(b)); }

// A phone's two common sizes and a landscape window (its picture is the 9:16 part between the bars).
const glm::ivec2 kSizes[] = {{720, 1280}, {1080, 1920}, {1280, 720}};

TEST_F(TowerWindow, TheMenusBestScoreStandsOnASolidBadgeOverThePole) {
  for (glm::ivec2 size : kSizes) {
    SCOPED_TRACE(size.x);
    testing::Picture p = shoot("menu", size);
    ASSERT_EQ(p.height, size.y);
    // Over the pole's top (x 360), between the label and the value: the badge, not the pole.
    expectNear(p, {236, 1280 - 400}, rgb255(255, 255, 255), "the badge's left part");
    expectNear(p, {480, 1280 - 470}, rgb255(255, 255, 255), "the badge's right part, over the pole's side");
  }
}

TEST_F(TowerWindow, ThePauseCardIsSolidOverTheDimmedGame) {
  for (glm::ivec2 size : kSizes) {
    SCOPED_TRACE(size.x);
    testing::Picture p = shoot("pause", size, {send(2, "SetGame"), send(4, "SetPause")});
    // Between the card's two lower buttons, right in front of the pole: the card's white.
    expectNear(p, {360, 400}, rgb255(255, 255, 255), "the card over the pole");
    // The card's top, where the score badge and the pole run behind it.
    expectNear(p, {150, 1000}, rgb255(255, 255, 255), "the card's top over the game");
    // Beside the card, high up: the background, dimmed.
    glm::vec3 beside = p.atReference({20, 1000});
    EXPECT_LT(glm::length(beside), 0.65f * glm::length(glm::vec3(tower_art::backgroundColors()[0])))
        << "the game beside the card is dimmed";
  }
}

TEST_F(TowerWindow, TheTowerStandsInItsColoursLitFromAboveUnderASoftSky) {
  for (glm::ivec2 size : kSizes) {
    SCOPED_TRACE(size.x);
    testing::Picture p = shoot("play", size, {send(2, "SetGame")}, 40);
    // Right of the pole, under the coins: the camera's clear, the sky's first colour.
    expectNear(p, {600, 1280 - 300}, glm::vec3(tower_art::backgroundColors()[0]), "the sky");
    // The top disc, in the first colour band: its top lit, its front rim in shade.
    const glm::vec3 disc(tower_art::themeAt(0).disc);
    const glm::vec3 top = p.atReference({200, 1280 - 690}), rim = p.atReference({360, 1280 - 770});
    EXPECT_GT(sameMix(top, disc), 0.99f) << "the top in the band's colour";
    EXPECT_GT(sameMix(rim, disc), 0.99f) << "the rim in the band's colour";
    EXPECT_LT(glm::length(rim), 0.85f * glm::length(top)) << "the rim darker than the top";
  }
}

TEST_F(TowerWindow, TheGameOverCardIsSolidAndMarksANewBestOnly) {
  for (glm::ivec2 size : kSizes) {
    SCOPED_TRACE(size.x);
    const testing::Picture best = gameOver("over_best", size, 27, 3, 12);
    const testing::Picture plain = gameOver("over", size, 8, 0, 30);
    for (const testing::Picture* p : {&best, &plain}) {
      // The card's white over the pole and the top disc, beside the diamonds and between its buttons.
      expectNear(*p, {360, 1280 - 600}, rgb255(255, 255, 255), "the card over the pole");
      expectNear(*p, {120, 1280 - 690}, rgb255(255, 255, 255), "the card over the top disc");
      expectNear(*p, {360, 1280 - 868}, rgb255(255, 255, 255), "between replay and home");
    }
    // The gold sticker on the card's corner, clear of its text.
    expectNear(best, {462, 1280 - 222}, glm::vec3(tower_art::kGold), "the new-best mark");
    EXPECT_GT(glm::length(plain.atReference({462, 1280 - 222}) - glm::vec3(tower_art::kGold)), 0.3f)
        << "no mark without a new best";
  }
}

TEST_F(TowerWindow, TheShopsSlotsStayRoundWithTheCharacterOrTheLockAndThePriceUnder) {
  for (glm::ivec2 size : kSizes) {
    SCOPED_TRACE(size.x);
    testing::Picture p = shoot("shop", size, {send(2, "SetShop")}, 80, {{"SHOP2", 1}, {"COINS", 45}});
    // Character 2, bought: its heart in the middle of a white round slot.
    expectNear(p, {560, 1280 - 390}, glm::vec3(tower_art::characterColors()[2]), "the bought character");
    expectNear(p, {640, 1280 - 390}, rgb255(255, 255, 255), "its slot round it");
    expectNear(p, {560, 1280 - 290}, rgb255(250, 246, 240), "the slot is round: the backdrop beyond its rim");
    // Character 1, locked: the lock's circle, and under the slot the backdrop before the price begins.
    expectNear(p, {300, 1280 - 390}, rgb255(96, 100, 120), "the lock over the slot");
    expectNear(p, {360, 1280 - 486}, rgb255(250, 246, 240), "clear between the slot and its price");
    // Between the lower row's prices and the video button: only the backdrop.
    for (float x : {160.0f, 360.0f, 560.0f}) expectNear(p, {x, 1280 - 835}, rgb255(250, 246, 240), "clear above the buttons");
  }
}

// The selected character's round picture is whole on every side at both
// sizes: at 1.5 times the layout its sides fall on pixel centres, where the
// quad alone would cut its top and right rows off. Its colour's share of each
// pixel, summed over each half of a square round it, is the same both ways.
TEST_F(TowerWindow, TheSelectedCharactersPictureIsRoundOnEverySide) {
  const glm::vec3 white = rgb255(255, 255, 255), colour = glm::vec3(tower_art::characterColors()[0]);
  for (glm::ivec2 size : {kSizes[0], kSizes[1]}) {
    SCOPED_TRACE(size.x);
    testing::Picture p = shoot("picture", size, {send(2, "SetShop")}, 40);
    ASSERT_FALSE(p.empty());
    const float scale = float(size.x) / 720.0f;
    const glm::ivec2 centre = glm::ivec2(glm::round(glm::vec2(160.0f, 1280.0f - 390.0f) * scale));
    const int reach = int(59.0f * scale) + 4;
    float top = 0, bottom = 0, left = 0, right = 0;
    for (int y = centre.y - reach; y < centre.y + reach; ++y)
      for (int x = centre.x - reach; x < centre.x + reach; ++x) {
        const float share = glm::clamp((white.y - p.at(x, y).y) / (white.y - colour.y), 0.0f, 1.0f);
        (y >= centre.y ? top : bottom) += share;
        (x >= centre.x ? right : left) += share;
      }
    EXPECT_GT(top, 1000.0f * scale * scale) << "the picture is there";
    EXPECT_NEAR(top, bottom, 1.0f) << "as much of it above its centre as below";
    EXPECT_NEAR(right, left, 1.0f) << "as much of it right of its centre as left";
  }
}

}  // namespace
}  // namespace bg
