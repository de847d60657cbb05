// "Mainmenu": the hub. Everything the hub shows is built here, in one place;
// the card pictures are drawn in card_pictures.cpp.
//
//   Main Camera                      Service, plumioMainmenu
//   Canvas
//     MainMenuBackground             the sky: gradient bands and soft balls
//       TitleCn, TitleRibbon, Title  "球球合集" over "BallGames"
//       CoinBar, CoinIcon, CoinShowText   the hub's coins
//       Buttongarther                the five game cards
//         BallPass, BallDownword, BallSplash (with Game4Lock over it),
//         BallFight, BallPlumio      each with a Picture and a Label
//       OnMoreGameBtn                opens the more-games panel
//       MoreGameBtn                  the more-games panel, hidden at start
//         PanelCard, PanelTitle, the five games again, OpenMoreGame, BackOneMainmenu
//
// A button is named after the operation it calls. Positions are the centres of
// rects in pixels of the 720 x 1280 reference screen, from the parent's
// lower-left corner; every rect's pivot is its centre, so the buttons' pulses
// scale around it.
#include <array>
#include <string_view>

#include "content/hub/card_pictures.h"
#include "content/hub/hub_content.h"
#include "content/hub/hub_ui.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/button_effect.h"
#include "shell/names.h"
#include "shell/plumio_mainmenu.h"
#include "shell/service.h"

namespace bg {

namespace {

using hub::paint;
using hub::placeAt;
using hub::shape;
using hub::text;

struct GameCard {
  std::string_view operation;  // the hub's launch handler, and the card's name
  std::string_view label;      // shown to the player
  glm::vec2 position;          // the card's centre on the hub
  Color color;                 // the card's panel, and its row in the more-games panel
  hub::PictureMaker picture;
};

// Two columns, the fifth card centred below.
constexpr glm::vec2 kCardSize{312, 240};
constexpr glm::vec2 kPictureCenter{156, 140};  // on the card, above its name
constexpr std::array<GameCard, 5> kCards{{
    {"BallPass", "Hop", {188, 845}, rgba255(255, 112, 87), hub::drawHopPicture},
    {"BallDownword", "Tower", {532, 845}, rgba255(66, 133, 244), hub::drawTowerPicture},
    {"BallSplash", "Splash", {188, 585}, rgba255(0, 172, 193), hub::drawSplashPicture},
    {"BallFight", "Road Ball", {532, 585}, rgba255(67, 160, 71), hub::drawRoadBallPicture},
    {"BallPlumio", "Tilt Maze", {360, 325}, rgba255(142, 84, 214), hub::drawTiltMazePicture},
}};

// The sky, top to bottom, and the hub's text colours.
constexpr Color kSkyTop = rgba255(86, 190, 255);
constexpr Color kSkyBottom = rgba255(224, 245, 255);
constexpr int kSkyBands = 20;
constexpr Color kInk = rgba255(40, 56, 100);
constexpr Color kWhite = rgba255(255, 255, 255);

// Soft balls floating in the sky behind everything.
struct Bubble {
  glm::vec2 at;
  float diameter;
  Color color;
};
constexpr std::array<Bubble, 7> kBubbles{{
    {{70, 1180}, 150, rgba255(255, 255, 255, 50)},
    {{660, 1010}, 220, rgba255(255, 255, 255, 40)},
    {{40, 700}, 120, rgba255(255, 255, 255, 45)},
    {{690, 420}, 160, rgba255(255, 255, 255, 60)},
    {{90, 120}, 200, rgba255(255, 255, 255, 70)},
    {{150, 1110}, 34, rgba255(255, 202, 40, 200)},
    {{610, 1120}, 26, rgba255(255, 112, 87, 200)},
}};

// The more-games panel: a white card over a dimmed hub, one row per game.
constexpr glm::vec2 kPanelCenter{360, 620};
constexpr glm::vec2 kPanelSize{620, 1160};
constexpr glm::vec2 kRowSize{540, 112};
constexpr float kFirstRowY = 990;
constexpr float kRowStep = 135;
constexpr float kThumbScale = 0.36f;  // the card's picture, small, at the row's left

GameObject button(World& w, GameObject parent, GameObject target, std::string_view operation, glm::vec2 at,
                  glm::vec2 size, Color color, std::string_view tag) {
  GameObject b = w.create(std::string(operation), parent);
  placeAt(b, at, size);
  paint(b, "Button", Shape::RoundedRect, color, 0.3f);  // takes the pointer; darkens while held
  b.setTag(std::string(tag));
  b.addComponent<Button>().bind(target, std::string(operation));
  b.addComponent<ButtonEffect>();
  return b;
}

void sky(World& w, GameObject background) {
  GameObject sky = w.create("Sky", background);
  sky.addComponent<RectTransform>().stretch();
  const float band = 1280.0f / kSkyBands;
  for (int i = 0; i < kSkyBands; ++i) {
    float t = (float(i) + 0.5f) / kSkyBands;  // 0 at the top
    // One pixel of overlap hides the seams between bands.
    shape(w, sky, "Band", Shape::Rect, {360, 1280 - band * (float(i) + 0.5f)}, {720, band + 1},
          kSkyTop + (kSkyBottom - kSkyTop) * t);
  }
  for (const Bubble& b : kBubbles) shape(w, sky, "Bubble", Shape::Circle, b.at, glm::vec2(b.diameter), b.color);
}

void title(World& w, GameObject background) {
  text(w, background, "TitleCn", "球球合集", {360, 1130}, {640, 120}, 104, kWhite, true);
  shape(w, background, "TitleRibbon", Shape::RoundedRect, {360, 1036}, {300, 62}, kWhite)
      .getComponent<Image>()->sprite.radius = 1.0f;
  text(w, background, "Title", "BallGames", {360, 1036}, {300, 62}, 44, rgba255(30, 136, 229));
}

Ref<Text> coins(World& w, GameObject background) {
  // Wide enough for the largest count (ten digits) on one line.
  shape(w, background, "CoinBar", Shape::RoundedRect, {574, 1234}, {264, 64}, rgba255(255, 255, 255, 235))
      .getComponent<Image>()->sprite.radius = 1.0f;
  shape(w, background, "CoinIcon", Shape::Coin, {476, 1234}, {52, 52}, rgba255(255, 179, 0));
  return text(w, background, "CoinShowText", "0", {607, 1234}, {190, 60}, 38, kInk, false, TextAnchor::MiddleLeft)
      .getComponent<Text>();
}

// A light window for a game's picture; see-through, so a held button darkens all over.
GameObject pictureWindow(World& w, GameObject parent, std::string_view name, glm::vec2 at) {
  GameObject window = shape(w, parent, name, Shape::RoundedRect, at, hub::kPictureSize, rgba255(255, 255, 255, 80));
  window.getComponent<Image>()->sprite.radius = 0.2f;
  return window;
}

GameObject card(World& w, GameObject group, GameObject camera, const GameCard& c) {
  GameObject b = button(w, group, camera, c.operation, c.position, kCardSize, c.color, ButtonEffect::kSlowTag);
  b.getComponent<Image>()->sprite.radius = 0.22f;
  c.picture(w, pictureWindow(w, b, "Picture", kPictureCenter));
  text(w, b, "Label", c.label, {156, 30}, {296, 48}, 38, kWhite, true);
  return b;
}

// Over the splash card's picture while its game is locked: the picture dimmed, a
// padlock on a gold badge; the card's name stays readable below.
GameObject splashLock(World& w, GameObject card) {
  GameObject lock = shape(w, card, "Game4Lock", Shape::RoundedRect, kPictureCenter, hub::kPictureSize,
                          rgba255(30, 36, 60, 110));
  lock.getComponent<Image>()->sprite.radius = 0.2f;
  shape(w, lock, "LockBadge", Shape::Circle, {140, 84}, {112, 112}, rgba255(255, 193, 7));
  shape(w, lock, "Padlock", Shape::Lock, {140, 88}, {76, 76}, kWhite);
  return lock;
}

GameObject moreGamesPanel(World& w, GameObject background, GameObject camera) {
  GameObject panel = w.create("MoreGameBtn", background);
  panel.addComponent<RectTransform>().stretch();
  // The dimmed hub behind the card takes the pointer, so nothing under it is pressed.
  paint(panel, "Dim", Shape::Rect, rgba255(20, 28, 56, 150));
  shape(w, panel, "PanelCard", Shape::RoundedRect, kPanelCenter, kPanelSize, kWhite)
      .getComponent<Image>()->sprite.radius = 0.1f;
  text(w, panel, "PanelTitle", "More Games", {360, 1125}, {560, 80}, 56, kInk);
  for (std::size_t i = 0; i < kCards.size(); ++i) {
    const GameCard& c = kCards[i];
    glm::vec2 at{360, kFirstRowY - kRowStep * float(i)};
    GameObject row = button(w, panel, camera, c.operation, at, kRowSize, c.color, "Untagged");
    GameObject thumb = pictureWindow(w, row, "Thumb", {70, 56});
    thumb.setLocalScale(glm::vec3(kThumbScale, kThumbScale, 1.0f));
    c.picture(w, thumb);
    text(w, row, "Label", c.label, {285, 56}, {300, 60}, 42, kWhite, true);
    shape(w, row, "Play", Shape::Triangle, {494, 56}, {40, 40}, rgba255(255, 255, 255, 220));
  }
  GameObject online = button(w, panel, camera, "OpenMoreGame", {360, 300}, {540, 92}, rgba255(227, 242, 253),
                             "Untagged");
  text(w, online, "Label", "More games online", {270, 46}, {520, 60}, 38, rgba255(30, 136, 229));
  GameObject close = button(w, panel, camera, "BackOneMainmenu", {360, 150}, {300, 88}, rgba255(239, 83, 80),
                            ButtonEffect::kSingleTag);
  text(w, close, "Label", "Close", {150, 44}, {280, 60}, 42, kWhite, true);
  return panel;
}

}  // namespace

void buildMainmenu(World& w) {
  GameObject camera = w.create(names::kMainCamera);
  camera.setTag(names::kMainCameraTag);
  camera.addComponent<Service>();
  auto& hub = camera.addComponent<plumioMainmenu>();

  GameObject canvas = w.create(names::kCanvas);
  canvas.addComponent<Canvas>();
  GameObject background = w.create("MainMenuBackground", canvas);
  background.addComponent<RectTransform>().stretch();
  sky(w, background);
  title(w, background);
  hub.CoinShowText = coins(w, background);

  GameObject group = w.create("Buttongarther", background);
  group.addComponent<RectTransform>().stretch();
  for (const GameCard& c : kCards) {
    GameObject b = card(w, group, camera, c);
    if (c.operation == "BallSplash") {
      hub.Game4Lock = splashLock(w, b);  // shown by the hub while the game is locked
      hub.Game4Lock.setActive(false);
    }
  }
  hub.Buttongarther = group;

  GameObject more = button(w, background, camera, "OnMoreGameBtn", {360, 110}, {420, 92}, rgba255(255, 152, 0),
                           ButtonEffect::kSingleTag);
  more.getComponent<Image>()->sprite.radius = 1.0f;
  text(w, more, "Label", "More Games", {210, 46}, {400, 64}, 44, kWhite, true);

  GameObject panel = moreGamesPanel(w, background, camera);
  panel.setActive(false);
  hub.MoreGameBtn = panel;
}

}  // namespace bg
