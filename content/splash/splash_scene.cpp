// "game2": the splash game. Everything the scene holds is built here, in one place.
//
//   Templates (inactive)     Splash (a pad), splashTexture (a mark), gameTexture, coin
//   Directional Light
//   Track                    the three starting pads "forward", tagged "splash"
//   gameObje                 the ball: Rigidbody, SphereCollider, playerScript (off until the tap), trail
//     Eyes                   looking where the ball hops
//   Main Camera              Camera, Service, AudioSource (one-shot sounds), tapToPlay,
//                            followCamera, choseLevel, gameOver, UI, SplashBot
//   Canvas
//     mainMenu               title, best score, coins, hint, lamp and sound switches,
//                            VideoBtn, CommentBtn
//     gameMenu               score
//     gameOverMenu           Card (GAME OVER, score, best), retry, home
//     backgame               back to the hub (the title's)
//
// World: pads stand on the floor (y -1.42) with their top at -0.85 and are
// turned upright (their own z is up). The camera paints without a depth
// buffer, in the slabs of height that splash_look.h gives. The camera starts at one side of the
// track, 30 degrees down, and follows at height 7. Canvas places are
// reference pixels (720 x 1280) from the anchors given.
#include <array>
#include <iterator>
#include <string>
#include <string_view>

#include "content/screen_kit.h"
#include "content/splash/splash_content.h"
#include "content/splash/splash_look.h"
#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/physics/physics3d.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "shell/names.h"
#include "shell/service.h"
#include "shell/texts.h"
#include "splash/chose_level.h"
#include "splash/follow_camera.h"
#include "splash/game_over.h"
#include "splash/player_script.h"
#include "splash/splash_bot.h"
#include "splash/tap_to_play.h"
#include "splash/ui.h"

namespace bg {

namespace {

using namespace splash_look;

constexpr int kStartingPads = 3;
constexpr float kStartSpacing = 2.0f;
constexpr float kStartScale = 0.7f;
constexpr glm::vec3 kCameraStart{-6.5f, 7.0f, -6.5f};
constexpr glm::vec3 kCameraAngles{38.0f, 45.0f, 0.0f};  // the ball near the middle of the view
constexpr float kFieldOfView = 62.0f;
// Splash marks: a round splat and drops around it (position, radius), in the mark's own plane.
constexpr float kSplatRadius = 0.8f;
constexpr float kSplatAlpha = 0.8f;  // paint, a little see-through: the pads stand out over old marks
constexpr std::array<glm::vec3, 6> kDrops{{{1.05f, 0.35f, 0.16f},
                                           {-0.55f, 0.95f, 0.2f},
                                           {-1.1f, -0.3f, 0.12f},
                                           {0.25f, -1.12f, 0.18f},
                                           {0.9f, -0.75f, 0.1f},
                                           {-0.2f, 1.2f, 0.09f}}};

struct Materials {
  MaterialPtr ball = makeMaterial(Color(0, 0, 0, 1));
  MaterialPtr trail = makeMaterial(Color(0, 0, 0, 1));
  MaterialPtr ballTexture = makeMaterial(Color(0, 0, 0, 1));
  MaterialPtr background = makeMaterial(Color(1));
  MaterialPtr texture = makeMaterial();  // the pads' sides: the theme's first colour
  MaterialPtr splash = makeMaterial();   // the pads' caps: the colour of the current step
  MaterialPtr shadow = makeMaterial(rgba255(20, 24, 40, 60));
  MaterialPtr gold = makeMaterial(kGold);
};

struct Refs {
  GameObject templates, splash, splashTexture, gameTexture, coin;
  GameObject camera, ball;
  std::array<GameObject, kStartingPads> pads;
};

SpriteRenderer& flatSprite(World& w, GameObject parent, const char* name, glm::vec3 at, float diameter,
                           MaterialPtr material, int order) {
  GameObject o = w.create(name, parent);
  o.setLocalPosition(at);
  auto& s = o.addComponent<SpriteRenderer>();
  s.sprite = makeSprite(name, Shape::Circle, {diameter, diameter});
  s.material = std::move(material);
  s.sortingOrder = order;
  return s;
}

// A pad: the collider and the animator on the pad itself (the ball reads its
// name and tag), the drum and its cap on "Model" (what the animations move),
// a soft shadow on the floor.
GameObject pad(World& w, GameObject parent, const std::string& name, const Materials& m) {
  GameObject o = w.create(name, parent);
  o.setTag("splash");
  o.setPosition({0.0f, -1.0f, 0.0f});
  o.setEulerAngles({-90.0f, 0.0f, 0.0f});
  o.setLocalScale({kStartScale, kStartScale, kPadScaleZ});
  auto& collider = o.addComponent<MeshCollider>();
  auto triangles = std::make_shared<TriangleMesh>();
  triangles->vertices = padMesh()->positions;
  triangles->indices = padMesh()->indices;
  collider.setMesh(std::move(triangles));
  // Solid: a falling ball that sinks into it in one step is pushed out, never caught inside a shell.
  collider.setConvex(true);
  collider.setFriction(0.0f);
  auto& animator = o.addComponent<Animator>();
  animator.controller = padMachine();
  animator.setEnabled(false);
  GameObject model = w.create("Model", o);
  // Cut at the paint bounds where a sinking or dropping pad passes them.
  auto& body = w.create("Body", model).addComponent<MeshRenderer>();
  body.mesh = padBodyMesh();
  body.material = m.texture;
  body.paintSliced = true;
  auto& cap = w.create("Cap", model).addComponent<MeshRenderer>();
  cap.mesh = padCapMesh();
  cap.material = m.splash;
  cap.paintSliced = true;
  // The light comes from the upper left: the shadow falls a little to the right and back.
  flatSprite(w, o, "Shadow", {0.28f, 0.22f, (kFloorY + 1.0f) / kPadScaleZ + 0.004f}, 2.3f, m.shadow, 2).paintOrder =
      kShadowPaintOrder;
  return o;
}

// A mark lying on the floor: its first child, "Splat", holds the renderers
// that take the colour (the splat and its drops).
GameObject mark(World& w, GameObject parent, const char* name, const MaterialPtr& colour) {
  GameObject o = w.create(name, parent);
  o.setEulerAngles({90.0f, 0.0f, 0.0f});
  GameObject splat = w.create("Splat", o);
  auto& main = splat.addComponent<SpriteRenderer>();
  main.sprite = makeSprite("Splat", Shape::Circle, {kSplatRadius * 2.0f, kSplatRadius * 2.0f});
  main.material = colour;
  main.color = Color(1.0f, 1.0f, 1.0f, kSplatAlpha);
  main.sortingOrder = 1;
  main.paintOrder = kMarkPaintOrder;
  for (std::size_t i = 0; i < kDrops.size(); ++i) {
    SpriteRenderer& drop = flatSprite(w, splat, ("Drop" + std::to_string(i)).c_str(), {kDrops[i].x, kDrops[i].y, 0.0f},
                                      kDrops[i].z * 2.0f, colour, 1);
    drop.color = Color(1.0f, 1.0f, 1.0f, kSplatAlpha);
    drop.paintOrder = kMarkPaintOrder;
  }
  return o;
}

GameObject coin(World& w, GameObject parent, const Materials& m) {
  GameObject o = w.create("coin", parent);
  auto& trigger = o.addComponent<SphereCollider>();
  trigger.setRadius(0.4f);
  trigger.setTrigger(true);
  o.addComponent<Animator>().controller = coinMachine();
  auto& face = w.create("Face", o).addComponent<MeshRenderer>();
  face.mesh = coinMesh();
  face.material = m.gold;
  face.material->glossiness = 0.8f;
  return o;
}

void buildTemplates(World& w, Refs& r, const Materials& m) {
  r.templates = w.create("Templates");
  r.templates.setActive(false);
  r.splash = pad(w, r.templates, "Splash", m);
  r.splashTexture = mark(w, r.templates, "splashTexture", makeMaterial());
  r.gameTexture = mark(w, r.templates, "gameTexture", m.ball);
  r.coin = coin(w, r.templates, m);
}

void buildWorld(World& w, Refs& r, const Materials& m) {
  GameObject sun = w.create("Directional Light");
  sun.setEulerAngles({55.0f, 20.0f, 0.0f});
  auto& light = sun.addComponent<DirectionalLight>();
  light.ambient = {0.55f, 0.56f, 0.6f, 1.0f};

  GameObject trackRoot = w.create("Track");
  for (int i = 0; i < kStartingPads; ++i) {
    r.pads[std::size_t(i)] = pad(w, trackRoot, "forward", m);
    r.pads[std::size_t(i)].setPosition({0.0f, -1.0f, kStartSpacing * float(i)});
  }
  // The track turns away from the camera, which stands to its left.
  r.pads[2].setName("right");

  r.ball = w.create("gameObje");
  r.ball.setTag("Player");
  r.ball.setPosition({0.0f, kPadTopY + kBallRadius, 0.0f});
  auto& look = r.ball.addComponent<MeshRenderer>();
  look.mesh = makeSphere(kBallRadius);
  look.material = m.ball;
  look.material->glossiness = 0.6f;
  auto& body = r.ball.addComponent<Rigidbody>();
  body.setConstraints(kFreezeRotation);
  body.setSleepingAllowed(false);
  auto& sphere = r.ball.addComponent<SphereCollider>();
  sphere.setRadius(kBallRadius);
  sphere.setFriction(0.0f);
  auto& trail = r.ball.addComponent<TrailRenderer>();
  trail.time = 0.3f;
  trail.startWidth = kBallRadius * 1.6f;
  trail.endWidth = 0.02f;
  trail.startColor = Color(1.0f, 1.0f, 1.0f, 0.35f);
  trail.material = m.trail;
  // Eyes on the ball's +x side: its yaw turns them the way it hops.
  GameObject eyes = w.create("Eyes", r.ball);
  for (float side : {-1.0f, 1.0f}) {
    GameObject eye = w.create(side < 0.0f ? "EyeLeft" : "EyeRight", eyes);
    eye.setLocalPosition({kBallRadius * 0.86f, kBallRadius * 0.3f, side * kBallRadius * 0.36f});
    auto& white = eye.addComponent<MeshRenderer>();
    white.mesh = makeSphere(kBallRadius * 0.24f, 12, 8);
    white.material = m.background;
    auto& pupil = w.create("Pupil", eye).addComponent<MeshRenderer>();
    pupil.gameObject().setLocalPosition({kBallRadius * 0.13f, 0.0f, 0.0f});
    pupil.mesh = makeSphere(kBallRadius * 0.13f, 10, 6);
    pupil.material = m.ballTexture;
  }
}

void buildCamera(World& w, Refs& r) {
  r.camera = w.create(names::kMainCamera);
  r.camera.setTag(names::kMainCameraTag);
  r.camera.setPosition(kCameraStart);
  r.camera.setEulerAngles(kCameraAngles);
  r.camera.addComponent<Service>();
  auto& cam = r.camera.addComponent<Camera>();
  cam.fieldOfView = kFieldOfView;
  cam.backgroundColor = UI::kLightBackground;
  cam.depthFree = true;
  cam.paintPeriod = kPaintPeriod;
  cam.paintBounds.assign(std::begin(kPaintBounds), std::end(kPaintBounds));
  r.camera.addComponent<AudioSource>();
}

void buildPlayer(Refs& r, const Materials& m, GameObject gameMenu, GameObject gameOverMenu, Text& score) {
  auto& player = r.ball.addComponent<playerScript>();
  player.Splash = r.splash;
  player.splashTexture = r.splashTexture;
  player.gameTexture = r.gameTexture;
  player.coin = r.coin;
  player.gameMenu = gameMenu;
  player.gameOverMenu = gameOverMenu;
  player.score = score;
  player.sounds = {sounds::pop(), sounds::whoosh(), sounds::coin()};
  player.spawnedObje.assign(r.pads.begin(), r.pads.end());
  player.setEnabled(false);

  auto& follow = r.camera.addComponent<followCamera>();
  follow.gameObje = r.ball;
  follow.setEnabled(false);
  auto& colours = r.camera.addComponent<choseLevel>();
  colours.textureMaterial = m.texture;
  colours.splashMaterial = m.splash;
}

Text& label(World& w, GameObject parent, const char* name, std::string_view content, const kit::Place& p, float size,
            Color color) {
  return kit::text(w, parent, name, content, p, {size, color});
}

GameObject iconButton(World& w, GameObject parent, const char* name, const kit::Place& p, Shape shape, Color color,
                      GameObject target, const char* operation) {
  return kit::button(w, parent, name, p, shape, {color, 0.5f}, {target, operation});
}

void buildCanvas(World& w, Refs& r, const Materials& m) {
  GameObject canvas = w.create(names::kCanvas);
  canvas.addComponent<Canvas>();
  GameObject c = r.camera;
  auto& ui = c.addComponent<UI>();
  ui.gameObjeMate = m.ball;
  ui.trailMate = m.trail;
  ui.gameObjeTextureMate = m.ballTexture;
  ui.shopMeta = m.background;
  ui.lampSprite = {makeSprite("LampLight", Shape::Circle), makeSprite("LampDark", Shape::Star)};
  ui.turnbackSprite = {makeSprite("TurnbackDark", Shape::Home), makeSprite("TurnbackLight", Shape::Home)};
  ui.soundSprite = {makeSprite("SoundOn", Shape::Speaker), makeSprite("SoundOff", Shape::SpeakerOff)};

  // The title.
  GameObject title = kit::panel(w, canvas, "mainMenu").gameObject();
  Text& name = label(w, title, "gameName", "", kit::at(kit::kTop, {0, -190}, {660, 160}), 130, Color(0, 0, 0, 1));
  ui.splashText = name;
  label(w, title, "BestLabel", kit::say(w, texts::kBest), kit::at(kit::kTop, {0, -370}, {400, 44}), 34, kGrey);
  ui.bestText = label(w, title, "BestScore", "0", kit::at(kit::kTop, {0, -414}, {400, 80}), 64, kGrey);
  GameObject coins = kit::rect(w, title, "Coins", kit::at(kit::kTop, {0, -520}, {300, 64}));
  kit::icon(w, coins, "CoinIcon", Shape::Coin, {52, 52}, kGold, {-46, 0});
  ui.coinsText = kit::text(w, coins, "CoinsText", "0", kit::at(kit::kLeft, {150, 0}, {150, 64}),
                           {46, kGrey, false, TextAnchor::MiddleLeft});
  label(w, title, "Hint", kit::say(w, texts::kTapToSplash), kit::at(kit::kBottom, {0, 300}, {600, 60}), 46, kGrey);
  ui.lampObjes = iconButton(w, title, "lamp", kit::centred(kit::kTopRight, {-80, -80}, {84, 84}), Shape::Circle,
                            kGold, c, "lamp");
  ui.soundObjes = iconButton(w, title, "soundSwitch", kit::centred(kit::kTopRight, {-190, -80}, {84, 84}),
                             Shape::Speaker, kGrey, c, "soundSwitch");
  ui.VideoBtn = kit::button(w, title, "VideoBtn", kit::at(kit::kBottomLeft, {40, 80}, {220, 96}),
                            Shape::RoundedRect, {kAccent, 0.5f}, {});
  kit::caption(w, ui.VideoBtn, "+500", {44, kWhite});
  ui.CommentBtn = kit::button(w, title, "CommentBtn", kit::at(kit::kBottomRight, {-40, 80}, {220, 96}),
                              Shape::RoundedRect, {kButton, 0.5f}, {});
  kit::caption(w, ui.CommentBtn, kit::say(w, texts::kRate), {44, kWhite});

  // Play.
  GameObject play = kit::panel(w, canvas, "gameMenu").gameObject();
  Text& score = label(w, play, "score", "0", kit::at(kit::kTop, {0, -120}, {500, 160}), 140, Color(0, 0, 0, 1));
  ui.score = score;

  // Game over: an opaque card in the background colour of the mode.
  GameObject over = kit::panel(w, canvas, "gameOverMenu").gameObject();
  kit::shape(w, over, "Edge", Shape::RoundedRect, kit::centred(kit::kCenter, {0, 60}, {584, 664}),
             {kGrey, 0.12f, true});
  GameObject card = kit::shape(w, over, "Card", Shape::RoundedRect, kit::centred(kit::kCenter, {0, 60}, {572, 652}),
                               {kWhite, 0.11f, true});
  ui.backdrops.push_back(card.getComponent<Image>());
  ui.gameOverText = label(w, card, "GameOverText", kit::say(w, texts::kSplashGameOver),
                          kit::at(kit::kTop, {0, -60}, {520, 90}), 72, Color(0, 0, 0, 1));
  auto& screen = c.addComponent<gameOver>();
  screen.score = label(w, card, "score", "0", kit::at(kit::kTop, {0, -170}, {500, 150}), 140, kAccent);
  label(w, card, "BestLabel", kit::say(w, texts::kBest), kit::at(kit::kTop, {0, -340}, {300, 44}), 34, kGrey);
  screen.Hscore = label(w, card, "Hscore", "0", kit::at(kit::kTop, {0, -384}, {300, 76}), 62, kGrey);
  GameObject retry = kit::button(w, card, "retry", kit::at(kit::kBottom, {0, 60}, {380, 104}), Shape::RoundedRect,
                                 {kAccent, 0.5f}, {c, "retry"});
  kit::caption(w, retry, kit::say(w, texts::kRetry), {50, kWhite});
  ui.gamebackObjes = iconButton(w, over, "turnback", kit::centred(kit::kBottom, {0, 170}, {96, 96}), Shape::Home,
                                kGrey, c, "turnback");

  // Back to the hub from the title: a direct child of the canvas, where the back key looks.
  ui.backgame = iconButton(w, canvas, "backgame", kit::centred(kit::kTopLeft, {80, -80}, {84, 84}), Shape::Home,
                           kGrey, c, "turnback");
  ui.turnbackObjes = ui.backgame;

  auto& title2 = c.addComponent<tapToPlay>();
  // The start stays as placed: the random start would show the title from the floor's height.
  title2.randomState = false;
  title2.gameName = name;
  title2.sound = sounds::hop();
  title2.backgame = ui.backgame;

  buildPlayer(r, m, play, over, score);

  auto& bot = c.addComponent<SplashBot>();
  bot.ball = r.ball;
  bot.retryButton = retry;
  bot.ballRadius = kBallRadius;
  bot.padTop = kPadTopY;
}

}  // namespace

void buildGame2(World& w) {
  Materials m;
  Refs r;
  buildTemplates(w, r, m);
  buildWorld(w, r, m);
  buildCamera(w, r);
  buildCanvas(w, r, m);
}

}  // namespace bg
