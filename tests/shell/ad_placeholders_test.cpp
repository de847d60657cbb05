// The ad placeholders in their test scene: the game-over count and its
// interval, one BAdMobManager across loads, and the debug panel.
#include <gtest/gtest.h>

#include "content/content.h"
#include "platform/engine.h"
#include "platform/world_detail.h"
#include "shell/ad_manager.h"
#include "shell/badmob_manager.h"

namespace shell_test {
namespace {

using namespace bg;

// Remembers what the panel draws.
class RecordingGui final : public DebugGui {
 public:
  // The label is copied into a string because the view handed to button() need not outlive the
  // call.
  struct Drawn {
    GuiRect rect;
    std::string label;
  };
  // Points at the test's own list, because the engine takes ownership of the gui and the test
  // still has to read what was drawn.
  std::vector<Drawn>* drawn;
  explicit RecordingGui(std::vector<Drawn>* out) : drawn(out) {}
  bool button(GuiRect rect, std::string_view label) override {
    drawn->push_back({rect, std::string(label)});
    return true;  // pressed: nothing may come of it
  }
  void label(GuiRect, std::string_view) override {}
};

class AdPlaceholdersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is static and outlives each test's engine, so a count left by an earlier test
    // would shift this one.
    AdManager::gameoverCounter = 0;
    // Set before the scene loads, so lines written while loading are collected too.
    engine.log().setSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    registerContent(engine);
    ASSERT_TRUE(engine.loadScene("AdPlaceholderTest"));
    engine.frame();
  }
  Engine engine;
  std::vector<std::string> lines;
};

// The scene's interval is 3. The count is read before each frame, so 3 is still seen; the frame
// after it sets the counter to 0, and the fourth game over makes it 1 again.
TEST_F(AdPlaceholdersTest, TheCounterRunsToTheIntervalAndStartsAgainNextFrame) {
  std::vector<int> seen;
  for (int gameOver = 1; gameOver <= 4; ++gameOver) {
    ++AdManager::gameoverCounter;  // as the tower game does at a game over
    seen.push_back(AdManager::gameoverCounter);
    engine.frame();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(AdManager::gameoverCounter, 1);
}

TEST_F(AdPlaceholdersTest, AnIntervalOf0ReadsAs1) {
  GameObject o = engine.world().create("Another");
  // The interval is left as the component is created; the value is checked only after a frame has
  // let the component correct it.
  auto& ads = o.addComponent<AdManager>();
  engine.frame();
  EXPECT_EQ(ads.showInterstitialEveryXGameover, 1);
}

TEST_F(AdPlaceholdersTest, TheFirstManagerStaysAndANewcomerIsDestroyed) {
  BAdMobManager* first = BAdMobManager::_AdMobInstance.get();
  ASSERT_NE(first, nullptr);
  // The handle is taken before the second load, so alive() below asks about this very object and
  // not about a newcomer of the same name.
  GameObject firstObject = first->gameObject();
  ASSERT_TRUE(engine.loadScene("AdPlaceholderTest"));
  engine.frame();
  EXPECT_TRUE(firstObject.alive());
  EXPECT_EQ(BAdMobManager::_AdMobInstance.get(), first);
  EXPECT_EQ(engine.world().findAllByName("BAdMobManager", true).size(), 1u);
  // The other objects of the scene were replaced as usual.
  EXPECT_EQ(engine.world().findAllByName("AdManager", true).size(), 1u);
}

TEST_F(AdPlaceholdersTest, TheDebugPanelDrawsOnlyWithIsDebug) {
  std::vector<RecordingGui::Drawn> drawn;
  engine.setDebugGui(std::make_unique<RecordingGui>(&drawn));
  // Runs the gui pass directly, without a frame, so the list holds exactly one drawing of the
  // panel.
  worldDetail(engine.world()).runGui();
  ASSERT_EQ(drawn.size(), 6u);
  // Two columns at x 20 and 200, with rows 80 apart. The order counts as well, since the drawn
  // buttons are compared by index.
  const std::pair<GuiRect, const char*> expected[] = {
      {{20, 0, 100, 60}, "Load Full"},   {{20, 80, 100, 60}, "Load Video"},  {{20, 160, 100, 60}, "Show Banner"},
      {{200, 0, 100, 60}, "Show Full"},  {{200, 80, 100, 60}, "Show Video"}, {{200, 160, 100, 60}, "Hide Banner"},
  };
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(drawn[i].label, expected[i].second);
    EXPECT_EQ(drawn[i].rect.x, expected[i].first.x);
    EXPECT_EQ(drawn[i].rect.y, expected[i].first.y);
    EXPECT_EQ(drawn[i].rect.width, 100);
    EXPECT_EQ(drawn[i].rect.height, 60);
  }
  BAdMobManager::_AdMobInstance->isDebug = false;
  drawn.clear();
  // Several passes, so a panel that merely skips one drawing would still be caught.
  for (int i = 0; i < 3; ++i) worldDetail(engine.world()).runGui();
  EXPECT_TRUE(drawn.empty());
}

TEST_F(AdPlaceholdersTest, InterstitialEventsWriteTheirLogLine) {
  BAdMobManager::_AdMobInstance->onInterstitialEvent("ads", "");
  BAdMobManager::_AdMobInstance->onInterstitialCloseEvent("ads", "");
  // Both events write the same text, hence 2. The lines from loading are in the list as well, so
  // the count also shows that the load wrote none of these.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "OnAdLoaded event received."), 2);
}

}  // namespace
}  // namespace shell_test
