// The button rule: each switch shows or hides its button once, at the
// screen's start, and a press reaches the bridge with the screen's order.
#include "shell/button_rule.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/service.h"

namespace shell_test {
namespace {

using namespace bg;

// A game screen with a video and a rating button, as the games' controllers do it.
class Screen : public Component {
  BG_COMPONENT(Screen)
 public:
  GameObject video, rating;
  void start() override { applyButtonRule(*this, {video, rating, 7, 1}); }
};

class ButtonRuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Service::order_num1 = Service::order_num2 = Service::kNoOrder;
    engine.scenes().add("Screen", SceneManager::kNoIndex, [this](World& w) {
      if (withBridge) w.create("Main Camera").addComponent<Service>();
      GameObject canvas = w.create("Canvas");
      auto& screen = canvas.addComponent<Screen>();
      screen.video = w.create("VideoButton", canvas);
      screen.video.addComponent<Button>();
      screen.rating = w.create("RatingButton", canvas);
      screen.rating.addComponent<Button>();
    });
  }
  GameObject object(std::string_view name) { return engine.world().findAllByName(name, true).at(0); }
  void open(int video, int comment) {
    engine.store().setInt("videoAppear", video);
    engine.store().setInt("commentAppear", comment);
    ASSERT_TRUE(engine.loadScene("Screen"));
    engine.frame();
  }
  Engine engine;
  bool withBridge = true;
};

TEST_F(ButtonRuleTest, EachSwitchShowsItsButtonOnlyWhenItIs1) {
  struct Case {
    int video, comment;
    bool videoShown, ratingShown;
  };
  const Case cases[] = {{1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}, {2, -1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.video << " " << c.comment);
    open(c.video, c.comment);
    EXPECT_EQ(object("VideoButton").activeSelf(), c.videoShown);
    EXPECT_EQ(object("RatingButton").activeSelf(), c.ratingShown);
  }
}

TEST_F(ButtonRuleTest, PressesAskTheBridgeWithTheScreensOrders) {
  open(1, 1);
  ASSERT_TRUE(object("VideoButton").getComponent<Button>()->press());
  ASSERT_TRUE(object("RatingButton").getComponent<Button>()->press());
  EXPECT_EQ(Service::order_num1, 7);
  EXPECT_EQ(Service::order_num2, 1);
  // A later switch answer waits for the next start of a screen.
  engine.world().find("Main Camera").getComponent<Service>()->GetValueOfVideoCallback("0");
  engine.frame();
  EXPECT_TRUE(object("VideoButton").activeSelf());
}

TEST_F(ButtonRuleTest, WithoutABridgeThePressDoesNothing) {
  withBridge = false;
  open(1, 1);
  EXPECT_TRUE(object("VideoButton").activeSelf());
  EXPECT_TRUE(object("VideoButton").getComponent<Button>()->press());
  EXPECT_EQ(Service::order_num1, Service::kNoOrder);
  EXPECT_TRUE(engine.host().calls().empty());
}

}  // namespace
}  // namespace shell_test
