#pragma once
// The real "game2" in an engine in-process (physics, the pointer on the user
// interface, audio), and the few ways in that the tests share: the ball's
// logic, the track, a landing as physics reports it, a tap.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/content.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/physics/install.h"
#include "platform/physics/physics3d.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "shell/service.h"
#include "splash/chose_level.h"
#include "splash/follow_camera.h"
#include "splash/player_script.h"
#include "splash/tap_to_play.h"
#include "splash/ui.h"

namespace splash_test {

using namespace bg;

class SplashGame : public ::testing::Test {
 protected:
  explicit SplashGame(EngineConfig config = {}) : engine(config) {}

  void SetUp() override {
    Service::EditorMode = false;
    installPhysics(engine);
    installUiRaycaster(engine);
    engine.addSubsystem(std::make_unique<AudioSystem>());
    registerContent(engine);
  }
  void TearDown() override { Service::EditorMode = false; }

  // Loads "game2" and runs its first frame (the start steps).
  void load() {
    ASSERT_TRUE(engine.loadScene("game2"));
    run(1);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame();
  }
  void seconds(float s) { run(int(s * 60.0f + 0.5f)); }

  // A press and release of the pointer at a screen point, seen in the next frame.
  void tapAt(glm::vec2 at) {
    engine.input().queue({InputEvent::Kind::PointerDown, 0, at, Key::Space});
    engine.input().queue({InputEvent::Kind::PointerUp, 0, at, Key::Space});
    run(1);
  }
  void tap() { tapAt({360.0f, 560.0f}); }

  // The start tap, and the frame in which the ball's logic starts.
  void start() {
    tap();
    run(1);
  }

  GameObject camera() { return engine.world().find("Main Camera"); }
  GameObject ball() { return engine.world().find("gameObje"); }
  playerScript& player() { return *ball().getComponent<playerScript>(); }
  Rigidbody& body() { return *ball().getComponent<Rigidbody>(); }
  choseLevel& colours() { return *camera().getComponent<choseLevel>(); }
  UI& ui() { return *camera().getComponent<UI>(); }
  SettingsStore& store() { return engine.store(); }
  float timeScale() { return engine.time().timeScale(); }
  bool active(std::string_view path) {
    GameObject o = engine.world().find("Canvas").findChild(path);
    return o && o.activeSelf();
  }

  // The ball lands on a pad, as physics would report it.
  void landOn(GameObject pad) { player().onContactBegin(Contact{pad}); }

  int hostCalls(std::string_view method) {
    int n = 0;
    for (const HostCall& c : engine.host().calls()) n += c.method == method;
    return n;
  }

  Engine engine;
};

}  // namespace splash_test
