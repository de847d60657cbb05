// "game3": the hop game. Every object of the scene is built here, in one
// place, with its names and values.
//
//   Course                      the templates of the level loop, built first
//     Line                      6 horizontal segments (LineDown, LineUp)
//     LineVertical              3 vertical lines (LineVerticalUp, LineVerticalDown)
//     Circle                    3 circles (СirclePartUp, СirclePartDown,
//                               СircleForAnim, AboveCircle, UnderCircle)
//     Acorn                     3 acorns
//     LoopColliderItems         the loop trigger
//   HurtsEffect                 the burst where the ball dies
//   Main Camera                 Service, Camera, MoveCamera, AudioSource
//     CameraEdge                the left edge and the top of the view
//     Clouds, Mountains         the parallax rows
//   _ClassKeeper                GameManager, CharactersCtrl, Looper, ColorCtrl,
//                               MenuManager, Parallax, AudioManager, EventManager, HopBot
//   Characters                  the spawned characters
//   Canvas                      PanelGamePLay, PanelEnd, panelCharacters, score, imgBestScore
//
// World units: the view is 10 high (orthographic size 5) and 5.6 wide; the
// course runs between the floor at y -3.6 and the ceiling at 4.6. Canvas
// positions are pixels of the 720 x 1280 reference screen.
#include <array>
#include <string>

#include "content/hop/hop_content.h"
#include "content/hop/hop_look.h"
#include "content/hop/hop_sounds.h"
#include "content/hop/hop_view.h"
#include "content/screen_kit.h"
#include "hop/audio_manager.h"
#include "hop/character_slot_look.h"
#include "hop/characters_ctrl.h"
#include "hop/circle.h"
#include "hop/color_ctrl.h"
#include "hop/event_manager.h"
#include "hop/game_manager.h"
#include "hop/hop_bot.h"
#include "hop/line_vertical.h"
#include "hop/looper.h"
#include "hop/menu_manager.h"
#include "hop/move_camera.h"
#include "hop/parallax.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "shell/names.h"
#include "shell/row_layout.h"
#include "shell/service.h"

namespace bg {

namespace {

using namespace hop_look;

constexpr float kLineLength = 4.0f;  // one horizontal segment: the loop's line width
constexpr float kLineThickness = 0.14f;
constexpr float kFloorY = -3.6f;
constexpr float kCeilingY = 4.6f;
constexpr float kCameraY = 0.5f;
constexpr float kViewHalfWidth = 2.8125f;
const std::string kCirclePartDown = "\u0421irclePartDown";
const std::string kCirclePartUp = "\u0421irclePartUp";
const std::string kCircleForAnim = "\u0421ircleForAnim";

// ---- world pieces ----------------------------------------------------------

BoxCollider2D& box(GameObject o, glm::vec2 size, glm::vec2 offset = {}, bool trigger = false) {
  auto& b = o.addComponent<BoxCollider2D>();
  b.setSize(size);
  b.setOffset(offset);
  b.setTrigger(trigger);
  return b;
}

// A horizontal segment: a floor and a ceiling piece, turned a quarter so
// that the collider's y size is the segment's length. Their pictures take
// the course's colour but are not drawn: the camera's floor and ceiling
// lines show them (HopView).
GameObject buildLine(World& w, GameObject course) {
  GameObject line = w.create("Line", course);
  line.setPosition({-1.0f - kLineLength, 0.0f, 0.0f});
  for (auto [name, y] : {std::pair{"LineDown", kFloorY}, std::pair{"LineUp", kCeilingY}}) {
    GameObject piece = kit::sprite(w, line, name, makeSprite(name, Shape::Rect, {kLineThickness, kLineLength + 0.04f}),
                                    Color(1.0f), {0.0f, y, 0.0f}, 3);
    piece.setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    piece.getComponent<SpriteRenderer>()->setEnabled(false);
    box(piece, {kLineThickness, kLineLength});
  }
  return line;
}

// The floor and the ceiling as they are drawn, in the colour of the course's
// segments: one line each across the whole view, hanging from the camera, and
// its rect on the canvas (the canvas's first pictures, 128 reference pixels
// a world unit as the camera shows them).
void drawnLines(World& w, GameObject camera, GameObject canvas, GameObject line, HopView& view) {
  for (auto [name, y] : {std::pair{"FloorLine", kFloorY}, std::pair{"CeilingLine", kCeilingY}}) {
    GameObject hanging = kit::sprite(w, camera, name, makeSprite(name, Shape::Rect, {2.0f * kViewHalfWidth + 0.4f, kLineThickness}),
                                     Color(1.0f), {0.0f, y - kCameraY, 10.0f}, 3);
    constexpr float kPixelsPerUnit = 1280.0f / 10.0f;
    GameObject flat = kit::shape(w, canvas, name, Shape::Rect,
                                 kit::centred(kit::kCenter, {0, (y - kCameraY) * kPixelsPerUnit}, {760, kLineThickness * kPixelsPerUnit}),
                                 {Color(1.0f), 0.0f});
    view.lines.push_back({hanging, flat, line.findChild(y == kFloorY ? "LineDown" : "LineUp"), y});
  }
}

// A vertical line from the floor to the ceiling, closed in the middle of the view.
GameObject buildLineVertical(World& w, GameObject course) {
  GameObject line = w.create("LineVertical", course);
  line.setPosition({8.0f, kCameraY, 0.0f});
  const float upLength = kCeilingY - kCameraY + 0.1f;
  const float downLength = kCameraY - kFloorY + 0.1f;
  GameObject up = kit::sprite(w, line, "LineVerticalUp",
                               makeSprite("LineVerticalUp", Shape::RoundedRect, {kLineThickness, upLength}), Color(1.0f),
                               {0.0f, upLength * 0.5f, 0.0f}, 3);
  box(up, {kLineThickness, upLength});
  GameObject down = kit::sprite(w, line, "LineVerticalDown",
                                 makeSprite("LineVerticalDown", Shape::RoundedRect, {kLineThickness, downLength}),
                                 Color(1.0f), {0.0f, -downLength * 0.5f, 0.0f}, 3);
  box(down, {kLineThickness, downLength});
  line.addComponent<LineVertical>().velocity = 9.0f;
  return line;
}

// A hoop seen from the front: its back half behind the ball, its front half
// (solid at both rims) before it, and two trigger strips inside.
GameObject buildCircle(World& w, GameObject course) {
  constexpr glm::vec2 kSize{1.5f, 0.5f};
  GameObject circle = w.create("Circle", course);
  circle.setPosition({5.5f, 0.5f, 0.0f});
  Sprite back = makeRingArc(kCirclePartUp, 0.0f, 180.0f, 0.22f);
  back.size = kSize;
  kit::sprite(w, circle, kCirclePartUp, back, Color(1.0f), {}, 5);
  Sprite front = makeRingArc(kCirclePartDown, 180.0f, 360.0f, 0.22f);
  front.size = kSize;
  GameObject down = kit::sprite(w, circle, kCirclePartDown, front, Color(1.0f), {}, 15);
  box(down, {0.14f, 0.14f}, {-0.69f, 0.0f});
  box(down, {0.14f, 0.14f}, {0.69f, 0.0f});
  Sprite whole = makeSprite(kCircleForAnim, Shape::Ring, kSize);
  whole.thickness = 0.22f;
  kit::sprite(w, circle, kCircleForAnim, whole, Color(1.0f), {}, 15);
  box(w.create("AboveCircle", circle), {1.1f, 0.08f}, {0.0f, 0.1f}, true);
  box(w.create("UnderCircle", circle), {1.1f, 0.08f}, {0.0f, -0.1f}, true);
  circle.addComponent<Animator>().controller = circleMachine();
  circle.addComponent<Circle>();
  return circle;
}

GameObject buildAcorn(World& w, GameObject course) {
  GameObject acorn = kit::sprite(w, course, "Acorn", makeSprite("Acorn", Shape::Acorn, {0.5f, 0.5f}), kAcorn,
                                  {4.0f, 0.0f, 0.0f}, 6);
  auto& c = acorn.addComponent<CircleCollider2D>();
  c.setRadius(0.25f);
  c.setTrigger(true);
  return acorn;
}

GameObject buildHurtsEffect(World& w) {
  GameObject hurt = kit::sprite(w, {}, "HurtsEffect", makeSprite("HurtsEffect", Shape::Star, {0.9f, 0.9f}),
                                 rgba255(255, 82, 82), {-1.0f, 1.0f, -0.5f}, 20);
  hurt.getComponent<SpriteRenderer>()->setEnabled(false);
  hurt.addComponent<Animator>().controller = hurtMachine();
  return hurt;
}

// A row of background pieces under the camera; the first carries the box
// whose width is the row's spacing (a disabled collider: it only measures).
std::vector<GameObject> buildRow(World& w, GameObject camera, const char* rowName, int count, float width,
                                 const std::function<void(GameObject)>& draw, float y, float z) {
  GameObject row = w.create(rowName, camera);
  row.setLocalPosition({0.0f, 0.0f, 10.0f});
  std::vector<GameObject> pieces;
  for (int i = 0; i < count; ++i) {
    GameObject piece = w.create(std::string(rowName) + std::to_string(i), row);
    piece.setLocalPosition({-kViewHalfWidth + float(i) * width, y, z});
    draw(piece);
    pieces.push_back(piece);
  }
  box(pieces.front(), {width, 1.0f}).setEnabled(false);
  return pieces;
}

void cloud(World& w, GameObject piece) {
  const Sprite puff = makeSprite("Cloud", Shape::Circle, {1.0f, 0.6f});
  kit::sprite(w, piece, "Puff", puff, kCloud, {0.0f, 0.0f, 0.0f}, -20);
  Sprite big = puff;
  big.size = {0.8f, 0.7f};
  kit::sprite(w, piece, "Puff", big, kCloud, {0.3f, 0.15f, 0.0f}, -20);
  kit::sprite(w, piece, "Puff", puff, kCloud, {0.6f, -0.02f, 0.0f}, -20);
}

// The triangle icon points along x: a quarter turn stands it up as a peak.
void mountain(World& w, GameObject piece) {
  GameObject far = kit::sprite(w, piece, "Peak", makeSprite("Mountain", Shape::Triangle, {2.4f, 3.2f}), kMountainFar,
                                {0.0f, 0.0f, 0.0f}, -16);
  far.setLocalEulerAngles({0.0f, 0.0f, 90.0f});
  GameObject near = kit::sprite(w, piece, "Peak", makeSprite("Mountain", Shape::Triangle, {1.7f, 2.4f}), kMountain,
                                 {1.3f, -0.35f, 0.0f}, -15);
  near.setLocalEulerAngles({0.0f, 0.0f, 90.0f});
}

// ---- user interface ---------------------------------------------------------

using kit::at;
using kit::kCenter;
using kit::kTop;
using kit::kTopLeft;
using kit::kTopRight;

// The HUD's pills lie on the bare sky above the ceiling line: opaque in the
// colour a dark glass shows there.
const Color kPanel = kit::over(rgba255(51, 57, 77, 215), kSky);
const Color kButton = rgba255(255, 255, 255, 235);
constexpr Color kWhite{1.0f};

// Texts over the sky and the panels: white with a shadow unless told otherwise.
constexpr kit::TextStyle lit(float size, Color color = kWhite) { return {size, color, true}; }
// A caption on a light or gold button.
constexpr kit::TextStyle ink(float size) { return {size, kInk}; }

// The hop game's buttons keep their size under the pointer: no shared press effect.
GameObject button(World& w, GameObject parent, std::string_view name, const kit::Place& place, Shape shape, Color color,
                  kit::Action action = {}) {
  return kit::button(w, parent, name, place, shape, {color}, action, kit::Feedback::None);
}

// The cards are solid over a dimmed game: nothing of the course shows through them.
const Color kCard = rgba255(51, 57, 77);
const Color kDim = rgba255(20, 26, 40, 150);

// The score stays readable when a card dims the game: it is drawn over the
// dim, white with a shadow then, ink on the pale sky in play.
class ScoreOverCards : public Component {
  BG_COMPONENT(ScoreOverCards)
 public:
  std::vector<GameObject> cards;  // panels that dim the game while they show
  void lateUpdate() override {
    Text* text = gameObject().getComponent<Text>();
    if (!text) return;
    bool dimmed = false;
    for (GameObject c : cards) dimmed = dimmed || (c && c.activeSelf());
    text->color = dimmed ? kWhite : kInk;
    text->shadow = dimmed;
  }
};

// The HUD's row, above the ceiling line (its centres 52 px below the top).
constexpr float kHudY = -52;

// A character drawn as in play, centred on `parent`: its shape in its colour
// on the dark rim, the eye character with its eye.
void characterPicture(World& w, GameObject parent, std::string_view name, const CharacterLook& c, float size) {
  GameObject picture = kit::rect(w, parent, name, kit::centred(kCenter, {}, glm::vec2(size)));
  kit::icon(w, picture, "Rim", c.shape, glm::vec2(size), kRim);
  kit::icon(w, picture, "Body", c.shape, glm::vec2(size * 0.82f), c.color);
  if (c.shape == Shape::Circle) {
    GameObject eye = kit::icon(w, picture, "Eye", Shape::Circle, glm::vec2(size * 0.44f), kWhite, {size * 0.1f, size * 0.08f});
    kit::icon(w, eye, "EyeIn", Shape::Circle, glm::vec2(size * 0.2f), kInk, {size * 0.08f, 0});
  }
}

void buildPlayPanel(World& w, GameObject canvas, GameObject keeper, MenuManager& menu) {
  GameObject panel = kit::fill(w, canvas, "PanelGamePLay");
  menu.panelGamePlay = panel;
  menu.backButton = button(w, panel, "BackButton", kit::centred(kTopLeft, {60, kHudY}, {76, 76}), Shape::Circle,
                           kPanel, {keeper, "BackMain"});
  kit::icon(w, menu.backButton, "Icon", Shape::Back, {44, 44}, kWhite);
  // The best score in the middle of the row, on its own dark pill (the new-record badge takes its place).
  menu.bestScoreGame = kit::text(w, panel, "bestScoreGame", std::string(kit::say(w, texts::kBestScoreLabel)) + "0",
                                 kit::centred(kTop, {0, kHudY}, {260, 60}), lit(32))
                           .gameObject();
  kit::paint(menu.bestScoreGame, Shape::RoundedRect, {kPanel, 1.0f});
  GameObject acorns = kit::shape(w, panel, "AcornBar", Shape::RoundedRect,
                                 kit::centred(kTopRight, {-92, kHudY}, {150, 64}), {kPanel, 1.0f});
  kit::icon(w, acorns, "AcornIcon", Shape::Acorn, {44, 44}, kAcorn, {-42, 0});
  menu.acornQty = kit::text(w, acorns, "acornQty", "0", at(kCenter, {22, 0}, {84, 60}), lit(34)).gameObject();
  // Dark on the pale sky and mountains: white would melt into them.
  menu.tapToJump =
      kit::text(w, panel, "tapToJump", kit::say(w, texts::kTapToJump), at(kit::kBottom, {0, 330}, {600, 80}), ink(48)).gameObject();
}

// Returns the button that plays again.
GameObject buildEndPanel(World& w, GameObject canvas, GameObject keeper, GameObject camera, MenuManager& menu) {
  GameObject panel = kit::fill(w, canvas, "PanelEnd");
  kit::paint(panel, Shape::Rect, {kDim, 0.0f, true});
  menu.panelEnd = panel;
  // The card's picture is its first child, so that it can fit the rows that show.
  GameObject card = kit::rect(w, panel, "Card", at(kCenter, {0, -20}, {560, 640}));
  GameObject back = kit::shape(w, card, "Back", Shape::RoundedRect, at(kCenter, {}, {560, 640}), {kCard, 0.12f, true});
  kit::text(w, card, "Title", kit::say(w, texts::kGameOver), at(kTop, {0, -60}, {500, 70}), lit(52));
  Text& best = kit::text(w, card, "bestScoreEnd", kit::say(w, texts::kBestScoreLabel), at(kTop, {0, -135}, {500, 60}), lit(40));
  best.gameObject().addComponent<Animator>().controller = newBestMachine();
  menu.bestScoreEnd = best.gameObject();
  // The acorns in the middle: the icon, then the count from its right, then what this game added.
  kit::icon(w, card, "AcornIcon", Shape::Acorn, {44, 44}, kAcorn, {-72, 105});
  menu.acornQtyEnd = kit::text(w, card, "acornQtyEnd", "0/100", at(kCenter, {46, 105}, {180, 56}),
                               {38, kWhite, true, TextAnchor::MiddleLeft})
                         .gameObject();
  menu.addedAcorns =
      kit::text(w, card, "addedAcorns", "+0", at(kCenter, {196, 105}, {110, 56}), {36, kGold, true, TextAnchor::MiddleLeft})
          .gameObject();

  GameObject restart = button(w, card, "OnReStartPlay", at(kCenter, {0, 0}, {150, 150}), Shape::Circle,
                              rgba255(67, 181, 129), {keeper, "OnReStartPlay"});
  kit::icon(w, restart, "Icon", Shape::Triangle, {70, 70}, kWhite, {6, 0});
  GameObject home = button(w, card, "BackMain", at(kCenter, {-170, 0}, {100, 100}), Shape::Circle, kButton,
                           {keeper, "BackMain"});
  kit::icon(w, home, "Icon", Shape::Home, {56, 56}, kInk);
  GameObject sound = button(w, card, "BtnSound", at(kCenter, {170, 0}, {100, 100}), Shape::Circle, kButton,
                            {keeper, "BtnSound"});
  menu.imgSound = kit::icon(w, sound, "Icon", Shape::Speaker, {56, 56}, kInk).getComponent<Image>();
  menu.iconSoundOn = makeSprite("iconSoundOn", Shape::Speaker);
  menu.iconSoundOff = makeSprite("iconSoundOff", Shape::SpeakerOff);

  GameObject choose = button(w, card, "BtnCharacterChoose", at(kCenter, {-130, -140}, {220, 80}), Shape::RoundedRect,
                             kButton, {keeper, "BtnCharacterChoose"});
  kit::caption(w, choose, kit::say(w, texts::kCharacters), ink(36), {200, 60});
  menu.ShopVideoBtn1 = button(w, card, "ShopVideoBtn1", at(kCenter, {130, -140}, {220, 80}), Shape::RoundedRect, kGold,
                              {camera, "CallVideo", Arg{11}});
  kit::caption(w, menu.ShopVideoBtn1, kit::say(w, texts::kVideoUnlock), ink(32), {210, 60});
  // Bound by the menu in code.
  menu.VideoBtn = button(w, card, "VideoBtn", at(kCenter, {-130, -240}, {220, 80}), Shape::RoundedRect, kButton);
  kit::caption(w, menu.VideoBtn, kit::say(w, texts::kVideoAcorns), ink(30), {210, 60});
  menu.CommentBtn = button(w, card, "CommentBtn", at(kCenter, {130, -240}, {220, 80}), Shape::RoundedRect, kButton);
  kit::caption(w, menu.CommentBtn, kit::say(w, texts::kRateAcorns), ink(30), {210, 60});
  // The host may hide the video and rating buttons: the rest stay centred, and
  // the card ends 40 below the lowest row that shows.
  auto& rows = card.addComponent<RowLayout>();
  rows.gap = 40;
  rows.rows = {{{choose, menu.ShopVideoBtn1}, -140}, {{menu.VideoBtn, menu.CommentBtn}, -240}};
  rows.backdrop = back;
  rows.margin = 40;

  // The new character, offered under the card.
  // Wide enough for "New character!" on one line beside the picture.
  menu.btnNewCharacter = button(w, panel, "btnNewCharacter", at(kCenter, {0, -440}, {380, 110}), Shape::RoundedRect,
                                kGold, {keeper, "BtnNewCharacterSelect"});
  kit::image(w, menu.btnNewCharacter, "ImgNewCharacter", at(kCenter, {-130, 0}, {80, 80}),
             makeSprite(kCharacters[1].name, kCharacters[1].shape), {kWhite});
  kit::text(w, menu.btnNewCharacter, "Label", kit::say(w, texts::kNewCharacter), at(kCenter, {45, 0}, {270, 60}), ink(36));
  menu.btnNewCharacter.setActive(false);
  return restart;
}

void buildCharacterPanel(World& w, GameObject canvas, GameObject keeper, GameObject camera, MenuManager& menu) {
  GameObject panel = kit::fill(w, canvas, "panelCharacters");
  kit::paint(panel, Shape::Rect, {kDim, 0.0f, true});
  menu.panelCharacters = panel;
  kit::shape(w, panel, "Card", Shape::RoundedRect, at(kCenter, {0, -60}, {600, 760}), {kCard, 0.12f, true});
  kit::text(w, panel, "Title", kit::say(w, texts::kChooseCharacter), at(kCenter, {0, 250}, {380, 70}), lit(40));
  auto* characters = keeper.getComponent<CharactersCtrl>();
  for (std::size_t i = 0; i < kCharacters.size(); ++i) {
    const glm::vec2 offset{i % 2 == 0 ? -130.0f : 130.0f, i < 2 ? 80.0f : -160.0f};
    const std::string name = "Char" + std::to_string(i);
    // Locked: a grey tile under its cover, the character dimmed with a padlock and its price.
    // Earned: the menu uncovers it and makes the face the character's white silhouette; the
    // picture in colour lies on it, and a gold ring marks the one in play.
    GameObject slot = kit::image(w, panel, name, at(kCenter, offset, {180, 180}),
                                 makeSprite("BtnLocked", Shape::RoundedRect), {rgba255(96, 104, 128), 0.2f, true});
    slot.addComponent<Button>().bind(keeper, "BtnInCharacterPanel", Arg{name});
    GameObject cover = kit::fill(w, slot, "Lock");  // first child: the menu hides it once earned
    characterPicture(w, cover, "Silhouette", kCharacters[i], 112);
    kit::shape(w, cover, "Shade", Shape::RoundedRect, at(kCenter, {}, {180, 180}), {rgba255(40, 44, 60, 170), 0.2f});
    kit::icon(w, cover, "Padlock", Shape::Lock, {56, 56}, kWhite, {0, 18});
    kit::icon(w, cover, "PriceIcon", Shape::Acorn, {30, 30}, kAcorn, {-30, -52});
    kit::text(w, cover, "Price", std::to_string(menu.priceForOneCharacter), at(kCenter, {16, -52}, {80, 40}), lit(30));
    GameObject look = kit::fill(w, slot, "Look");
    characterPicture(w, look, "Picture", kCharacters[i], 140);
    GameObject ring = kit::shape(w, slot, "Selected", Shape::Ring, at(kCenter, {}, {204, 204}), {kGold});
    ring.getComponent<Image>()->sprite.thickness = 0.06f;
    auto& view = slot.addComponent<CharacterSlotLook>();
    view.character = kCharacters[i].name;
    view.cover = cover;
    view.look = look;
    view.selected = ring;
    view.characters = characters;
    look.setActive(false);
    ring.setActive(false);
    menu.characterSprites.push_back(makeSprite(kCharacters[i].name, kCharacters[i].shape));
  }
  GameObject close = button(w, panel, "BtnClose", at(kCenter, {230, 270}, {80, 80}), Shape::Circle, kButton,
                            {keeper, "BtnClose"});
  kit::icon(w, close, "Icon", Shape::Cross, {40, 40}, kInk);
  // Both video buttons unlock a character: one wide button says so under the
  // slots; the other is a round video mark in the corner across from the
  // close button, so the panel never offers the same words twice.
  menu.ShopVideoBtn = button(w, panel, "ShopVideoBtn", at(kCenter, {0, -350}, {400, 90}), Shape::RoundedRect, kGold,
                             {camera, "CallVideo", Arg{11}});
  kit::icon(w, menu.ShopVideoBtn, "Icon", Shape::Triangle, {34, 34}, kInk, {-130, 0});
  kit::text(w, menu.ShopVideoBtn, "Label", kit::say(w, texts::kVideoUnlock), at(kCenter, {25, 0}, {290, 60}), ink(34));
  menu.ShopVideoBtn2 = button(w, panel, "ShopVideoBtn2", at(kCenter, {-230, 270}, {80, 80}), Shape::Circle, kGold,
                              {camera, "CallVideo", Arg{11}});
  kit::icon(w, menu.ShopVideoBtn2, "Icon", Shape::Triangle, {36, 36}, kInk, {4, 0});
}

}  // namespace

void buildGame3(World& w) {
  // The course first: its templates wake before the level loop uses them.
  GameObject course = w.create("Course");
  GameObject line = buildLine(w, course);
  GameObject lineVertical = buildLineVertical(w, course);
  GameObject circle = buildCircle(w, course);
  GameObject acorn = buildAcorn(w, course);
  GameObject loopTrigger = w.create("LoopColliderItems", course);
  box(loopTrigger, {0.2f, 20.0f}, {}, true);
  GameObject hurt = buildHurtsEffect(w);

  GameObject camera = w.create(names::kMainCamera);
  camera.setTag(names::kMainCameraTag);
  camera.setPosition({0.0f, kCameraY, -10.0f});
  camera.addComponent<Service>();
  auto& view = camera.addComponent<Camera>();
  view.orthographic = true;
  view.orthographicSize = 5.0f;
  view.backgroundColor = kSky;
  auto& follow = camera.addComponent<MoveCamera>();
  follow.shakeIntensityValue = 0.25f;
  follow.shakeDecayValue = 0.01f;
  camera.addComponent<AudioSource>();
  GameObject edge = w.create("CameraEdge", camera);
  edge.setLocalPosition({0.0f, 0.0f, 10.0f});
  box(edge, {0.2f, 14.0f}, {-kViewHalfWidth - 0.3f, 0.0f}, true);
  box(edge, {8.0f, 0.2f}, {0.0f, 5.4f}, true);
  // Six pieces a row: enough to cover the view between the rows' checks (every 8 and 13 s).
  std::vector<GameObject> clouds = buildRow(w, camera, "Clouds", 6, 2.2f, [&](GameObject p) { cloud(w, p); }, 2.9f, 0.5f);
  std::vector<GameObject> mountains =
      buildRow(w, camera, "Mountains", 6, 2.6f, [&](GameObject p) { mountain(w, p); }, -2.6f, 0.4f);

  auto& drawn = camera.addComponent<HopView>();
  drawn.viewHalfWidth = kViewHalfWidth;
  drawn.culled = {course, camera.findChild("Clouds"), camera.findChild("Mountains")};
  drawn.replaced = {"LineDown", "LineUp"};

  GameObject keeper = w.create(names::kHopKeeper);
  auto& game = keeper.addComponent<GameManager>();
  game.mainCamera = camera;
  game.hurtsEffect = hurt;
  game.generalColor = palette()[0];
  GameObject characters = w.create("Characters");
  auto& chars = keeper.addComponent<CharactersCtrl>();
  for (const CharacterLook& c : kCharacters) chars.charactersNames.push_back(c.name);
  chars.charactersContainer = characters;
  auto& looper = keeper.addComponent<Looper>();
  looper.lineSample = line;
  looper.lineVerticalSample = lineVertical;
  looper.circleSample = circle;
  looper.acornSample = acorn;
  looper.loopColliderItems = loopTrigger;
  keeper.addComponent<ColorCtrl>().colors = palette();
  auto& menu = keeper.addComponent<MenuManager>();
  auto& parallax = keeper.addComponent<Parallax>();
  parallax.clouds = clouds;
  parallax.mountains = mountains;
  parallax.speedClouds = 0.25f;
  parallax.speedMountains = 0.35f;
  auto& audio = keeper.addComponent<AudioManager>();
  audio.soundHop = hop_sounds::hop();
  audio.soundGameOver = hop_sounds::gameOver();
  audio.soundAcornPickup = hop_sounds::acorn();
  audio.soundInCircle = hop_sounds::inCircle();
  audio.soundBounce = hop_sounds::bounce();
  audio.soundNewRecord = hop_sounds::newRecord();
  keeper.addComponent<EventManager>();
  auto& bot = keeper.addComponent<HopBot>();

  GameObject canvas = w.create(names::kCanvas);
  canvas.addComponent<Canvas>();
  drawnLines(w, camera, canvas, line, drawn);
  buildPlayPanel(w, canvas, keeper, menu);
  bot.restartButton = buildEndPanel(w, canvas, keeper, camera, menu);
  buildCharacterPanel(w, canvas, keeper, camera, menu);
  // After the panels, so the score and the record badge show over their dim (both lie above the cards).
  menu.score = kit::text(w, canvas, "score", "0", at(kTop, {0, -190}, {400, 140}), {120, kInk}).gameObject();
  menu.score.addComponent<ScoreOverCards>().cards = {menu.panelEnd, menu.panelCharacters};
  // The record badge takes the best score's place in the HUD's row, above the ceiling line.
  menu.imgBestScore =
      kit::shape(w, canvas, "imgBestScore", Shape::RoundedRect, kit::centred(kTop, {0, kHudY}, {220, 60}), {kGold, 1.0f});
  kit::caption(w, menu.imgBestScore, kit::say(w, texts::kNewRecord), ink(36), {210, 52});
}

}  // namespace bg
