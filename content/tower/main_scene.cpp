// "Main": the tower game. Everything the scene holds is built here, in one place.
//
//   Main Camera                  Service, Camera, Camera_Behavior (follows the ball down)
//     Background                 Background_Color_Change, a large sprite far behind
//   Directional Light
//   Pole                         the tower's core, drawn only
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
//     [GAMEOVER] Card (GameoverText, BestScoreText1), B_Replay
//     [SHOP]    never shown (the shop screen is shopPrefab)
//     shopPrefab  CoinsShop, Characters (Shop_Manager), ShopVideoBtn, SetMenuFromShop
//     fadeImage   the shop's fade, clear at start
//
// Buttons are named after the operation they call. Positions are reference
// pixels (720 x 1280) from the anchors given.
#include <string>

#include "content/tower/disc_templates.h"
#include "content/tower/tower_art.h"
#include "content/tower/tower_content.h"
#include "content/tower/tower_ui.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/physics3d.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "shell/ad_manager.h"
#include "shell/button_effect.h"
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
namespace ui = tower_ui;

// The tower.
constexpr float kFirstDiscY = -0.6f;
constexpr float kDiscSpacing = 2.2f;
constexpr int kDiscsKept = 10;
constexpr int kEnemiesFromScore = 60;
constexpr float kDegreesPerPixel = 0.35f;
// The ball and the camera.
constexpr glm::vec3 kBallStart{0.0f, 1.2f, -art::kBallDistance};
constexpr float kBounceSpeed = 5.6f;
constexpr glm::vec3 kCameraStart{0.0f, 3.4f, -9.0f};
constexpr float kCameraPitch = 22.0f;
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

void buildWorld(World& w, Refs& r) {
  r.camera = w.create("Main Camera");
  r.camera.setTag("MainCamera");
  r.camera.setPosition(kCameraStart);
  r.camera.setEulerAngles({kCameraPitch, 0.0f, 0.0f});
  r.camera.addComponent<Service>();
  auto& cam = r.camera.addComponent<Camera>();
  cam.fieldOfView = 55.0f;
  cam.backgroundColor = art::backgroundColors()[0];

  GameObject background = w.create("Background", r.camera);
  background.setLocalPosition({0.0f, 0.0f, 80.0f});
  auto& sky = background.addComponent<SpriteRenderer>();
  sky.sprite = makeSprite("Background", Shape::Rect, {120.0f, 200.0f});
  sky.color = art::backgroundColors()[0];
  sky.sortingOrder = -100;
  auto& change = background.addComponent<Background_Color_Change>();
  change.backgroundColors = art::backgroundColors();
  change.changeAfter = 8.0f;

  GameObject sun = w.create("Directional Light");
  sun.setEulerAngles({50.0f, -30.0f, 0.0f});
  sun.addComponent<DirectionalLight>();

  GameObject pole = w.create("Pole");
  pole.setPosition({0.0f, -298.0f, 0.0f});
  auto& core = pole.addComponent<MeshRenderer>();
  core.mesh = makeCylinder(art::kPoleRadius, 600.0f, 48);
  core.material = makeMaterial(art::kPole);
  core.material->glossiness = 0.15f;

  r.tower = w.create("Tower");
  auto& spawner = r.tower.addComponent<Cheese_Spawner>();
  spawner.cheesePrefabs = disc_templates::ordinary();
  spawner.cheeseEnemiesPrefabs = disc_templates::enemies();
  spawner.initialYSpawn = kFirstDiscY;
  spawner.distanceBetweenCheeses = kDiscSpacing;
  spawner.initialCheeses = kDiscsKept;
  spawner.startSpawningEnemiesAt = kEnemiesFromScore;
  spawner.angleModifier = kDegreesPerPixel;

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

// Coins: an icon and a count.
Ref<Text> coins(World& w, GameObject parent, const char* name) {
  GameObject holder = ui::box(w, parent, "Coins", {1.0f, 1.0f}, {-110, -60}, {180, 64}, Shape::RoundedRect,
                              rgba255(51, 57, 77, 170));
  holder.getComponent<Image>()->raycastTarget = false;
  ui::icon(w, holder, "CoinIcon", Shape::Diamond, {40, 40}, art::kDiamond, {-58, 0});
  return ui::label(w, holder, name, "0", {0.5f, 0.5f}, {22, 0}, {110, 60}, 36, Color(1.0f));
}

void buildMenu(World& w, GameObject canvas, Game_Controller& gc) {
  GameObject c = gc.gameObject();
  auto& menu = ui::panel(w, canvas, "[MENU]");
  GameObject m = menu.gameObject();
  gc.MENU = menu;
  Text& title = ui::label(w, m, "Title", "Tower", {0.5f, 1.0f}, {0, -150}, {600, 130}, 110, art::kInk);
  title.shadow = true;
  ui::label(w, m, "Hint", "Drag to turn the tower", {0.5f, 1.0f}, {0, -275}, {600, 50}, 32, art::kInk);
  ui::label(w, m, "BestLabel", "Best", {0.5f, 1.0f}, {0, -330}, {300, 40}, 28, art::kInk);
  gc.BestScoreText = ui::label(w, m, "BestScoreText", "0", {0.5f, 1.0f}, {0, -365}, {300, 60}, 50, art::kInk);
  gc.MenuScoreText = ui::label(w, m, "MenuScoreText", "", {0.5f, 1.0f}, {0, -425}, {300, 40}, 30, art::kInk);
  gc.CoinsMenuText = coins(w, m, "CoinsMenuText");

  GameObject play = ui::button(w, m, "SetGame", c, "SetGame", {0.5f, 0.0f}, {0, 320}, {280, 280}, art::kAccent, "");
  play.getComponent<Image>()->sprite = makeSprite("SetGame", Shape::Circle);
  play.setTag(std::string(ButtonEffect::kSlowTag));
  ui::icon(w, play, "PlayIcon", Shape::Triangle, {120, 120}, Color(1.0f), {12, 0});
  ui::button(w, m, "SetShop", c, "SetShop", {0.5f, 0.0f}, {0, 200}, {300, 96}, art::kGood, "Characters");
  GameObject back = ui::button(w, m, "backbtn", c, "BackMainBtn", {0.0f, 1.0f}, {70, -60}, {90, 90},
                               rgba255(51, 57, 77, 170), "");
  ui::icon(w, back, "HomeIcon", Shape::Home, {54, 54}, Color(1.0f));
  gc.backbtn = back;

  GameObject video = ui::button(w, m, "VideoBtn", c, "", {0.0f, 0.0f}, {110, 90}, {180, 90},
                                rgba255(255, 112, 67), "+500");
  gc.VideoBtn = video;
  GameObject rate = ui::button(w, m, "CommentBtn", c, "", {1.0f, 0.0f}, {-110, 90}, {180, 90},
                               rgba255(255, 179, 0), "Rate");
  gc.CommentBtn = rate;
  // No store or social page for the collection: these two stay hidden.
  ui::button(w, m, "RateGame", c, "RateGame", {0.0f, 0.0f}, {110, 200}, {180, 80}, art::kInk, "Store")
      .setActive(false);
  ui::button(w, m, "OpenFacebookLink", c, "OpenFacebookLink", {1.0f, 0.0f}, {-110, 200}, {180, 80}, art::kInk,
             "Social")
      .setActive(false);
}

void buildGame(World& w, GameObject canvas, Game_Controller& gc) {
  GameObject c = gc.gameObject();
  auto& game = ui::panel(w, canvas, "[GAME]");
  GameObject g = game.gameObject();
  gc.GAME = game;
  Text& score = ui::label(w, g, "ScoreText", "0", {0.5f, 1.0f}, {0, -150}, {400, 130}, 110, Color(1.0f));
  score.shadow = true;
  gc.ScoreText = score;
  gc.CoinsGameText = coins(w, g, "CoinsGameText");
  GameObject pause = ui::button(w, g, "SetPause", c, "SetPause", {0.0f, 1.0f}, {70, -60}, {90, 90},
                                rgba255(51, 57, 77, 170), "");
  ui::icon(w, pause, "PauseIcon", Shape::Pause, {50, 50}, Color(1.0f));
}

void buildPause(World& w, GameObject canvas, Game_Controller& gc) {
  GameObject c = gc.gameObject();
  auto& pause = ui::panel(w, canvas, "[PAUSE]");
  GameObject p = pause.gameObject();
  gc.PAUSE = pause;
  ui::box(w, p, "Backdrop", {0.5f, 0.5f}, {0, 0}, {720, 1280}, Shape::Rect, rgba255(30, 32, 44, 150));
  GameObject card = ui::box(w, p, "Card", {0.5f, 0.5f}, {0, 40}, {560, 640}, Shape::RoundedRect, art::kPanel);
  ui::label(w, card, "Title", "Paused", {0.5f, 1.0f}, {0, -80}, {500, 90}, 70, art::kInk);
  ui::label(w, card, "BestLabel", "Best", {0.5f, 1.0f}, {0, -170}, {300, 50}, 32, art::kInk);
  gc.PauseBestText = ui::label(w, card, "PauseBestText", "0", {0.5f, 1.0f}, {0, -225}, {300, 70}, 56, art::kInk);
  ui::button(w, card, "SetGameFromPause", c, "SetGameFromPause", {0.5f, 0.0f}, {0, 270}, {380, 100}, art::kAccent,
             "Resume");
  ui::button(w, card, "SetMenuFromPause", c, "SetMenuFromPause", {0.5f, 0.0f}, {0, 155}, {380, 90}, art::kInk,
             "Menu");
  ui::button(w, card, "CloseBtn", c, "CloseBtn", {0.5f, 0.0f}, {-100, 55}, {180, 80}, rgba255(120, 126, 150),
             "Restart");
  GameObject hub = ui::button(w, card, "BackMainBtn", c, "BackMainBtn", {0.5f, 0.0f}, {100, 55}, {180, 80},
                              rgba255(120, 126, 150), "");
  ui::icon(w, hub, "HomeIcon", Shape::Home, {50, 50}, Color(1.0f));
}

void buildGameover(World& w, GameObject canvas, Game_Controller& gc) {
  GameObject c = gc.gameObject();
  auto& over = ui::panel(w, canvas, "[GAMEOVER]");
  GameObject o = over.gameObject();
  gc.GAMEOVER = over;
  GameObject card = ui::box(w, o, "Card", {0.5f, 0.5f}, {0, 80}, {560, 560}, Shape::RoundedRect, art::kPanel);
  ui::label(w, card, "Title", "Game Over", {0.5f, 1.0f}, {0, -80}, {520, 90}, 66, art::kInk);
  gc.GameoverText = ui::label(w, card, "GameoverText", "0", {0.5f, 1.0f}, {0, -200}, {400, 130}, 110, art::kBall);
  ui::label(w, card, "BestLabel", "Best", {0.5f, 1.0f}, {0, -300}, {300, 50}, 32, art::kInk);
  gc.BestScoreText1 = ui::label(w, card, "BestScoreText1", "0", {0.5f, 1.0f}, {0, -355}, {300, 70}, 56, art::kInk);
  // A direct child of the panel: the bridge looks for it there (the back key).
  GameObject replay = ui::button(w, o, "B_Replay", c, "SetagainGame", {0.5f, 0.5f}, {0, -110}, {380, 100},
                                 art::kAccent, "Replay");
  gc.B_Replay = replay;
  gc.SHOP = ui::panel(w, canvas, "[SHOP]");
}

void buildShop(World& w, GameObject canvas, Game_Controller& gc, GameObject ball, GameObject camera) {
  GameObject c = gc.gameObject();
  GameObject shop = w.create("shopPrefab", canvas);
  shop.addComponent<RectTransform>().stretch();
  gc.shopPrefab = shop;
  ui::box(w, shop, "Backdrop", {0.5f, 0.5f}, {0, 0}, {720, 1280}, Shape::Rect, rgba255(250, 246, 240));
  ui::label(w, shop, "Title", "Characters", {0.5f, 1.0f}, {0, -190}, {600, 100}, 72, art::kInk);
  gc.CoinsShop = coins(w, shop, "CoinsShop");

  GameObject grid = w.create("Characters", shop);
  grid.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 60}, {600, 400});
  auto& manager = grid.addComponent<Shop_Manager>();
  manager.Player = ball.findChild("Face").getComponent<SpriteRenderer>();
  manager.CharacterSprites = art::characterSprites();
  const std::vector<Color> colors = art::characterColors();
  for (std::size_t i = 0; i < manager.CharacterSprites.size(); ++i) {
    const glm::vec2 at{-200.0f + 200.0f * float(i % 3), 100.0f - 220.0f * float(i / 3)};
    GameObject b = ui::box(w, grid, "Character" + std::to_string(i), {0.5f, 0.5f}, at, {170, 170}, Shape::Circle,
                           i == 0 ? colors[i] : rgba255(210, 206, 200));
    b.getComponent<Image>()->sprite = makeSprite("Locked", Shape::Circle);
    b.getComponent<Image>()->color = colors[i];
    b.addComponent<Button>();
    b.addComponent<Character_Shop>().price = kPrices[i];
    // The lock lies over the character and takes its presses until bought.
    GameObject lock = ui::box(w, b, "Lock", {0.5f, 0.5f}, {0, 0}, {170, 170}, Shape::Circle, rgba255(90, 94, 112, 235));
    lock.addComponent<Button>();
    ui::label(w, lock, "Price", "0", {0.5f, 0.0f}, {16, 40}, {120, 50}, 36, Color(1.0f));
    ui::icon(w, lock, "PriceIcon", Shape::Diamond, {26, 26}, art::kDiamond, {-38, -45});
    ui::icon(w, lock, "LockIcon", Shape::Lock, {70, 70}, Color(1.0f), {0, 20});
    if (i == 0) {
      GameObject ring = ui::box(w, b, "selectionCircle", {0.5f, 0.5f}, {0, 0}, {200, 200}, Shape::Ring, art::kGood);
      ring.getComponent<Image>()->sprite.thickness = 0.12f;
      ring.getComponent<Image>()->raycastTarget = false;
      manager.selectionCircle = ring;
    }
  }
  GameObject video = ui::button(w, shop, "ShopVideoBtn", camera, "CallVideo", {0.5f, 0.0f}, {0, 330}, {380, 100},
                                rgba255(255, 112, 67), "+20", Arg{7});
  ui::icon(w, video, "VideoIcon", Shape::Diamond, {40, 40}, Color(1.0f), {-110, 0});
  gc.ShopVideoBtn = video;
  ui::button(w, shop, "SetMenuFromShop", c, "SetMenuFromShop", {0.5f, 0.0f}, {0, 190}, {380, 100}, art::kInk,
             "Back");
  shop.setActive(false);
}

void buildCanvas(World& w, Refs& r) {
  r.controllerObject = w.create("Game Controller _ Canvas");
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
  GameObject fade = ui::box(w, canvas, "fadeImage", {0.5f, 0.5f}, {0, 0}, {720, 1280}, Shape::Rect,
                            rgba255(250, 246, 240, 0));
  fade.getComponent<RectTransform>()->stretch();
  fade.getComponent<Image>()->raycastTarget = false;
  gc.fadeImage = fade.getComponent<Image>();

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
