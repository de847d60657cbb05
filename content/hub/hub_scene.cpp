// "Mainmenu": the hub. Everything the hub shows is built here, in one place;
// the card pictures are drawn in card_pictures.cpp.
//
//   Main Camera                      Service, plumioMainmenu
//   Canvas
//     MainMenuBackground             the sky: gradient bands and soft balls
//       TitleCn, TitleRibbon, Title  "球球合集" over "趣味小球"
//       CoinBar, CoinIcon, CoinShowText   the hub's coins
//       Buttongarther                the five game cards
//         BallPass, BallDownword, BallSplash (with Game4Lock over it),
//         BallFight, BallPlumio      each with a Picture and a Label
//       OnMoreGameBtn                opens the more-games panel
//       MoreGameBtn                  the more-games panel, hidden at start
//         PanelCard, PanelTitle, the five games again, OpenMoreGame, BackOneMainmenu
//
// A button is named after the operation it calls. Places follow the screen
// kit's rule (anchors and offsets in the 720 x 1280 frame); the cards and
// buttons are centred on their offsets, so their pulses scale around their
// middles.
#include <array>
#include <string_view>

#include "content/hub/card_pictures.h"
#include "content/hub/hub_content.h"
#include "content/screen_kit.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/button_effect.h"
#include "shell/names.h"
#include "shell/plumio_mainmenu.h"
#include "shell/service.h"

namespace bg {

namespace {

using kit::centred;
using kit::kBottom;
using kit::kCenter;
using kit::kLeft;
using kit::kRight;
using kit::kTop;
using kit::kTopRight;

struct GameCard {
  std::string_view operation;  // the hub's launch handler, and the card's name
  texts::Phrase label;         // shown to the player
  glm::vec2 offset;            // the card's centre from the screen's centre
  Color color;                 // the card's panel, and its row in the more-games panel
  hub::PictureMaker picture;
};

// Two columns, the fifth card centred below. A card grows to 1.2 times under
// the pointer: at this size it then still keeps clear of its neighbours and of
// the screen's edges.
constexpr glm::vec2 kCardSize{284, 214};
constexpr kit::Place kPicture = centred(kTop, {0, -86}, hub::kPictureSize);  // on the card, above its name
constexpr float kPictureScale = 0.88f;
constexpr std::array<GameCard, 5> kCards{{
    {"BallPass", texts::kHopName, {-172, 205}, rgba255(255, 112, 87), hub::drawHopPicture},
    {"BallDownword", texts::kTowerName, {172, 205}, rgba255(66, 133, 244), hub::drawTowerPicture},
    {"BallSplash", texts::kSplashName, {-172, -55}, rgba255(0, 172, 193), hub::drawSplashPicture},
    {"BallFight", texts::kRoadBallName, {172, -55}, rgba255(67, 160, 71), hub::drawRoadBallPicture},
    {"BallPlumio", texts::kTiltMazeName, {0, -315}, rgba255(142, 84, 214), hub::drawTiltMazePicture},
}};

// The sky, top to bottom, and the hub's text colours.
constexpr Color kSkyTop = rgba255(86, 190, 255);
constexpr Color kSkyBottom = rgba255(224, 245, 255);
constexpr int kSkyBands = 20;
constexpr float kSkyHeight = kit::kReferenceSize.y;
constexpr Color kBareSky{0.0f};  // nothing laid over the sky: the sky itself
constexpr Color kInk = rgba255(40, 56, 100);
constexpr Color kWhite = rgba255(255, 255, 255);

// Soft balls floating in the sky behind everything, by their centres on the
// screen; their colours are laid over the sky.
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
    // Two small ones beside the title, clear of its widest line (English).
    {{62, 1100}, 34, rgba255(255, 202, 40, 200)},
    {{662, 1140}, 26, rgba255(255, 112, 87, 200)},
}};

// The more-games panel: a white card over a dimmed hub, one row per game.
constexpr kit::Place kPanelCard = centred(kCenter, {0, -20}, {620, 1160});
// A row under the pointer grows to 1.2 times: at this size it stays inside the
// card and clear of the rows above and below.
constexpr glm::vec2 kRowSize{500, 104};
constexpr float kFirstRowBelowTop = 290;
constexpr float kRowStep = 135;
constexpr float kThumbScale = 0.36f;  // the card's picture, small, at the row's left

// The hub's buttons take the pointer, darken while held and pulse as their tag says.
GameObject button(World& w, GameObject parent, GameObject target, std::string_view operation, const kit::Place& at,
                  const kit::Fill& fill, std::string_view tag) {
  GameObject b = kit::button(w, parent, operation, at, Shape::RoundedRect, fill, {target, std::string(operation)});
  b.setTag(std::string(tag));
  return b;
}

// The sky's colour at a height above the screen's bottom edge (reference pixels).
constexpr Color skyAt(float y) { return kSkyBottom + (kSkyTop - kSkyBottom) * (y / kSkyHeight); }

// A shape over the sky, hanging from the top like the sky's bands, drawn
// opaque: its colour laid over the sky, running with the sky from its bottom
// to its top. Software GL fills an opaque shape far faster than a blended one.
GameObject overSky(World& w, GameObject parent, std::string_view name, Shape s, glm::vec2 anchor, glm::vec2 offset,
                   glm::vec2 size, const kit::Fill& fill) {
  const kit::Place at = centred(anchor, offset, size);
  const float middle = kSkyHeight + offset.y;  // the rect's centre above the bottom edge
  kit::Fill opaque = fill;
  opaque.color = kit::over(fill.color, skyAt(middle - size.y * 0.5f));
  GameObject o = kit::shape(w, parent, name, s, at, opaque);
  o.getComponent<Image>()->topColor = kit::over(fill.color, skyAt(middle + size.y * 0.5f));
  return o;
}

void sky(World& w, GameObject background) {
  GameObject sky = kit::fill(w, background, "Sky");
  // One gradient, in bands. Opaque upright rects are snapped to whole pixels
  // and neighbours share their edge exactly, so they meet without a seam; an
  // overlap would draw a row twice and cost its tiles a second pass.
  const float band = kSkyHeight / kSkyBands;
  for (int i = 0; i < kSkyBands; ++i)
    overSky(w, sky, "Band", Shape::Rect, kTop, {0, -band * (float(i) + 0.5f)}, {720, band}, {kBareSky});
  for (const Bubble& b : kBubbles)
    overSky(w, sky, "Bubble", Shape::Circle, kit::kTopLeft, b.at - glm::vec2(0, kSkyHeight), glm::vec2(b.diameter),
            {b.color});
}

void title(World& w, GameObject background) {
  kit::text(w, background, "TitleCn", kit::say(w, texts::kHubTitle), centred(kTop, {0, -150}, {640, 120}), {104, kWhite, true});
  kit::shape(w, background, "TitleRibbon", Shape::RoundedRect, centred(kTop, {0, -244}, {300, 62}), {kWhite, 1.0f});
  kit::text(w, background, "Title", kit::say(w, texts::kHubRibbon), centred(kTop, {0, -244}, {300, 62}), {44, rgba255(30, 136, 229)});
}

Ref<Text> coins(World& w, GameObject background) {
  // Wide enough for the largest count (ten digits) on one line.
  overSky(w, background, "CoinBar", Shape::RoundedRect, kTopRight, {-146, -46}, {264, 64},
          {rgba255(255, 255, 255, 235), 1.0f});
  kit::shape(w, background, "CoinIcon", Shape::Coin, centred(kTopRight, {-244, -46}, {52, 52}), {rgba255(255, 179, 0)});
  // The count in the middle of the pill's space right of the coin.
  return kit::text(w, background, "CoinShowText", "0", centred(kTopRight, {-116, -46}, {190, 60}), {38, kInk});
}

// A light window for a game's picture on a card or row of the colour `under`:
// white laid over it, opaque.
GameObject pictureWindow(World& w, GameObject parent, std::string_view name, const kit::Place& at, Color under) {
  return kit::shape(w, parent, name, Shape::RoundedRect, at, {kit::over(rgba255(255, 255, 255, 80), under), 0.2f});
}

GameObject card(World& w, GameObject group, GameObject camera, const GameCard& c) {
  GameObject b = button(w, group, camera, c.operation, centred(kCenter, c.offset, kCardSize), {c.color, 0.22f},
                        ButtonEffect::kSlowTag);
  GameObject picture = pictureWindow(w, b, "Picture", kPicture, c.color);
  picture.setLocalScale(glm::vec3(kPictureScale, kPictureScale, 1.0f));
  c.picture(w, picture);
  kit::text(w, b, "Label", kit::say(w, c.label), centred(kBottom, {0, 27}, {270, 46}), {36, kWhite, true});
  // It breathes all the time while its content stands: drawn from a kept picture.
  b.getComponent<RectTransform>()->keptPicture = true;
  return b;
}

// Over the splash card's picture while its game is locked: the picture dimmed, a
// padlock on a gold badge; the card's name stays readable below.
GameObject splashLock(World& w, GameObject card) {
  GameObject lock = kit::shape(w, card, "Game4Lock", Shape::RoundedRect, kPicture, {rgba255(30, 36, 60, 110), 0.2f});
  lock.setLocalScale(glm::vec3(kPictureScale, kPictureScale, 1.0f));
  kit::shape(w, lock, "LockBadge", Shape::Circle, centred(kCenter, {0, 0}, {112, 112}), {rgba255(255, 193, 7)});
  kit::shape(w, lock, "Padlock", Shape::Lock, centred(kCenter, {0, 4}, {76, 76}), {kWhite});
  return lock;
}

GameObject moreGamesPanel(World& w, GameObject background, GameObject camera) {
  GameObject panel = kit::fill(w, background, "MoreGameBtn");
  // The dimmed hub behind the card takes the pointer, so nothing under it is pressed.
  kit::paint(panel, Shape::Rect, {rgba255(20, 28, 56, 150), 0.25f, true});
  kit::shape(w, panel, "PanelCard", Shape::RoundedRect, kPanelCard, {kWhite, 0.1f});
  kit::text(w, panel, "PanelTitle", kit::say(w, texts::kMoreGames), centred(kTop, {0, -155}, {560, 80}), {56, kInk});
  for (std::size_t i = 0; i < kCards.size(); ++i) {
    const GameCard& c = kCards[i];
    const kit::Place row = centred(kTop, {0, -kFirstRowBelowTop - kRowStep * float(i)}, kRowSize);
    GameObject b = button(w, panel, camera, c.operation, row, {c.color, 0.3f}, "Untagged");
    GameObject thumb = pictureWindow(w, b, "Thumb", centred(kLeft, {70, 0}, hub::kPictureSize), c.color);
    thumb.setLocalScale(glm::vec3(kThumbScale, kThumbScale, 1.0f));
    c.picture(w, thumb);
    kit::text(w, b, "Label", kit::say(w, c.label), centred(kLeft, {270, 0}, {280, 60}), {42, kWhite, true});
    kit::shape(w, b, "Play", Shape::Triangle, centred(kRight, {-46, 0}, {40, 40}),
               {kit::over(rgba255(255, 255, 255, 220), c.color)});
  }
  GameObject online = button(w, panel, camera, "OpenMoreGame", centred(kBottom, {0, 300}, {500, 92}),
                             {rgba255(227, 242, 253), 0.3f}, "Untagged");
  kit::caption(w, online, kit::say(w, texts::kMoreGamesOnline), {38, rgba255(30, 136, 229)}, {480, 60});
  GameObject close = button(w, panel, camera, "BackOneMainmenu", centred(kBottom, {0, 150}, {300, 88}),
                            {rgba255(239, 83, 80), 0.3f}, ButtonEffect::kSingleTag);
  kit::caption(w, close, kit::say(w, texts::kClose), {42, kWhite, true}, {280, 60});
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
  GameObject background = kit::fill(w, canvas, "MainMenuBackground");
  sky(w, background);
  title(w, background);
  hub.CoinShowText = coins(w, background);

  GameObject group = kit::fill(w, background, "Buttongarther");
  for (const GameCard& c : kCards) {
    GameObject b = card(w, group, camera, c);
    if (c.operation == "BallSplash") {
      hub.Game4Lock = splashLock(w, b);  // shown by the hub while the game is locked
      hub.Game4Lock.setActive(false);
    }
  }
  hub.Buttongarther = group;

  GameObject more = button(w, background, camera, "OnMoreGameBtn", centred(kBottom, {0, 110}, {420, 92}),
                           {rgba255(255, 152, 0), 1.0f}, ButtonEffect::kSingleTag);
  kit::caption(w, more, kit::say(w, texts::kMoreGames), {44, kWhite, true}, {400, 64});
  more.getComponent<RectTransform>()->keptPicture = true;

  GameObject panel = moreGamesPanel(w, background, camera);
  panel.setActive(false);
  hub.MoreGameBtn = panel;
}

}  // namespace bg
