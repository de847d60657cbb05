// "Main": the tower game. Everything the scene holds is built here, in one place.
//
//   Main Camera                  Service, Camera, Camera_Behavior (follows the ball down)
//     Background                 Background_Color_Change on a sprite never drawn: the camera clears to its colour
//   Directional Light
//   Pole                         the tower's core, drawn only: a piece in each layer of the view
//   Look                         the sky's colour to the camera, the pole's tint to the ball's colour band
//   Tower                        Cheese_Spawner: the discs are its only children
//   Player                       the ball: Player_Controller, Paint_Management, trail, sounds
//     Face                       the character picture (the shop changes it)
//     PaintBurst, PaintBurst1    paint particles on safe and deadly parts
//   PerfectSounds                Perfect_Sounds_Manager with the rising combo notes
//   AdManager                    the ad placeholder counting game overs
//   TowerBot                     plays with --bot, through the player's input
//   Game Controller _ Canvas     Canvas, Game_Controller
//     [MENU]    Title, BestScoreText, MenuScoreText, coins, SetGame, SetShop,
//               backbtn, VideoBtn, CommentBtn, RateGame, OpenFacebookLink
//     [GAME]    ScoreText, coins, SetPause
//     [PAUSE]   PauseBestText, SetGameFromPause, SetMenuFromPause, CloseBtn, BackMainBtn
//     [GAMEOVER] Card (GameoverText, BestScoreText1, GameoverCoinsText, NewBestMark), B_Replay
//     [SHOP]    never shown (the shop screen is shopPrefab)
//     shopPrefab  CoinsShop, Slots, Characters (Shop_Manager), ShopVideoBtn, SetMenuFromShop
//     fadeImage   the shop's fade, clear at start
//
// Buttons are named after the operation they call. Positions are reference
// pixels (720 x 1280) from the anchors given.
#include <algorithm>
#include <cmath>
#include <string>

#include "content/tower/disc_templates.h"
#include "content/tower/tower_art.h"
#include "content/tower/tower_content.h"
#include "content/screen_kit.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/physics/physics3d.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "shell/ad_manager.h"
#include "shell/button_effect.h"
#include "shell/names.h"
#include "shell/service.h"
#include "tower/background_color_change.h"
#include "tower/camera_behavior.h"
#include "tower/character_shop.h"
#include "tower/cheese_spawner.h"
#include "tower/game_controller.h"
#include "tower/paint_management.h"
#include "tower/perfect_sounds_manager.h"
#include "tower/player_controller.h"
#include "tower/shop_manager.h"
#include "tower/tower_bot.h"

namespace bg {

namespace {

namespace art = tower_art;
using kit::at;
using kit::centred;
using kit::kBottom;
using kit::kBottomLeft;
using kit::kBottomRight;
using kit::kCenter;
using kit::kTop;
using kit::kTopLeft;
using kit::kTopRight;

// The tower.
constexpr float kFirstDiscY = -0.6f;
constexpr float kDiscSpacing = 2.2f;
constexpr int kDiscsKept = 10;
constexpr int kEnemiesFromScore = 60;
constexpr float kDegreesPerPixel = 0.35f;
constexpr float kKeyDegreesPerSecond = 180.0f;
// The ball and the camera.
constexpr glm::vec3 kBallStart{0.0f, 1.2f, -art::kBallDistance};
constexpr float kBounceSpeed = 5.6f;
constexpr glm::vec3 kCameraStart{0.0f, 3.4f, -9.0f};
constexpr float kCameraPitch = 22.0f;
// The pole: its top where the tower begins, seen over the top disc in the
// menu; once the camera has gone down, a stretch of it follows the camera from
// just above the view to well below it, one piece in each layer it crosses
// (see TowerLook). 16 long crosses at most 17 layers.
constexpr float kPoleTop = 2.0f;
constexpr float kPoleAboveEye = 2.0f;
constexpr float kPoleLength = 16.0f;
constexpr int kPolePieces = 18;
// The shop: pictures, colours and prices of the six characters.
constexpr int kPrices[] = {0, 20, 40, 60, 100, 150};

struct Refs {
  GameObject camera, ball, tower, controllerObject;
};

Ref<AudioSource> sound(GameObject o, AudioClipPtr clip, float volume = 1.0f) {
  auto& s = o.addComponent<AudioSource>();
  s.clip = std::move(clip);
  s.volume = volume;
  return Ref<AudioSource>(s);
}

Ref<ParticleSystem> paintBurst(World& w, GameObject ball, const char* name) {
  GameObject o = w.create(name, ball);
  o.setLocalPosition({0.0f, -art::kBallRadius, 0.0f});
  o.setLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // upwards
  auto& p = o.addComponent<ParticleSystem>();
  p.bursts = {{0.0f, 14}};
  p.duration = 0.3f;
  p.coneAngle = 70.0f;
  p.startSpeed = 2.6f;
  p.startSize = 0.12f;
  p.startLifetime = 0.45f;
  p.gravityModifier = 0.6f;
  p.endSizeFactor = 0.2f;
  return Ref<ParticleSystem>(p);
}

// The look that follows the play: the sky is the camera's clear colour, one
// flat fill that costs nothing on software GL, in the colour the background's
// own blend (Background_Color_Change on its never drawn sprite) has reached;
// the pole eases to the pale tint of the colour band the ball is in, and
// stays in the view as the camera goes down. A pole as long as any game
// would reach out behind the eye, and a window that draws again only what
// changed counts such a mesh as covering the whole screen, so the whole
// picture would be drawn again whenever a piece of it changed.
//
// The pole is drawn as pieces, each exactly one layer of the camera's
// painter's order high (a disc's slab, the open space over it), where one
// long mesh cut into its layers by clip planes was drawn whole once per
// layer, each time over every part of the window its whole box met.
class TowerLook : public Component {
  BG_COMPONENT(TowerLook)
 public:
  Ref<SpriteRenderer> background;
  Ref<Camera> camera;
  std::vector<Ref<MeshRenderer>> pole;  // the pieces, sharing one material
  MeshPtr piece, topPiece;              // a unit high side of the pole; the same with its top
  GameObject ball;

  void start() override { lateUpdate(); }
  // After the frame's routines, where the background's blend moves its colour.
  // Both colours change only by what a screen shows (a step of 1/255): a
  // window that draws again only what changed then leaves the picture alone
  // once a blend has come as near as a pixel can tell, where the blends
  // themselves creep on for seconds in steps no pixel shows.
  void lateUpdate() override {
    Camera* c = camera.get();
    if (SpriteRenderer* sky = background.get())
      if (c) c->backgroundColor = glm::vec4(glm::round(glm::vec3(sky->color) * 255.0f) / 255.0f, 1.0f);
    if (pole.empty() || !pole[0].get() || !ball || !c) return;
    if (engine().screen().pictureDrawn()) placePieces(*c);  // only the picture shows them
    const int depth = int(std::floor((kFirstDiscY - ball.position().y) / kDiscSpacing)) + 1;
    const Color target = art::themeAt(depth).pole;
    Material& m = *pole[0]->material;
    if (m.color() == target) return;
    const Color gap = target - m.color();
    const float blend = std::min(1.0f, engine().time().deltaTime() * 4.0f);
    const float left = std::max({std::abs(gap.x), std::abs(gap.y), std::abs(gap.z), std::abs(gap.w)});
    m.setColor(left * 255.0f < 0.5f ? target : m.color() + gap * blend);
  }

 private:
  // From 2 above the eye (or the tower's top) down kPoleLength, a piece in
  // each layer; the top piece has its cap, the pieces left over are off.
  void placePieces(const Camera& c) {
    const float top = std::min(kPoleTop, c.gameObject().position().y + kPoleAboveEye), bottom = top - kPoleLength;
    int layer = c.paintLayerAt(bottom);
    for (Ref<MeshRenderer>& ref : pole) {
      MeshRenderer* r = ref.get();
      if (!r) continue;
      auto [from, to] = c.paintLayerSpan(layer++);
      from = std::max(from, bottom);
      to = std::min(to, top);
      r->setEnabled(from < to);
      if (from >= to) continue;
      r->mesh = to >= top ? topPiece : piece;
      r->gameObject().setPosition({0.0f, (from + to) * 0.5f, 0.0f});
      r->gameObject().setLocalScale({1.0f, to - from, 1.0f});
    }
  }
};

void buildWorld(World& w, Refs& r) {
  r.camera = w.create(names::kMainCamera);
  r.camera.setTag(names::kMainCameraTag);
  r.camera.setPosition(kCameraStart);
  r.camera.setEulerAngles({kCameraPitch, 0.0f, 0.0f});
  r.camera.addComponent<Service>();
  auto& cam = r.camera.addComponent<Camera>();
  cam.fieldOfView = 55.0f;
  cam.backgroundColor = art::backgroundColors()[0];
  // The camera looks down on everything it shows, so each disc hides what
  // lies below it: the picture is painted from the bottom up without a depth
  // buffer (see docs/rendering.md), in two layers per disc: the disc itself,
  // then the open space above it up to the next disc (the ball, its paint,
  // the diamonds, broken parts, the pole's piece, far to near). Both bounds
  // lie a hair under the disc's faces, so the paint and the bursts on its
  // top count as above it.
  cam.depthFree = true;
  cam.paintPeriod = kDiscSpacing;
  cam.paintBounds = {kFirstDiscY - art::kBottom - 0.001f, kFirstDiscY - art::kTop - 0.001f};

  GameObject background = w.create("Background", r.camera);
  background.setLocalPosition({0.0f, 0.0f, 80.0f});
  auto& sky = background.addComponent<SpriteRenderer>();
  sky.sprite = makeSprite("Background", Shape::Rect, {120.0f, 200.0f});
  sky.color = art::backgroundColors()[0];
  sky.sortingOrder = -100;
  sky.setEnabled(false);  // the camera's clear shows its colour
  auto& change = background.addComponent<Background_Color_Change>();
  change.backgroundColors = art::backgroundColors();
  change.changeAfter = 8.0f;

  // High and a little to the left of the camera: the discs' tops lit full,
  // their rims in a clear shade, the far side of each part darker still.
  GameObject sun = w.create("Directional Light");
  sun.setEulerAngles({58.0f, -25.0f, 0.0f});
  auto& light = sun.addComponent<DirectionalLight>();
  light.ambient = {0.45f, 0.45f, 0.5f, 1.0f};

  // Few sides, shaded at their corners: a software rasteriser pays for each
  // thin facet, and the pale matte pole looks the same with 16 as with 48
  // (a corner stands on each side of its outline, which strays a pixel at
  // most where it meets a disc). TowerLook places the pieces each frame.
  GameObject pole = w.create("Pole");
  MaterialPtr core = makeMaterial(art::themeAt(0).pole);
  core->glossiness = 0.15f;
  core->shadeAtCorners = true;
  std::vector<Ref<MeshRenderer>> pieces;
  for (int i = 0; i < kPolePieces; ++i) {
    auto& piece = w.create("Piece" + std::to_string(i), pole).addComponent<MeshRenderer>();
    piece.material = core;
    pieces.emplace_back(piece);
  }

  r.tower = w.create("Tower");
  auto& spawner = r.tower.addComponent<Cheese_Spawner>();
  spawner.cheesePrefabs = disc_templates::ordinary();
  spawner.cheeseEnemiesPrefabs = disc_templates::enemies();
  spawner.initialYSpawn = kFirstDiscY;
  spawner.distanceBetweenCheeses = kDiscSpacing;
  spawner.initialCheeses = kDiscsKept;
  spawner.startSpawningEnemiesAt = kEnemiesFromScore;
  spawner.angleModifier = kDegreesPerPixel;
  spawner.keyTurnSpeed = kKeyDegreesPerSecond;

  r.ball = w.create("Player");
  r.ball.setTag("Player");
  r.ball.setPosition(kBallStart);
  auto& look = r.ball.addComponent<MeshRenderer>();
  look.mesh = makeSphere(art::kBallRadius);
  look.material = makeMaterial(art::kBall);
  look.material->glossiness = 0.7f;
  auto& body = r.ball.addComponent<Rigidbody>();
  body.setConstraints(kFreezePositionX | kFreezePositionZ | kFreezeRotation);
  body.setSleepingAllowed(false);
  r.ball.addComponent<SphereCollider>().setRadius(art::kBallRadius);
  auto& player = r.ball.addComponent<Player_Controller>();
  player.thisRigidbody = body;
  player.bounceForce = kBounceSpeed;
  player.bounceSound = sound(r.ball, sounds::bounce(), 0.7f);
  player.cheesePerfectExplodeSound = sound(r.ball, sounds::pop());
  player.diamondSound = sound(r.ball, sounds::coin());
  auto& trail = r.ball.addComponent<TrailRenderer>();
  trail.time = 0.35f;
  trail.startWidth = 0.4f;
  trail.endWidth = 0.05f;
  auto& paint = r.ball.addComponent<Paint_Management>();
  paint.paintSplashPrefab = disc_templates::kPaintSplash;
  paint.paintSplashScale = 1.0f;
  paint.paintParticleSystem = paintBurst(w, r.ball, "PaintBurst");
  paint.paintParticleSystem1 = paintBurst(w, r.ball, "PaintBurst1");
  paint.trailRenderer = trail;
  GameObject face = w.create("Face", r.ball);
  face.setLocalPosition({0.0f, 0.04f, -art::kBallRadius - 0.01f});
  face.setLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
  auto& picture = face.addComponent<SpriteRenderer>();
  picture.sprite = art::characterSprites()[0];
  picture.sprite.size = {0.22f, 0.22f};
  picture.sortingOrder = 2;

  spawner.player = r.ball;
  auto& tint = w.create("Look").addComponent<TowerLook>();
  tint.background = sky;
  tint.camera = cam;
  tint.pole = pieces;
  tint.piece = art::makePoleSide(16, false);
  tint.topPiece = art::makePoleSide(16, true);
  tint.ball = r.ball;

  auto& follow = r.camera.addComponent<Camera_Behavior>();
  follow.player = r.ball;
  follow.yOffset = kBallStart.y;

  GameObject notes = w.create("PerfectSounds");
  auto& combo = notes.addComponent<Perfect_Sounds_Manager>();
  for (const AudioClipPtr& clip : art::comboNotes(8)) combo.perfectSounds.push_back(sound(notes, clip, 0.8f));

  auto& ads = w.create("AdManager").addComponent<AdManager>();
  ads.BannerId = "tower_banner";
  ads.InterstitialId = "tower_interstitial";
  ads.showInterstitialEveryXGameover = 1;
}

// The tower's screens: rounded boxes that take the pointer, white captions
// sized to their buttons.
constexpr float kRound = 0.45f;
constexpr Color kWhite{1.0f};
constexpr Color kShade = rgba255(51, 57, 77, 235);  // the round buttons and the coin box over the game, solid
constexpr Color kQuiet = rgba255(120, 126, 150);    // the cards' lesser buttons
// Texts never sit on the bare pole, which is as light as they are: they stand on solid badges.
constexpr Color kBadge = rgba255(51, 57, 77, 235);
constexpr Color kCard = rgba255(255, 255, 255);     // the cards are solid: nothing of the game shows through
constexpr Color kDim = rgba255(34, 30, 56, 140);    // the game behind a card, darker but still in colour

kit::Fill box(Color color) { return {color, kRound, true}; }

GameObject button(World& w, GameObject parent, std::string_view name, const kit::Place& place, Color color,
                  kit::Action action, std::string_view caption = {}) {
  GameObject b = kit::button(w, parent, name, place, Shape::RoundedRect, box(color), action);
  if (!caption.empty()) kit::caption(w, b, caption, {place.size.y * 0.42f, kWhite, true});
  return b;
}

// A diamond and a count beside it: the count starts just right of the icon
// whatever its width, so the pair stays together.
Ref<Text> diamondCount(World& w, GameObject holder, const char* name, glm::vec2 centre, float size, Color ink) {
  kit::icon(w, holder, "CoinIcon", Shape::Diamond, {size, size}, art::kDiamond, centre - glm::vec2{size * 0.9f, 0.0f});
  return kit::text(w, holder, name, "0", at(kCenter, centre + glm::vec2{55.0f - size * 0.1f, 0.0f}, {110, size * 1.5f}),
                   {size, ink, false, TextAnchor::MiddleLeft});
}

// Coins: an icon and a count.
Ref<Text> coins(World& w, GameObject parent, const char* name) {
  GameObject holder = kit::shape(w, parent, "Coins", Shape::RoundedRect, at(kTopRight, {-110, -60}, {180, 64}),
                                 {kShade, kRound});
  return diamondCount(w, holder, name, {6, 0}, 36, kWhite);
}

void buildMenu(World& w, GameObject canvas, Game_Controller& gc) {
  GameObject c = gc.gameObject();
  auto& menu = kit::panel(w, canvas, "[MENU]");
  GameObject m = menu.gameObject();
  gc.MENU = menu;
  kit::text(w, m, "Title", kit::say(w, texts::kTowerTitle), at(kTop, {0, -150}, {600, 130}), {110, art::kInk, true});
  kit::text(w, m, "Hint", kit::say(w, texts::kDragHint), at(kTop, {0, -275}, {600, 50}), {32, art::kInk});
  kit::shape(w, m, "BestBadge", Shape::RoundedRect, at(kTop, {0, -335}, {280, 150}), {kCard, 0.3f});
  kit::text(w, m, "BestLabel", kit::say(w, texts::kBest), at(kTop, {0, -343}, {260, 36}), {28, art::kInk});
  gc.BestScoreText = kit::text(w, m, "BestScoreText", "0", at(kTop, {0, -377}, {260, 60}), {50, art::kInk});
  gc.MenuScoreText = kit::text(w, m, "MenuScoreText", "", at(kTop, {0, -437}, {260, 40}), {28, art::kInk});
  gc.CoinsMenuText = coins(w, m, "CoinsMenuText");

  // The play circle sits below the disc the ball bounces on, the characters button under it.
  GameObject play = kit::button(w, m, "SetGame", centred(kBottom, {0, 300}, {210, 210}), Shape::Circle,
                                box(art::kAccent), {c, "SetGame"});
  play.setTag(std::string(ButtonEffect::kSlowTag));
  kit::icon(w, play, "PlayIcon", Shape::Triangle, {92, 92}, kWhite, {9, 0});
  button(w, m, "SetShop", at(kBottom, {0, 60}, {300, 90}), art::kGood, {c, "SetShop"}, kit::say(w, texts::kCharacters));
  gc.backbtn = button(w, m, "backbtn", at(kTopLeft, {70, -60}, {90, 90}), kShade, {c, "BackMainBtn"});
  kit::icon(w, gc.backbtn, "HomeIcon", Shape::Home, {54, 54}, kWhite);

  // Bound by the controller in code.
  gc.VideoBtn = button(w, m, "VideoBtn", at(kBottomLeft, {30, 60}, {160, 90}), rgba255(255, 112, 67), {}, "+500");
  gc.CommentBtn = button(w, m, "CommentBtn", at(kBottomRight, {-30, 60}, {160, 90}), rgba255(255, 179, 0), {}, kit::say(w, texts::kRate));
  // No store or social page for the collection: these two stay hidden.
  button(w, m, "RateGame", at(kBottomLeft, {110, 200}, {180, 80}), art::kInk, {c, "RateGame"}, kit::say(w, texts::kStore)).setActive(false);
  button(w, m, "OpenFacebookLink", at(kBottomRight, {-110, 200}, {180, 80}), art::kInk, {c, "OpenFacebookLink"},
         kit::say(w, texts::kSocial))
      .setActive(false);
}

void buildGame(World& w, GameObject canvas, Game_Controller& gc) {
  GameObject c = gc.gameObject();
  auto& game = kit::panel(w, canvas, "[GAME]");
  GameObject g = game.gameObject();
  gc.GAME = game;
  kit::shape(w, g, "ScoreBadge", Shape::RoundedRect, at(kTop, {0, -150}, {260, 130}), {kBadge, 0.35f});
  gc.ScoreText = kit::text(w, g, "ScoreText", "0", at(kTop, {0, -150}, {260, 130}), {100, kWhite, true});
  gc.CoinsGameText = coins(w, g, "CoinsGameText");
  GameObject pause = button(w, g, "SetPause", at(kTopLeft, {70, -60}, {90, 90}), kShade, {c, "SetPause"});
  kit::icon(w, pause, "PauseIcon", Shape::Pause, {50, 50}, kWhite);
}

// A card's best score: its label and the value under it.
Ref<Text> best(World& w, GameObject card, const char* name, float fromTop) {
  kit::text(w, card, "BestLabel", kit::say(w, texts::kBest), at(kTop, {0, fromTop}, {300, 50}), {32, art::kInk});
  return kit::text(w, card, name, "0", at(kTop, {0, fromTop - 55}, {300, 70}), {56, art::kInk});
}

void buildPause(World& w, GameObject canvas, Game_Controller& gc) {
  GameObject c = gc.gameObject();
  auto& pause = kit::panel(w, canvas, "[PAUSE]");
  GameObject p = pause.gameObject();
  gc.PAUSE = pause;
  kit::dim(w, p, kDim, "Backdrop");
  GameObject card = kit::shape(w, p, "Card", Shape::RoundedRect, at(kCenter, {0, 30}, {560, 720}), {kCard, 0.12f, true});
  kit::text(w, card, "Title", kit::say(w, texts::kPaused), at(kTop, {0, -60}, {500, 90}), {70, art::kInk});
  gc.PauseBestText = best(w, card, "PauseBestText", -160);
  button(w, card, "SetGameFromPause", at(kBottom, {0, 290}, {380, 100}), art::kAccent, {c, "SetGameFromPause"},
         kit::say(w, texts::kResume));
  button(w, card, "SetMenuFromPause", at(kBottom, {0, 175}, {380, 90}), art::kInk, {c, "SetMenuFromPause"}, kit::say(w, texts::kMenu));
  button(w, card, "CloseBtn", at(kBottom, {-100, 60}, {180, 84}), kQuiet, {c, "CloseBtn"}, kit::say(w, texts::kRestart));
  GameObject hub = button(w, card, "BackMainBtn", at(kBottom, {100, 60}, {180, 84}), kQuiet, {c, "BackMainBtn"});
  kit::icon(w, hub, "HomeIcon", Shape::Home, {50, 50}, kWhite);
}

void buildGameover(World& w, GameObject canvas, Game_Controller& gc) {
  GameObject c = gc.gameObject();
  auto& over = kit::panel(w, canvas, "[GAMEOVER]");
  GameObject o = over.gameObject();
  gc.GAMEOVER = over;
  kit::dim(w, o, kDim, "Backdrop");
  // From the top: the title, the score, the best, this game's diamonds; the
  // replay button over the card's lower part, the way home at its foot.
  GameObject card = kit::shape(w, o, "Card", Shape::RoundedRect, centred(kCenter, {0, 20}, {560, 780}),
                               {kCard, 0.12f, true});
  kit::text(w, card, "Title", kit::say(w, texts::kGameOver), at(kTop, {0, -60}, {520, 90}), {66, art::kInk});
  gc.GameoverText = kit::text(w, card, "GameoverText", "0", at(kTop, {0, -150}, {400, 130}), {110, art::kBall});
  gc.BestScoreText1 = best(w, card, "BestScoreText1", -290);
  GameObject gems = kit::shape(w, card, "Coins", Shape::RoundedRect, at(kTop, {0, -425}, {200, 64}),
                               {rgba255(226, 245, 249), 1.0f});
  gc.GameoverCoinsText = diamondCount(w, gems, "GameoverCoinsText", {8, 0}, 38, art::kInk);
  // A gold sticker on the card's corner, shown only when this game set a new best.
  gc.NewBestMark = kit::shape(w, card, "NewBestMark", Shape::RoundedRect, centred(kTopRight, {-96, -6}, {196, 64}),
                              {art::kGold, 1.0f});
  kit::turn(gc.NewBestMark, -10.0f);
  kit::caption(w, gc.NewBestMark, kit::say(w, texts::kNewBest), {32, kWhite, true});
  GameObject hub = button(w, card, "BackMainBtn", at(kBottom, {0, 40}, {180, 84}), kQuiet, {c, "BackMainBtn"});
  kit::icon(w, hub, "HomeIcon", Shape::Home, {50, 50}, kWhite);
  // A direct child of the panel: the bridge looks for it there (the back key).
  gc.B_Replay = button(w, o, "B_Replay", centred(kCenter, {0, -160}, {380, 100}), art::kAccent, {c, "SetagainGame"},
                       kit::say(w, texts::kReplay));
  gc.SHOP = kit::panel(w, canvas, "[SHOP]");
}

// The shop: a round slot per character (drawn under the grid, whose children
// must be the characters alone), the character in it once owned, a lock over
// it with the price under the slot while not, and a ring round the selected one.
constexpr float kSlot = 180.0f;
constexpr float kPicture = 118.0f;
constexpr Color kSlotColor = rgba255(255, 255, 255);
constexpr Color kLockColor = rgba255(96, 100, 120);

void buildShop(World& w, GameObject canvas, Game_Controller& gc, GameObject ball, GameObject camera) {
  GameObject c = gc.gameObject();
  GameObject shop = kit::fill(w, canvas, "shopPrefab");
  gc.shopPrefab = shop;
  kit::shape(w, shop, "Backdrop", Shape::Rect, at(kCenter, {0, 0}, kit::kReferenceSize), box(rgba255(250, 246, 240)));
  kit::text(w, shop, "Title", kit::say(w, texts::kCharacters), at(kTop, {0, -160}, {600, 100}), {72, art::kInk});
  gc.CoinsShop = coins(w, shop, "CoinsShop");

  // Two rows of three slots, each price under its slot, clear of the buttons below.
  const kit::Place area = at(kCenter, {0, 120}, {600, 560});
  auto slotAt = [](std::size_t i) { return glm::vec2{-200.0f + 200.0f * float(i % 3), 130.0f - 260.0f * float(i / 3)}; };
  GameObject slots = kit::rect(w, shop, "Slots", area);
  GameObject grid = kit::rect(w, shop, "Characters", area);
  auto& manager = grid.addComponent<Shop_Manager>();
  manager.Player = ball.findChild("Face").getComponent<SpriteRenderer>();
  manager.CharacterSprites = art::characterSprites();
  const std::vector<Color> colors = art::characterColors();
  for (std::size_t i = 0; i < manager.CharacterSprites.size(); ++i) {
    const std::string n = std::to_string(i);
    GameObject slot = kit::shape(w, slots, "Slot" + n, Shape::Circle, centred(kCenter, slotAt(i), {kSlot, kSlot}),
                                 {kSlotColor});
    kit::shape(w, slot, "Shade", Shape::Ring, at(kCenter, {0, 0}, {kSlot, kSlot}), {rgba255(51, 57, 77, 40)})
        .getComponent<Image>()
        ->sprite.thickness = 0.05f;
    GameObject b = kit::image(w, grid, "Character" + n, centred(kCenter, slotAt(i), {kPicture, kPicture}),
                              makeSprite("Locked", Shape::Circle), box(colors[i]));
    b.addComponent<Button>();
    b.addComponent<Character_Shop>().price = kPrices[i];
    // The lock covers the slot and takes its presses until bought; its first
    // child, the price, stands under the slot.
    GameObject lock = kit::shape(w, b, "Lock", Shape::Circle, at(kCenter, {0, 0}, {kSlot, kSlot}), box(kLockColor));
    lock.addComponent<Button>();
    GameObject price = kit::text(w, lock, "Price", "0", at(kCenter, {47, -kSlot * 0.5f - 34.0f}, {110, 48}),
                                 {38, art::kInk, false, TextAnchor::MiddleLeft})
                           .gameObject();
    kit::icon(w, price, "PriceIcon", Shape::Diamond, {30, 30}, art::kDiamond, {-79, 0});
    kit::icon(w, lock, "LockIcon", Shape::Lock, {76, 76}, kWhite);
    if (i == 0) {
      GameObject ring = kit::shape(w, b, "selectionCircle", Shape::Ring, at(kCenter, {0, 0}, {kSlot + 28, kSlot + 28}),
                                   {art::kGood});
      ring.getComponent<Image>()->sprite.thickness = 0.1f;
      manager.selectionCircle = ring;
    }
  }
  gc.ShopVideoBtn = button(w, shop, "ShopVideoBtn", at(kBottom, {0, 300}, {380, 100}), rgba255(255, 112, 67),
                           {camera, "CallVideo", Arg{7}}, "+20");
  kit::icon(w, gc.ShopVideoBtn, "VideoIcon", Shape::Diamond, {40, 40}, kWhite, {-110, 0});
  button(w, shop, "SetMenuFromShop", at(kBottom, {0, 170}, {380, 100}), art::kInk, {c, "SetMenuFromShop"}, kit::say(w, texts::kBack));
  shop.setActive(false);
}

void buildCanvas(World& w, Refs& r) {
  r.controllerObject = w.create(names::kTowerCanvas);
  GameObject canvas = r.controllerObject;
  canvas.addComponent<Canvas>();
  auto& gc = canvas.addComponent<Game_Controller>();
  gc.DeletePrefs = false;  // on, it would erase every game's progress every frame
  gc.androidRateLink = "";
  gc.facebookLink = "";
  gc.gameoverSound = sound(canvas, sounds::fail());
  buildMenu(w, canvas, gc);
  buildGame(w, canvas, gc);
  buildPause(w, canvas, gc);
  buildGameover(w, canvas, gc);
  buildShop(w, canvas, gc, r.ball, r.camera);
  gc.fadeImage = kit::paint(kit::fill(w, canvas, "fadeImage"), Shape::Rect, {rgba255(250, 246, 240, 0)});

  auto& bot = w.create("TowerBot").addComponent<TowerBot>();
  bot.tower = r.tower.getComponent<Cheese_Spawner>();
  bot.ball = r.ball;
  bot.playButton = canvas.findChild("[MENU]/SetGame");
  bot.replayButton = gc.B_Replay;
  bot.ballRadius = art::kBallRadius;
  bot.discTop = art::kTop;
  bot.discBottom = art::kBottom;
  bot.sectorDegrees = art::kSectorDegrees;
}

}  // namespace

void buildMain(World& w) {
  Refs r;
  buildWorld(w, r);
  buildCanvas(w, r);
}

}  // namespace bg
