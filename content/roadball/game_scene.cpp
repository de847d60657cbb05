// "Game": the road ball game. Everything the scene holds is built here.
//
//   Main Camera        Service, Camera, BCameraController (follows the ball, backs off as it grows)
//   Directional Light
//   AdMobManager       BAdMobManager (kept across loads)
//   BGMusic            the game's music (kept across loads; the reload's copy goes)
//   ScreenShot         BtakeScreenShot: the G key
//   Town               the ground, roads and cars, blocks with their things, the fence,
//                      the chasers "Enemy1".."Enemy3", "ChaseTarget", "Waypoints" (town.cpp)
//   Ball               Rigidbody, SphereCollider, BBallController, a swallow sound
//     Visual           the ball's look (its first child: it grows with the score)
//   RoadBallBot        plays with --bot, through the player's input
//   GameManager        BGameManager
//     InGameUI         Canvas
//       TouchArea      DragInput: the whole screen
//       HUD            TimeRemaining, DistanceTravel, Scroll (the hint, gone after two seconds)
//       Menu           Card (Title, Hint, PlayButton), OnBackMainBtn, VideoBtn, CommentBtn
//       TimeUp         Card (Title, CurrentScore, HighScore, RestartGame, OnBackMainBtn)
//
// Buttons are named after the operation they call. Positions are reference
// pixels (720 x 1280) from the anchors given.
#include <string>

#include "content/roadball/roadball_content.h"
#include "content/roadball/roadball_look.h"
#include "content/roadball/shared_objects.h"
#include "content/roadball/town.h"
#include "content/screen_kit.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/physics3d.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "roadball/ball_controller.h"
#include "roadball/bgame_manager.h"
#include "roadball/camera_controller.h"
#include "roadball/drag_input.h"
#include "roadball/roadball_bot.h"
#include "roadball/rules.h"
#include "roadball/screenshot_key.h"
#include "shell/names.h"
#include "shell/texts.h"

namespace bg {

namespace {

namespace look = roadball_look;

// The game's scene values.
constexpr float kTimeToPlay = 60.0f;
constexpr float kBallRadius = 0.2f;  // at scale 1: the collider's 0.2 per unit of the visual's scale
constexpr float kBallMass = 2.0f;
constexpr float kBallDrag = 3.0f;
constexpr glm::vec3 kCameraOffset{0.0f, 3.2f, -2.6f};  // per unit of the ball's scale
constexpr float kCameraPitch = 50.0f;
constexpr float kCameraFov = 60.0f;

struct Ui {
  GameObject canvas, menu, hud, timeUp, scroll;
};

GameObject buildBall(World& w) {
  GameObject ball = w.create("Ball");
  ball.setPosition({0.0f, kBallRadius + 0.02f, 0.0f});
  auto& body = ball.addComponent<Rigidbody>();
  body.setMass(kBallMass);
  body.setDrag(kBallDrag);
  body.setAngularDrag(0.5f);
  body.setSleepingAllowed(false);
  auto& sphere = ball.addComponent<SphereCollider>();
  sphere.setRadius(kBallRadius);
  sphere.setFriction(0.9f);
  // The look: a sphere of the collider's size with a band round it, so the roll shows.
  GameObject visual = w.create("Visual", ball);
  auto& r = visual.addComponent<MeshRenderer>();
  r.mesh = makeSphere(kBallRadius, 24, 16);
  r.material = makeMaterial(look::kBall);
  r.material->glossiness = 0.6f;
  GameObject band = w.create("Band", visual);
  band.setLocalScale({1.0f, 0.25f, 1.0f});
  auto& b = band.addComponent<MeshRenderer>();
  b.mesh = makeSphere(kBallRadius * 1.02f, 24, 8);
  b.material = makeMaterial(look::kBallBand);
  auto& controller = ball.addComponent<BBallController>();
  controller.destroyeffect = look::kCaughtEffect;
  controller.swallowEffect = look::kSwallowEffect;
  auto& pop = ball.addComponent<AudioSource>();
  pop.clip = look::swallow();
  pop.volume = 0.6f;
  controller.swallowSound = pop;
  return ball;
}

Text& label(World& w, GameObject parent, const char* name, std::string_view text, const kit::Place& p, float size,
            Color color = look::kInk) {
  return kit::text(w, parent, name, text, p, {size, color});
}

GameObject wideButton(World& w, GameObject parent, const char* name, const kit::Place& p, Color color,
                      GameObject target, const char* operation, std::string_view caption) {
  GameObject b = kit::button(w, parent, name, p, Shape::RoundedRect, {color, 0.45f}, {target, operation});
  kit::caption(w, b, caption, {44, look::kWhite, true});
  return b;
}

GameObject homeButton(World& w, GameObject parent, const kit::Place& p, GameObject target) {
  GameObject b = kit::button(w, parent, "OnBackMainBtn", p, Shape::RoundedRect, {look::kDark, 0.3f},
                             {target, "OnBackMainBtn"});
  kit::icon(w, b, "HomeIcon", Shape::Home, {54, 54}, look::kWhite);
  return b;
}

// The scene behind a card (its centre and size from the screen's centre),
// dimmed by `color`, and kept from being pressed. The dim is drawn in four
// pieces round the card, not under it: a full screen blended costs software
// GL about a frame's worth of fill, and the opaque card hides what lies under
// it. The pieces reach a little under the card, the side ones far enough to
// fill its round corners; their sides lie on even reference pixels, whole
// pixels at 1 and 1.5 times the layout, so neighbouring pieces meet without
// a seam.
void dimAround(World& w, GameObject panel, Color color, glm::vec2 centre, glm::vec2 size) {
  GameObject dim = kit::dim(w, panel, Color(0.0f));
  constexpr float kUnder = 2.0f, kCorner = 52.0f;
  const glm::vec2 half = kit::kReferenceSize * 0.5f;
  const glm::vec2 lo = centre - size * 0.5f + kUnder, hi = centre + size * 0.5f - kUnder;
  auto piece = [&](glm::vec2 a, glm::vec2 b) {
    kit::shape(w, dim, "Piece", Shape::Rect, kit::at(kit::kCenter, (a + b) * 0.5f, b - a), {color, 0.0f});
  };
  piece({-half.x, hi.y}, half);                         // above
  piece(-half, {half.x, lo.y});                         // below
  piece({-half.x, lo.y}, {lo.x + kCorner, hi.y});       // left
  piece({hi.x - kCorner, lo.y}, {half.x, hi.y});        // right
}

void buildHud(World& w, Ui& ui, BGameManager& gm) {
  ui.hud = kit::panel(w, ui.canvas, "HUD").gameObject();
  GameObject time = kit::shape(w, ui.hud, "TimeBox", Shape::RoundedRect, kit::at(kit::kTopLeft, {24, -30}, {300, 80}),
                               {look::kDark, 0.5f});
  const texts::Language language = texts::language(w.engine().store());
  gm.TimeRemaining = &kit::text(w, time, "TimeRemaining", roadball::countdownText(kTimeToPlay, language), kit::at(kit::kCenter, {0, 0}, {280, 70}),
                                {42, look::kWhite});
  GameObject distance = kit::shape(w, ui.hud, "DistanceBox", Shape::RoundedRect,
                                   kit::at(kit::kTopRight, {-24, -30}, {300, 80}), {look::kDark, 0.5f});
  gm.DistanceTravel = &kit::text(w, distance, "DistanceTravel", roadball::distanceText(0.0f, language), kit::at(kit::kCenter, {0, 0}, {280, 70}),
                                 {42, look::kWhite});
  ui.scroll = kit::shape(w, ui.hud, "Scroll", Shape::RoundedRect, kit::at(kit::kBottom, {0, 140}, {600, 90}),
                         {look::kDark, 0.5f});
  kit::text(w, ui.scroll, "Hint", kit::say(w, texts::kDragToRoll), kit::at(kit::kCenter, {0, 0}, {580, 80}),
            {38, look::kWhite});
}

void buildMenu(World& w, Ui& ui, BGameManager& gm) {
  GameObject g = gm.gameObject();
  ui.menu = kit::panel(w, ui.canvas, "Menu").gameObject();
  dimAround(w, ui.menu, rgba255(20, 24, 40, 90), {0, 60}, {600, 640});
  GameObject card = kit::shape(w, ui.menu, "Card", Shape::RoundedRect, kit::at(kit::kCenter, {0, 60}, {600, 640}),
                               {look::kCard, 0.08f, true});
  Text& title = label(w, card, "Title", kit::say(w, texts::kRoadBallName), kit::at(kit::kTop, {0, -60}, {560, 120}), 96, look::kAccent);
  title.shadow = true;
  Text& hint = label(w, card, "Hint", kit::say(w, texts::kRoadBallHowTo), kit::at(kit::kTop, {0, -200}, {540, 190}), 32);
  hint.lineSpacing = 1.2f;
  wideButton(w, card, "PlayButton", kit::at(kit::kBottom, {0, 60}, {380, 120}), look::kGood, g, "PlayButton", kit::say(w, texts::kPlay));
  homeButton(w, ui.menu, kit::at(kit::kTopLeft, {30, -30}, {100, 100}), g);
  gm.VideoBtn = wideButton(w, ui.menu, "VideoBtn", kit::at(kit::kBottomLeft, {40, 80}, {300, 100}),
                           rgba255(255, 112, 67), {}, "", "+500");
  gm.CommentBtn = wideButton(w, ui.menu, "CommentBtn", kit::at(kit::kBottomRight, {-40, 80}, {300, 100}),
                             rgba255(255, 179, 0), {}, "", kit::say(w, texts::kRate));
}

void buildTimeUp(World& w, Ui& ui, BGameManager& gm) {
  GameObject g = gm.gameObject();
  ui.timeUp = kit::panel(w, ui.canvas, "TimeUp").gameObject();
  dimAround(w, ui.timeUp, rgba255(20, 24, 40, 140), {0, 40}, {600, 700});
  GameObject card = kit::shape(w, ui.timeUp, "Card", Shape::RoundedRect, kit::at(kit::kCenter, {0, 40}, {600, 700}),
                               {look::kCard, 0.08f, true});
  Text& title = label(w, card, "Title", kit::say(w, texts::kTimeUp), kit::at(kit::kTop, {0, -50}, {560, 110}), 84, look::kAccent);
  title.shadow = true;
  label(w, card, "DistanceLabel", kit::say(w, texts::kDistance), kit::at(kit::kTop, {0, -175}, {500, 50}), 34);
  gm.CurrentScore = &label(w, card, "CurrentScore", roadball::distanceText(0.0f, texts::language(w.engine().store())), kit::at(kit::kTop, {0, -225}, {500, 80}), 64);
  label(w, card, "BestLabel", kit::say(w, texts::kFarthest), kit::at(kit::kTop, {0, -320}, {500, 50}), 34);
  gm.HighScore = &label(w, card, "HighScore", "", kit::at(kit::kTop, {0, -370}, {500, 80}), 64, look::kGood);
  // Left of the middle, so that either button under the pointer (1.2 times) keeps clear of the other.
  wideButton(w, card, "RestartGame", kit::at(kit::kBottom, {-80, 50}, {340, 120}), look::kGood, g, "RestartGame",
             kit::say(w, texts::kAgain));
  homeButton(w, card, kit::at(kit::kBottomRight, {-40, 60}, {100, 100}), g);
}

}  // namespace

std::string roadBallGameLetters(const World& w) {
  const texts::Language language = texts::language(w.engine().store());
  std::string letters = roadball::countdownText(kTimeToPlay, language) + roadball::distanceText(0.0f, language) +
                        "0123456789.+";
  for (const texts::Phrase* p : {&texts::kDragToRoll, &texts::kRoadBallName, &texts::kRoadBallHowTo, &texts::kPlay,
                                 &texts::kRate, &texts::kTimeUp, &texts::kDistance, &texts::kFarthest, &texts::kAgain})
    letters += kit::say(w, *p);
  return letters;
}

void buildRoadBallGame(World& w) {
  GameObject camera = roadball_scene::mainCamera(w);
  camera.setEulerAngles({kCameraPitch, 0.0f, 0.0f});
  camera.getComponent<Camera>()->fieldOfView = kCameraFov;
  camera.getComponent<Camera>()->depthFree = true;
  camera.getComponent<Camera>()->backgroundColor = look::kGround;  // the ground (town.cpp)
  GameObject sun = w.create("Directional Light");
  sun.setEulerAngles({55.0f, -35.0f, 0.0f});
  sun.addComponent<DirectionalLight>();
  roadball_scene::adPlaceholder(w);
  roadball_scene::music(w);
  w.create("ScreenShot").addComponent<BtakeScreenShot>();

  const town::Built town = town::build(w);
  GameObject ball = buildBall(w);
  auto& follow = camera.addComponent<BCameraController>();
  follow.PlayerTarget = ball;
  follow.offset = kCameraOffset;
  camera.setPosition(ball.position() + kCameraOffset);

  GameObject manager = w.create(names::kRoadBallManager);
  auto& gm = manager.addComponent<BGameManager>();
  gm.TimeToPlay = kTimeToPlay;
  gm.isMenu = true;
  gm.level6 = false;  // the biggest level is never reached: the houses stay
  Ui ui;
  ui.canvas = w.create("InGameUI", manager);
  ui.canvas.addComponent<Canvas>();
  GameObject touch = kit::fill(w, ui.canvas, "TouchArea");
  kit::paint(touch, Shape::Rect, {Color(0.0f), 0.0f, true});
  touch.addComponent<DragInput>();
  buildHud(w, ui, gm);
  buildMenu(w, ui, gm);
  buildTimeUp(w, ui, gm);
  gm.MenuUI = ui.menu;
  gm.HUDUI = ui.hud;
  gm.TimeUpUI = ui.timeUp;
  gm.ScrollUI = ui.scroll;

  auto& bot = w.create("RoadBallBot").addComponent<RoadBallBot>();
  bot.ball = ball;
  bot.town = town.root;
  bot.playButton = ui.menu.findChild("Card/PlayButton");
  bot.restartButton = ui.timeUp.findChild("Card/RestartGame");
}

}  // namespace bg
