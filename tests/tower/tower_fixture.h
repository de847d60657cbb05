/*
 * Builds a fresh Engine for each test, while the game keeps part of its state in static fields
 * that outlive an engine and so have to be reset by hand. SetUp resets those first, then installs
 * physics, the UI raycaster, audio and the content; loading a scene is left to the derived fixture
 * or the test. From there a test steps time with frames, finds objects by path, and checks their
 * components, the statics or the recorded host calls.
 */
#pragma once
// An engine in-process with the collection's content, the tower's statics back
// at their process-start values, and shortcuts into the scene "Main".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics/install.h"
#include "platform/physics/physics3d.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "shell/ad_manager.h"
#include "shell/service.h"
#include "tower/camera_behavior.h"
#include "tower/cheese_behavior.h"
#include "tower/cheese_spawner.h"
#include "tower/game_controller.h"
#include "tower/perfect_sounds_manager.h"
#include "tower/player_controller.h"

namespace tower_test {

using namespace bg;

inline void resetTowerStatics() {
  Game_Controller::gameState = Game_Controller::GameState::MENU;
  Game_Controller::SCORE = Game_Controller::BESTSCORE = Game_Controller::LASTSCORE = Game_Controller::COINS = 0;
  Game_Controller::gameoverTrigger = Game_Controller::gameoverTrigger1 = false;
  Game_Controller::saveTrigger = Game_Controller::playGameoverSound = false;
  Player_Controller::cheeseCombo = 0;
  Player_Controller::resetTrigger = false;
  Cheese_Spawner::resetTrigger = false;
  Camera_Behavior::resetCamera = false;
  Perfect_Sounds_Manager::playPerfectSoundTrigger = false;
  AdManager::gameoverCounter = 0;
  Service::EditorMode = false;
  Service::order_num1 = Service::order_num2 = Service::kNoOrder;
}

class TowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetTowerStatics();
    installPhysics(engine);
    installUiRaycaster(engine);
    engine.addSubsystem(std::make_unique<AudioSystem>());
    registerContent(engine);
  }
  // Leaves the starting values behind for the next test in the process, even one that does not use
  // this fixture.
  void TearDown() override { resetTowerStatics(); }

  // The one frame lets the scene's components start. A failed load returns from this helper only,
  // not from its caller.
  void loadMain() {
    ASSERT_TRUE(engine.loadScene("Main"));
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  // Looks up only the part before the first slash in the world and hands the rest to findChild
  // whole: "Tower/A/B" finds Tower, then asks it for "A/B".
  GameObject object(std::string_view path) const {
    World& w = const_cast<Engine&>(engine).world();
    const std::size_t slash = path.find('/');
    GameObject top = w.find(path.substr(0, slash));
    return slash == std::string_view::npos ? top : top.findChild(path.substr(slash + 1));
  }
  Game_Controller& controller() { return *object("Game Controller _ Canvas").getComponent<Game_Controller>(); }
  Cheese_Spawner& tower() { return *object("Tower").getComponent<Cheese_Spawner>(); }
  GameObject ball() { return object("Player"); }
  int hostCalls(std::string_view method) {
    int n = 0;
    for (const HostCall& c : engine.host().calls()) n += c.method == method;
    return n;
  }
  std::string text(std::string_view path) { return object(path).getComponent<Text>()->text; }

  Engine engine;
};

}  // namespace tower_test
