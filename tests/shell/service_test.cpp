// The bridge and the hub in an engine in-process: EditorMode, the rewards'
// edge cases a script cannot set up (a full purse, a game's own reward, the
// rating unlock outside the hub), the wiring of the game scenes' panels, and
// scenes that lack the objects the logic looks for.
#include <gtest/gtest.h>

#include <climits>

#include "content/content.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/game_hooks.h"
#include "shell/global_value.h"
#include "shell/plumio_mainmenu.h"
#include "shell/service.h"

namespace shell_test {
namespace {

using namespace bg;

// Stand-ins for the games' components, known to the bridge by type name only.
class Game_Controller : public Component {
  BG_COMPONENT_OPS(Game_Controller)
 public:
  int menus = 0;
  void SetMenuFromPause() { ++menus; }
};
// The table is a function's static, built on the first call and alive until the program ends, so
// the returned reference stays valid. It ties the text "SetMenuFromPause" to the method, which
// lets a caller run it without knowing the class.
const OperationTable& Game_Controller::ops() {
  static const OperationTable table{op<&Game_Controller::SetMenuFromPause>("SetMenuFromPause")};
  return table;
}
// Has no operations to call: the wiring test needs no more than a component of this type on
// "_ClassKeeper".
class MenuManager : public Component {
  BG_COMPONENT(MenuManager)
};

// Runs the bridge inside a real engine with the content registered. The tests load a scene, call
// the bridge as a game or the host would, and then look at the host calls, the stored values and
// the log lines.
class BridgeTest : public ::testing::Test {
 protected:
  // These values are static and outlive the engine, so an order or a record flag left by an
  // earlier test would leak into this one without the reset. The log sink is set before the
  // content is registered, so lines from the registration are caught too.
  void SetUp() override {
    Service::EditorMode = false;
    Service::order_num1 = Service::order_num2 = Service::kNoOrder;
    GlobalValue::TheRecordNumber = std::vector<int>(10, 0);
    engine.log().setSink([this](LogLevel, std::string_view text) { lines.emplace_back(text); });
    registerContent(engine);
  }
  // Tests of other fixtures may run later in the same process and must not inherit the switch.
  void TearDown() override { Service::EditorMode = false; }

  // Looks the bridge up anew on every call, because each loaded scene has its own; a reference
  // kept across loadScene would refer to the old scene's component. The scene must have a "Main
  // Camera" with a Service, as nothing is checked here.
  Service& bridge() { return *engine.world().find("Main Camera").getComponent<Service>(); }
  // Gives the method names in the order of the calls, without their arguments. The cast is there
  // because the engine is const inside a const method.
  std::vector<std::string> hostMethods() const {
    std::vector<std::string> out;
    for (const HostCall& c : const_cast<Engine&>(engine).host().calls()) out.push_back(c.method);
    return out;
  }
  // Searches everything logged since SetUp, not just the lines of the latest step.
  bool logged(std::string_view piece) const {
    for (const std::string& l : lines)
      if (l.find(piece) != std::string::npos) return true;
    return false;
  }

  Engine engine;
  std::vector<std::string> lines;
};

TEST_F(BridgeTest, EditorModeAsksTheHostForNothingYetLoadsFlagsAndResetsTime) {
  // Set before the load, because the requests it holds back go out as the scene comes up.
  Service::EditorMode = true;
  engine.store().setString("TheRecordNumber", "0|0|0|0|0|0|1|0|0|0");
  // A scale of zero is what a paused game would leave behind; without the reset the hub would
  // stand still.
  engine.time().setTimeScale(0.0f);
  ASSERT_TRUE(engine.loadScene("Mainmenu"));
  engine.frame();
  engine.frame();
  EXPECT_TRUE(hostMethods().empty());
  EXPECT_EQ(GlobalValue::TheRecordNumber[6], 1);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  // Requests a player makes still go out.
  bridge().CallVideo(1);
  // Comparing the whole list also shows that the two frames before sent nothing.
  EXPECT_EQ(hostMethods(), std::vector<std::string>{"show_Inter_Video_Ad"});
}

TEST_F(BridgeTest, WithoutEditorModeCreationAsksForBothSwitchesAndTheHubChecksAgain) {
  engine.time().setTimeScale(0.0f);
  ASSERT_TRUE(engine.loadScene("Mainmenu"));
  // Checked before the first frame: the load itself must reset the scale.
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  engine.frame();
  // The order counts: the two switches are asked for first, and the hub's own check follows.
  EXPECT_EQ(hostMethods(), (std::vector<std::string>{"get_Show_Video_Button", "get_Show_Cm_Button",
                                                     "checkSendFlag_Again"}));
}

TEST_F(BridgeTest, CoinRewardsSaturateAtTheLargestInt) {
  ASSERT_TRUE(engine.loadScene("Mainmenu"));
  // Leaves room for 100 coins, so a plain addition of a larger reward would overflow the int. The
  // comment reward below then starts from a full purse, where adding even one coin would.
  engine.store().setInt("Coin", INT_MAX - 100);
  bridge().CallVideo(1);
  bridge().GetVideoCallback("true");
  EXPECT_EQ(engine.store().getInt("Coin"), INT_MAX);
  bridge().CallComment(1);
  bridge().GetCmCallback("true");
  EXPECT_EQ(engine.store().getInt("Coin"), INT_MAX);
  EXPECT_EQ(Service::order_num2, Service::kNoOrder);
}

TEST_F(BridgeTest, AGameRewardReplacesTheHubsAndTheOrderIsReset) {
  ASSERT_TRUE(engine.loadScene("Mainmenu"));
  // A game whose reward is not registered (as while it is not built; every
  // game with a video reward is built now, so the hop game's is taken away):
  // its reward is skipped with a line, and the order still resets.
  gameHooks(engine).setVideoReward(11, {});
  // The empty function set above counts as no reward.
  bridge().CallVideo(11);
  bridge().GetVideoCallback("true");
  EXPECT_TRUE(logged("video reward 11"));
  EXPECT_EQ(Service::order_num1, Service::kNoOrder);
  // The key's absence shows that the hub's coins were not paid in place of the missing reward.
  EXPECT_FALSE(engine.store().hasKey("Coin"));
  int credited = 0;
  gameHooks(engine).setVideoReward(5, [&](Service&) { ++credited; });
  bridge().CallVideo(1);
  // There is one pending video order, so 5 replaces 1. The single answer runs the game's reward
  // once, and the coins of order 1 are not paid.
  bridge().CallVideo(5);
  bridge().GetVideoCallback("true");
  EXPECT_EQ(credited, 1);
  EXPECT_FALSE(engine.store().hasKey("Coin"));
  EXPECT_EQ(Service::order_num1, Service::kNoOrder);
  bridge().GetVideoCallback("true");  // nothing pending any more
  EXPECT_EQ(credited, 1);
}

TEST_F(BridgeTest, TheRatingUnlockHoldsWhenAnotherSceneTakesTheAnswer) {
  ASSERT_TRUE(engine.loadScene("Mainmenu"));
  // The pending order is a static of Service, so it survives the scene change and the next scene's
  // bridge can take the answer.
  bridge().CallComment(2);
  ASSERT_TRUE(engine.loadScene("AdPlaceholderTest"));  // a scene without the hub
  bridge().GetCmCallback("true");
  // The unlock sets index 6 of the ten flags and stores them at once, without a hub in the scene.
  EXPECT_EQ(engine.store().getString("TheRecordNumber"), "0|0|0|0|0|0|1|0|0|0");
  ASSERT_TRUE(engine.loadScene("Mainmenu"));
  engine.frame();
  engine.frame();
  // The true includes inactive objects, without which a hidden lock would not be found and index 0
  // would be out of range.
  EXPECT_FALSE(engine.world().findAllByName("Game4Lock", true)[0].activeSelf());
}

TEST_F(BridgeTest, DamagedRecordFlagsStayStoredUntilTheUnlockWritesThemWhole) {
  // The empty third piece makes the whole read fail, so no flag is taken from this text.
  engine.store().setString("TheRecordNumber", "0|0||1");
  ASSERT_TRUE(engine.loadScene("Mainmenu"));
  engine.frame();
  EXPECT_TRUE(logged("TheRecordNumber"));
  EXPECT_EQ(engine.store().getString("TheRecordNumber"), "0|0||1");
  bridge().CallComment(2);
  bridge().GetCmCallback("true");
  // The unlock starts from the ten zeros set in SetUp, not from the damaged text: the 1 that stood
  // last in it is gone, and index 6 is the one flag set.
  EXPECT_EQ(engine.store().getString("TheRecordNumber"), "0|0|0|0|0|0|1|0|0|0");
}

// Builds a scene from paths "Top/child/grandchild"; objects named in `inactive` start hidden.
void buildPaths(World& w, std::vector<std::string> paths, std::vector<std::string> inactive) {
  // Every built scene gets the bridge, since bridge() dereferences it unchecked.
  w.create("Main Camera").addComponent<Service>();
  for (const std::string& path : paths) {
    GameObject parent;
    std::size_t from = 0;
    // Takes one name per turn. For "Canvas/PanelEnd" the first slash is at 6, giving "Canvas" and
    // a new start at 7; the second search finds none, so the rest is the last name and the loop
    // ends.
    while (from <= path.size()) {
      std::size_t slash = path.find('/', from);
      std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      GameObject next;
      // An object that exists already is reused, so paths with a common beginning share their
      // parents: "Canvas/PanelGamePLay/BackButton" and "Canvas/PanelEnd" make one Canvas with two
      // children. Without a parent yet, the name is sought among the roots.
      if (parent) next = parent.findChild(name);
      else
        for (GameObject r : w.roots())
          if (r.name() == name) next = r;
      if (!next) next = w.create(name, parent);
      parent = next;
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
  }
  // Hiding comes after building and goes by name alone, so every object with a listed name is
  // hidden, wherever it stands.
  for (const std::string& name : inactive)
    for (GameObject o : w.findAllByName(name, true)) o.setActive(false);
}

TEST_F(BridgeTest, WiringFindsEachGameScenesPanelsEvenWhenHidden) {
  engine.scenes().add("Main", 56, [](World& w) {
    buildPaths(w, {"Game Controller _ Canvas/[MENU]/backbtn", "Game Controller _ Canvas/[GAMEOVER]/B_Replay"},
               {"[MENU]", "[GAMEOVER]"});
    w.findAllByName("Game Controller _ Canvas", true)[0].addComponent<Game_Controller>();
  });
  engine.scenes().add("game2", 57, [](World& w) {
    buildPaths(w, {"Canvas/backgame", "Canvas/gameOverMenu"}, {"gameOverMenu"});
  });
  engine.scenes().add("game3", 55, [](World& w) {
    buildPaths(w, {"_ClassKeeper", "Canvas/PanelGamePLay/BackButton", "Canvas/PanelEnd"}, {"PanelGamePLay"});
    w.findAllByName("_ClassKeeper", true)[0].addComponent<MenuManager>();
  });
  engine.scenes().add("Game", 54, [](World& w) {
    buildPaths(w, {"GameManager/InGameUI/Menu", "GameManager/InGameUI/TimeUp"}, {"InGameUI"});
  });

  ASSERT_TRUE(engine.loadScene("Main"));
  engine.frame();
  // Valid until the next loadScene; the later scenes call bridge() again.
  Service& tower = bridge();
  EXPECT_EQ(tower.MENU.name(), "[MENU]");
  EXPECT_EQ(tower.GAMEOVER.name(), "[GAMEOVER]");
  EXPECT_EQ(tower.B_Replay.name(), "B_Replay");
  EXPECT_EQ(tower.backbtn.name(), "backbtn");
  ASSERT_TRUE(tower.game_Controller);
  EXPECT_STREQ(tower.game_Controller.get()->typeName(), "Game_Controller");
  // Fields for objects of other scenes stay empty, which code using the bridge can test for.
  EXPECT_FALSE(tower.MainMenuBackground || tower.backgame || tower.PanelEnd || tower.TimeUp);

  ASSERT_TRUE(engine.loadScene("game2"));
  engine.frame();
  EXPECT_EQ(bridge().backgame.name(), "backgame");
  EXPECT_EQ(bridge().gameOverMenu.name(), "gameOverMenu");
  // The tower scene's panels must not carry over into this one.
  EXPECT_FALSE(bridge().MENU || bridge().game_Controller);

  ASSERT_TRUE(engine.loadScene("game3"));
  engine.frame();
  EXPECT_TRUE(bridge().vck);
  EXPECT_EQ(bridge().PanelGamePLay.name(), "PanelGamePLay");
  EXPECT_EQ(bridge().BackButton.name(), "BackButton");
  EXPECT_EQ(bridge().PanelEnd.name(), "PanelEnd");

  ASSERT_TRUE(engine.loadScene("Game"));
  engine.frame();
  EXPECT_EQ(bridge().InGameUI.name(), "InGameUI");
  EXPECT_EQ(bridge().Menu.name(), "Menu");
  EXPECT_EQ(bridge().TimeUp.name(), "TimeUp");
}

TEST_F(BridgeTest, AHubWithoutItsObjectsNeitherCrashesNorLoses) {
  // Holds the bridge and the hub's logic but no button, panel or lock, so every lookup of theirs
  // comes back empty.
  engine.scenes().add("Bare", SceneManager::kNoIndex, [](World& w) {
    GameObject camera = w.create("Main Camera");
    camera.addComponent<Service>();
    camera.addComponent<plumioMainmenu>();
  });
  // With this set, the splash card asks for a rating, which is why the answer below unlocks the
  // game although the test places no order itself.
  engine.store().setInt("commentAppear", 1);
  ASSERT_TRUE(engine.loadScene("Bare"));
  engine.frame();
  auto& hub = *engine.world().find("Main Camera").getComponent<plumioMainmenu>();
  hub.OnMoreGameBtn();
  hub.BallSplash();
  bridge().GetCmCallback("true");
  bridge().OpenInfo();
  engine.frame();
  // The unlock is stored even though there is no lock object to hide.
  EXPECT_EQ(engine.store().getString("TheRecordNumber"), "0|0|0|0|0|0|1|0|0|0");
  EXPECT_EQ(Service::order_num2, Service::kNoOrder);
}

}  // namespace
}  // namespace shell_test
