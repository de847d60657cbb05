// "Mainmenu": the hub. Everything the hub shows is built here, in one place,
// so the pictures can be added to these objects when drawing lands.
//
//   Main Camera                      Service, plumioMainmenu
//   Canvas
//     MainMenuBackground
//       Title                        "BallGames"
//       CoinIcon, CoinShowText       the hub's coins
//       Buttongarther                the five game cards
//         BallPass, BallDownword, BallSplash (with Game4Lock over it),
//         BallFight, BallPlumio      each with a Picture and a Label
//       OnMoreGameBtn                opens the more-games panel
//       MoreGameBtn                  the more-games panel, hidden at start
//         PanelTitle, the five games again, OpenMoreGame, BackOneMainmenu
//
// A button is named after the operation it calls. Positions are pixels of the
// 720 x 1280 reference screen, local to the parent, origin bottom left for the
// canvas' children.
#include <array>
#include <string_view>

#include "content/hub/hub_content.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/button_effect.h"
#include "shell/plumio_mainmenu.h"
#include "shell/service.h"

namespace bg {

namespace {

struct GameCard {
  std::string_view operation;  // the hub's launch handler, and the card's name
  std::string_view label;      // shown to the player
  glm::vec3 position;          // on the hub's grid
};

// Two columns, the fifth card centred below.
constexpr std::array<GameCard, 5> kCards{{
    {"BallPass", "Hop", {200, 860, 0}},
    {"BallDownword", "Tower", {520, 860, 0}},
    {"BallSplash", "Splash", {200, 560, 0}},
    {"BallFight", "Road Ball", {520, 560, 0}},
    {"BallPlumio", "Tilt Maze", {360, 260, 0}},
}};

GameObject label(World& w, GameObject parent, std::string_view name, std::string_view text, glm::vec3 at) {
  GameObject o = w.create(std::string(name), parent);
  o.setLocalPosition(at);
  o.addComponent<Text>().text = std::string(text);
  return o;
}

GameObject button(World& w, GameObject parent, GameObject target, std::string_view operation, glm::vec3 at,
                  std::string_view tag) {
  GameObject b = w.create(std::string(operation), parent);
  b.setLocalPosition(at);
  b.setTag(std::string(tag));
  b.addComponent<Button>().bind(target, std::string(operation));
  b.addComponent<ButtonEffect>();
  return b;
}

GameObject card(World& w, GameObject parent, GameObject camera, const GameCard& c, glm::vec3 at) {
  GameObject b = button(w, parent, camera, c.operation, at, ButtonEffect::kSlowTag);
  w.create("Picture", b);  // the game drawn in code
  label(w, b, "Label", c.label, {0, -110, 0});
  return b;
}

}  // namespace

void buildMainmenu(World& w) {
  GameObject camera = w.create("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<Service>();
  auto& hub = camera.addComponent<plumioMainmenu>();

  GameObject canvas = w.create("Canvas");
  GameObject background = w.create("MainMenuBackground", canvas);
  label(w, background, "Title", "BallGames", {360, 1150, 0});
  w.create("CoinIcon", background).setLocalPosition({520, 1040, 0});
  hub.CoinShowText = label(w, background, "CoinShowText", "0", {600, 1040, 0}).getComponent<Text>();

  GameObject group = w.create("Buttongarther", background);
  for (const GameCard& c : kCards) {
    GameObject b = card(w, group, camera, c, c.position);
    if (c.operation == "BallSplash") {
      hub.Game4Lock = w.create("Game4Lock", b);  // drawn over the card while the game is locked
      hub.Game4Lock.setActive(false);
    }
  }
  hub.Buttongarther = group;
  GameObject more = button(w, background, camera, "OnMoreGameBtn", {360, 90, 0}, ButtonEffect::kSingleTag);
  label(w, more, "Label", "More Games", {0, 0, 0});

  GameObject panel = w.create("MoreGameBtn", background);
  label(w, panel, "PanelTitle", "More Games", {360, 1150, 0});
  for (std::size_t i = 0; i < kCards.size(); ++i) {
    glm::vec3 row{360, 1000 - 150 * float(i), 0};
    GameObject entry = button(w, panel, camera, kCards[i].operation, row, "Untagged");
    label(w, entry, "Label", kCards[i].label, {0, 0, 0});
  }
  GameObject online = button(w, panel, camera, "OpenMoreGame", {360, 200, 0}, "Untagged");
  label(w, online, "Label", "More games online", {0, 0, 0});
  GameObject close = button(w, panel, camera, "BackOneMainmenu", {360, 90, 0}, ButtonEffect::kSingleTag);
  label(w, close, "Label", "Close", {0, 0, 0});
  panel.setActive(false);
  hub.MoreGameBtn = panel;
}

}  // namespace bg
