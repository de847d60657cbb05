/*
 * Gives each test its own engine with a fixed frame length, so game time moves only when a test
 * runs frames. A test usually calls loadGame(), then play() to leave the start menu, and then
 * changes the manager or queues input and runs frames. The game keeps its manager, drag flag and
 * orders in statics that outlive an engine, so they are reset before and after each test. The
 * lookups search the world anew at each call and so stay right after a scene is reloaded.
 */
#pragma once
// An engine in-process with the collection's content, the road ball game's
// statics back at their process-start values, and shortcuts into "Game".

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/content.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics/install.h"
#include "platform/physics/physics3d.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "roadball/ball_controller.h"
#include "roadball/bgame_manager.h"
#include "roadball/drag_input.h"
#include "roadball/waypoints.h"
#include "shell/badmob_manager.h"
#include "shell/service.h"

namespace roadball_test {

using namespace bg;

// The handles and points would otherwise still refer to the world of an earlier test in the same
// process.
inline void resetRoadBallStatics() {
  BGameManager::_gameManager = {};
  DragInput::isDraging = false;
  Waypoints::points.clear();
  BAdMobManager::_AdMobInstance = {};
  Service::EditorMode = false;
  Service::order_num1 = Service::order_num2 = Service::kNoOrder;
}

inline EngineConfig config(double frameSeconds) {
  EngineConfig c;
  c.fixedFrameSeconds = frameSeconds;
  return c;
}

class RoadBallTest : public ::testing::Test {
 protected:
  explicit RoadBallTest(double frameSeconds = 1.0 / 60.0) : engine(config(frameSeconds)) {}

  // The statics are cleared before any content is registered, and the subsystems are in place
  // before a scene can load.
  void SetUp() override {
    resetRoadBallStatics();
    installPhysics(engine);
    installUiRaycaster(engine);
    engine.addSubsystem(std::make_unique<AudioSystem>());
    registerContent(engine);
  }
  // Runs while the engine still lives, as the member is destroyed only after TearDown.
  void TearDown() override { resetRoadBallStatics(); }

  void loadGame() {
    ASSERT_TRUE(engine.loadScene("Game"));
    // One frame lets the loaded scene start up before a test looks at it.
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  // Rounds to the nearest frame: 1.9 s is 114 frames. Right only for the default frame length of
  // 1/60 s.
  void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }
  // An object by a path of names from its top, or by its name alone; inactive ones too.
  GameObject object(std::string_view path) const {
    World& w = const_cast<Engine&>(engine).world();
    // Splits at the first slash: "Town/Enemy1" looks up "Town" and then asks it for the child
    // "Enemy1". Of several objects with the same name the first is taken, and an unknown name
    // gives an empty handle.
    const std::size_t slash = path.find('/');
    const std::vector<GameObject> tops = w.findAllByName(std::string(path.substr(0, slash)), true);
    if (tops.empty()) return {};
    return slash == std::string_view::npos ? tops.front() : tops.front().findChild(path.substr(slash + 1));
  }
  // Needs a registered manager, so call it only after loadGame().
  BGameManager& manager() { return *BGameManager::_gameManager.get(); }
  GameObject ball() { return object("Ball"); }
  BBallController& ballController() { return *ball().getComponent<BBallController>(); }
  // Counts from the start of the engine; nothing here clears the list, so tests compare running
  // totals.
  int hostCalls(std::string_view method) {
    int n = 0;
    for (const HostCall& c : engine.host().calls()) n += c.method == method;
    return n;
  }
  std::string text(std::string_view path) { return object(path).getComponent<Text>()->text; }
  void play() {
    manager().PlayButton();
    frames(1);
  }
  // A kinematic thing of this name touching the ball at its side.
  GameObject thingAtBall(const std::string& name, float size = 0.3f) {
    World& w = engine.world();
    GameObject o = w.create(name);
    // At size 0.3 the centre lies 0.2 + 0.12 = 0.32 to the side; a unit box scaled to 0.3 then
    // reaches in to 0.17, inside the ball's radius of 0.2.
    o.setPosition(ball().position() + glm::vec3(0.2f + size * 0.4f, 0.0f, 0.0f));
    o.setLocalScale(glm::vec3(size));
    // Kinematic, so it neither falls nor is pushed away before the contact is noticed.
    o.addComponent<Rigidbody>().setKinematic(true);
    o.addComponent<BoxCollider>();
    return o;
  }

  Engine engine;
};

}  // namespace roadball_test
