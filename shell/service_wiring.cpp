// Before the first frame the bridge finds the panels of the active scene by
// name, so that the back key can tell which screen is showing. A top object
// ("Canvas", "Game Controller _ Canvas", "_ClassKeeper", "GameManager") is found
// among the active objects; below it, a direct child by name, inactive or not.
// A name that is missing leaves its reference empty (and every reference found
// under it): the back key reads an empty reference as "not showing".
#include <string_view>

#include "platform/engine.h"
#include "shell/names.h"
#include "shell/service.h"

namespace bg {

namespace {

GameObject childOf(GameObject parent, std::string_view name) {
  return parent ? parent.findChild(name) : GameObject();
}

// A game component known here only by its type name.
Ref<Component> componentNamed(GameObject object, std::string_view typeName) {
  if (!object) return {};
  for (Component* c : object.components())
    if (typeName == c->typeName()) return Ref<Component>(c);
  return {};
}

void wireHub(Service& s) {
  s.MainMenuBackground = childOf(s.find(names::kCanvas), "MainMenuBackground");
  s.MoreGameBtn = childOf(s.MainMenuBackground, "MoreGameBtn");
}

void wireTower(Service& s) {
  GameObject canvas = s.find(names::kTowerCanvas);
  s.MENU = childOf(canvas, "[MENU]");
  s.GAMEOVER = childOf(canvas, "[GAMEOVER]");
  s.B_Replay = childOf(s.GAMEOVER, "B_Replay");
  s.backbtn = childOf(s.MENU, "backbtn");
  s.game_Controller = componentNamed(canvas, "Game_Controller");
}

void wireSplash(Service& s) {
  GameObject canvas = s.find(names::kCanvas);
  s.backgame = childOf(canvas, "backgame");
  s.gameOverMenu = childOf(canvas, "gameOverMenu");
}

void wireHop(Service& s) {
  s.vck = componentNamed(s.find(names::kHopKeeper), "MenuManager");
  GameObject canvas = s.find(names::kCanvas);
  s.PanelGamePLay = childOf(canvas, "PanelGamePLay");
  s.PanelEnd = childOf(canvas, "PanelEnd");
  s.BackButton = childOf(s.PanelGamePLay, "BackButton");
}

void wireRoadBall(Service& s) {
  s.InGameUI = childOf(s.find(names::kRoadBallManager), "InGameUI");
  s.Menu = childOf(s.InGameUI, "Menu");
  s.TimeUp = childOf(s.InGameUI, "TimeUp");
}

struct SceneWiring {
  std::string_view scene;
  void (*wire)(Service&);
};

// In this order: the hub, then the game scenes.
constexpr SceneWiring kWiring[] = {
    {names::kHubScene, wireHub},       {names::kTowerScene, wireTower},        {names::kSplashScene, wireSplash},
    {names::kHopScene, wireHop},       {names::kRoadBallScene, wireRoadBall},
};

}  // namespace

void Service::start() {
  const std::string& scene = engine().scenes().activeName();
  for (const SceneWiring& w : kWiring)
    if (w.scene == scene) w.wire(*this);
}

}  // namespace bg
