#pragma once
// The real "game3" in an engine in-process, and the few ways in that the
// tests share: the scene's objects, the player, raising a trigger or contact.
#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "hop/circle.h"
#include "hop/line_vertical.h"
#include "hop/game_manager.h"
#include "hop/looper.h"
#include "hop/menu_manager.h"
#include "hop/move_player.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/prefs_extend.h"
#include "shell/service.h"

namespace hop_test {

using namespace bg;

inline const std::string kCirclePartDown = "\u0421irclePartDown";

class HopGame : public ::testing::Test {
 protected:
  void SetUp() override { registerContent(engine); }

  // Loads "game3" and runs `frames` frames (the first runs the start steps).
  void play(int frames = 1) {
    ASSERT_TRUE(engine.loadScene("game3"));
    run(frames);
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame();
  }
  void seconds(float s) { run(int(s * 60.0f + 0.5f)); }

  GameManager& game() { return *GameManager::instance; }
  MenuManager& menu() { return *MenuManager::instance; }
  Looper& looper() { return *keeper().getComponent<Looper>(); }
  GameObject keeper() { return engine.world().find("_ClassKeeper"); }
  MovePlayer& player() { return *game().Player.getComponent<MovePlayer>(); }
  SettingsStore& store() { return engine.store(); }
  const std::string& text(GameObject o) { return o.getComponent<Text>()->text; }

  // The ball meets a trigger or a solid collider, as physics would report it.
  void enter(GameObject trigger) { player().onTriggerBegin(Contact{trigger}); }
  void touch(GameObject solid) { player().onContactBegin(Contact{solid}); }
  GameObject circlePart(std::size_t circle, const std::string& name) {
    return looper().ListCircles().at(circle).findChild(name);
  }

  int hostCalls(std::string_view method) {
    int n = 0;
    for (const HostCall& c : engine.host().calls()) n += c.method == method;
    return n;
  }

  Engine engine;
};

}  // namespace hop_test
