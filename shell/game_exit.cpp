// The device's back key: the host calls GameExit on the bridge of the active
// scene. The steps are tried in their order; the first whose scene and
// condition match acts and ends the call; when none matches nothing happens.
// "Showing" is an object's own active flag, whatever its parents; an object the
// scene lacks is not showing. Each game's steps join this table, at their step
// numbers, with the game.
#include <string_view>

#include "platform/engine.h"
#include "shell/names.h"
#include "shell/service.h"

namespace bg {

namespace {

// The tilt maze changes the global gravity while its ball plays; the hub gets this back.
constexpr glm::vec3 kHubGravity{0.0f, -30.0f, 0.0f};

bool showing(GameObject o) { return o && o.activeSelf(); }

struct BackKeyStep {
  int step;
  std::string_view scene;
  bool (*applies)(const Service&);
  void (*act)(Service&);
};

constexpr BackKeyStep kSteps[] = {
    // 1. The tilt maze's level select: back to the maze's menu.
    {1, names::kMazeLevelSelectScene, [](const Service&) { return true; },
     [](Service& s) { s.engine().scenes().load(names::kMazeMenuScene); }},
    // 2. The road ball game's time-up screen: the game opens again at its start menu.
    {2, names::kRoadBallScene, [](const Service& s) { return showing(s.TimeUp); },
     [](Service& s) { s.engine().scenes().load(names::kRoadBallScene); }},
    // 3. The tower after a game over (replay showing): back to the tower's menu.
    {3, names::kTowerScene, [](const Service& s) { return showing(s.B_Replay); },
     [](Service& s) {
       if (GameObject controller = s.game_Controller.gameObject()) controller.sendMessage("SetMenuFromPause");
     }},
    // 4. The splash game's game-over menu showing: the splash game starts again.
    {4, names::kSplashScene, [](const Service& s) { return showing(s.gameOverMenu); },
     [](Service& s) { s.engine().scenes().load(names::kSplashScene); }},
    // 5. The hop game's end panel showing: the hop game starts again.
    {5, names::kHopScene, [](const Service& s) { return showing(s.PanelEnd); },
     [](Service& s) { s.engine().scenes().load(names::kHopScene); }},
    // 6. The tilt maze's menu: to the hub, under the gravity every other game plays in.
    {6, names::kMazeMenuScene, [](const Service&) { return true; },
     [](Service& s) {
       s.engine().setGravity3d(kHubGravity);
       s.engine().scenes().load(names::kHubScene);
     }},
    // 7. The tower's menu (its back button showing): to the hub.
    {7, names::kTowerScene, [](const Service& s) { return showing(s.backbtn); },
     [](Service& s) { s.engine().scenes().load(names::kHubScene); }},
    // 8. The hub with its more-games panel open: reload it, which shows the game buttons.
    {8, names::kHubScene, [](const Service& s) { return showing(s.MoreGameBtn); },
     [](Service& s) { s.engine().scenes().load(names::kHubScene); }},
    // 9. The splash game's title (its back button showing): to the hub.
    {9, names::kSplashScene, [](const Service& s) { return showing(s.backgame); },
     [](Service& s) { s.engine().scenes().load(names::kHubScene); }},
    // 10. The road ball game's start menu: to the hub.
    {10, names::kRoadBallScene, [](const Service& s) { return showing(s.Menu); },
     [](Service& s) { s.engine().scenes().load(names::kHubScene); }},
    // 11. The hop game's play panel with its back button showing: to the hub.
    {11, names::kHopScene, [](const Service& s) { return showing(s.BackButton); },
     [](Service& s) { s.engine().scenes().load(names::kHubScene); }},
    // 12. The hub with its game buttons: the host handles the exit.
    {12, names::kHubScene, [](const Service& s) { return !showing(s.MoreGameBtn); },
     [](Service& s) { s.engine().host().call("gameExit"); }},
};

}  // namespace

void Service::GameExit() {
  const std::string& scene = engine().scenes().activeName();
  for (const BackKeyStep& step : kSteps) {
    if (step.scene != scene || !step.applies(*this)) continue;
    step.act(*this);
    return;
  }
}

}  // namespace bg
