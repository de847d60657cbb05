// Levels "1" to "50" of the tilt maze, each built from its map (maze_levels.h).
// Everything a level holds is built here, in one place:
//
//   Main Camera       Service, Camera, QCameraFollow (drifts after the ball, widens on a win)
//   Directional Light
//   Board             MouseRotation; the colliders of its floor and walls;
//                     BoardPaintOrder (the order the camera paints the board in)
//     FloorEdge, Floor, WallSides, WallTops   the board's drawn pieces (board_pieces.h)
//     Goal            the cup: "Win" at its bottom, a green ring round its rim
//     Diamond N       QGetDiamond, QRotate (spins and bobs); QDiamond_Appearance on chance ones
//     Post N          a wall with a spinning top (QRotate, QRandomColor); its cap copies the top's colour
//     Lift N          Lift: a platform that carries the ball along its lane
//   Sphere            the ball: QBallMovement, rigid body, trail, rolling sound
//     getDiamondsound the pickup sound, played each time it is switched on
//   Confetti          the goal's burst (its emitter "Burst"), a template waiting inactive
//   Qsoundplay        the win and fail sounds
//   DiamondWallet     QDiamondCoins, the diamonds as a count
//   MazeBot           plays with --bot, through the player's input
//   Canvas            tag "ButtonCanvas": QButtonCanvas
//     TopBar          back (to the levels), "Level" + levelNumber, the title, the diamonds
//     VideoBtn        +5 diamonds (the button rule shows it)
//     Hint            how to tilt, on the first levels, on a dark pill
//     WinPanel, LosePanel  cards with their buttons, hidden at start
//
// Positions on the canvas are reference pixels (720 x 1280) from the anchors given.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/maze/board_paint_order.h"
#include "content/maze/board_pieces.h"
#include "content/maze/maze_art.h"
#include "content/maze/maze_content.h"
#include "content/maze/maze_levels.h"
#include "content/screen_kit.h"
#include "maze/board_geometry.h"
#include "maze/level_solver.h"
#include "maze/lift.h"
#include "maze/maze_rules.h"
#include "maze/maze_bot.h"
#include "maze/mouse_rotation.h"
#include "maze/pickups.h"
#include "maze/props.h"
#include "maze/q_ball_movement.h"
#include "maze/q_button_canvas.h"
#include "maze/qsoundplay.h"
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

namespace bg {

namespace {

namespace art = maze_art;
using maze::Cell;
using maze::CellPos;
using maze::LevelMap;

constexpr float kCameraPitch = 64.0f;
constexpr float kFieldOfView = 55.0f;
constexpr float kRotSpeed = 4300.0f;
constexpr float kLiftSpeed = 2.5f;  // world units per second along the lane
constexpr int kHintLevels = 2;      // the first levels say how to tilt

// The centre of a rectangle of cells, in the board's space, at height y.
glm::vec3 rectCentre(const LevelMap& map, const art::CellRect& r, float y) {
  const glm::vec3 a = maze::cellCentre(map, {r.row, r.col}, art::kCell);
  const glm::vec3 b = maze::cellCentre(map, {r.row + r.rows - 1, r.col + r.cols - 1}, art::kCell);
  return {(a.x + b.x) * 0.5f, y, (a.z + b.z) * 0.5f};
}

glm::vec3 rectSize(const art::CellRect& r, float height) {
  return {float(r.rows) * art::kCell, height, float(r.cols) * art::kCell};
}

GameObject block(World& w, GameObject parent, const std::string& name, glm::vec3 at, glm::vec3 size, Color color) {
  GameObject o = w.create(name, parent);
  o.setLocalPosition(at);
  auto& look = o.addComponent<MeshRenderer>();
  look.mesh = makeBox(size);
  look.material = makeMaterial(color);
  return o;
}

// A drawn piece of the board, painted in its group (board_paint_order.h).
MeshRenderer& piece(BoardPaintOrder& paint, GameObject o, BoardPaintOrder::Group group, float lo = 1.0f,
                    float hi = 0.0f) {
  auto& look = *o.getComponent<MeshRenderer>();
  paint.pieces.push_back({look, group, lo, hi});
  return look;
}

void boxCollider(GameObject o, glm::vec3 center, glm::vec3 size, bool trigger = false) {
  auto& box = o.addComponent<BoxCollider>();
  box.setCenter(center);
  box.setSize(size);
  box.setTrigger(trigger);
  box.setFriction(0.4f);
}

// ---- the world --------------------------------------------------------------

GameObject buildCamera(World& w, const LevelMap& map) {
  GameObject camera = w.create(names::kMainCamera);
  camera.setTag(names::kMainCameraTag);
  camera.addComponent<Service>();
  auto& cam = camera.addComponent<Camera>();
  cam.fieldOfView = kFieldOfView;
  cam.backgroundColor = art::kSky;
  // Painted without a depth buffer, in the order the board's BoardPaintOrder sets.
  cam.depthFree = true;
  // The whole board in view, with room for the bars above and below.
  const float halfDown = float(map.rows) * art::kCell * 0.5f;
  const float halfAcross = float(map.cols) * art::kCell * 0.5f;
  const float tanV = std::tan(glm::radians(kFieldOfView * 0.5f));
  const float tanH = tanV * 720.0f / 1280.0f;
  const float pitch = glm::radians(kCameraPitch);
  const float distance = std::max(halfDown * std::sin(pitch) / tanV * 1.45f, halfAcross / tanH * 1.12f) + 2.0f;
  camera.setPosition(glm::vec3(std::cos(pitch), std::sin(pitch), 0.0f) * distance + glm::vec3(0.6f, 0.0f, 0.0f));
  camera.setEulerAngles({kCameraPitch, -90.0f, 0.0f});
  camera.addComponent<QCameraFollow>();

  GameObject sun = w.create("Directional Light");
  sun.setEulerAngles({55.0f, -120.0f, 0.0f});
  sun.addComponent<DirectionalLight>().ambient = {0.5f, 0.5f, 0.55f, 1.0f};
  return camera;
}

void buildGoal(World& w, GameObject board, const LevelMap& map, BoardPaintOrder& paint) {
  const glm::vec3 at = maze::cellCentre(map, map.goal, art::kCell);
  GameObject goal = w.create("Goal", board);
  goal.setLocalPosition(at);
  GameObject bottom = block(w, goal, "Win", {0.0f, -art::kCupDepth, 0.0f}, {art::kCell, 0.2f, art::kCell}, art::kCup);
  bottom.setTag("Win");
  piece(paint, bottom, BoardPaintOrder::Group::Under);
  bottom.addComponent<BoxCollider>().setSize({art::kCell, 0.2f, art::kCell});
  GameObject ring = w.create("Ring", goal);
  ring.setLocalPosition({0.0f, 0.02f, 0.0f});
  auto& look = ring.addComponent<MeshRenderer>();
  look.mesh = makeDisc(art::kCell * 0.42f, art::kCell * 0.5f, 0.06f);
  look.material = makeMaterial(art::kGoalRing);
  paint.pieces.push_back({look, BoardPaintOrder::Group::OnFloor});
  // The ring starts to turn a moment after the level opens.
  auto& spin = ring.addComponent<QRotate>();
  spin.angles = {0.0f, 1.5f, 0.0f};
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "GoalPulse";
  clip->length = 1.2f;
  clip->loop = true;
  for (AnimProperty axis : {AnimProperty::ScaleX, AnimProperty::ScaleZ})
    clip->tracks.push_back({"", axis, {{0.0f, 1.0f}, {0.6f, 1.12f}, {1.2f, 1.0f}}});
  auto machine = std::make_shared<AnimatorController>();
  machine->states.push_back({"Pulse", clip, 1.0f});
  ring.addComponent<Animator>().controller = machine;
  ring.addComponent<AnimDelay64>().delay = 0.8f;
}

void buildDiamond(World& w, GameObject board, const LevelMap& map, CellPos p, int n, bool byChance,
                  BoardPaintOrder& paint) {
  GameObject d = w.create("Diamond " + std::to_string(n), board);
  d.setLocalPosition(maze::cellCentre(map, p, art::kCell) + glm::vec3(0.0f, 0.75f, 0.0f));
  d.setLocalScale(glm::vec3(1.3f));
  auto& look = d.addComponent<MeshRenderer>();
  look.mesh = makeSphere(0.5f, 4, 2);  // an octahedron: a cut stone
  look.material = makeMaterial(byChance ? rgba255(255, 120, 210) : art::kDiamond);
  look.material->glossiness = 0.9f;
  // It reaches over the walls' tops: painted in a slice under them and one over.
  look.paintSliced = true;
  paint.pieces.push_back({look});
  auto& volume = d.addComponent<SphereCollider>();
  volume.setRadius(0.6f);  // 0.78 on the board: the ball passing the cell takes it
  volume.setTrigger(true);
  d.addComponent<QGetDiamond>();
  auto& spin = d.addComponent<QRotate>();
  spin.angles = {0.0f, 3.0f, 0.0f};
  spin.doLevitate = true;
  spin.magnitude = 0.15f;
  spin.frequency = 200.0f;
  if (byChance) d.addComponent<QDiamond_Appearance>().appearanceChance = 50;
}

void buildPost(World& w, GameObject board, const LevelMap& map, CellPos p, int n, BoardPaintOrder& paint) {
  GameObject post = w.create("Post " + std::to_string(n), board);
  const glm::vec3 at = maze::cellCentre(map, p, art::kCell);
  post.setLocalPosition(at + glm::vec3(0.0f, art::kWallHeight, 0.0f));
  // Painted with the wall under it (the same place across the row), above it.
  const float lo = at.z - art::kCell * 0.5f, hi = at.z + art::kCell * 0.5f;
  GameObject top = block(w, post, "Top", {0.0f, 0.35f, 0.0f}, {0.9f, 0.7f, 0.9f}, Color(1.0f));
  piece(paint, top, BoardPaintOrder::Group::Standing, lo, hi).material->glossiness = 0.6f;
  top.addComponent<QRandomColor>().colors = art::propColors();
  top.addComponent<QRotate>().angles = {0.0f, 2.0f, 0.0f};
  GameObject holder = w.create("Holder", top);
  GameObject cap = block(w, holder, "Cap", {0.0f, 0.45f, 0.0f}, {0.4f, 0.2f, 0.4f}, Color(1.0f));
  cap.addComponent<QRandomColor>().flag = true;
  piece(paint, cap, BoardPaintOrder::Group::Standing, lo, hi);
}

void buildLift(World& w, GameObject board, const LevelMap& map, const maze::LiftLane& lane, int n,
               BoardPaintOrder& paint) {
  const glm::vec3 from = maze::cellCentre(map, lane.from, art::kCell);
  const glm::vec3 to = maze::cellCentre(map, lane.to, art::kCell);
  GameObject lift = w.create("Lift " + std::to_string(n), board);
  lift.setLocalPosition(from);
  const float size = art::kCell * 0.96f;
  piece(paint, block(w, lift, "Platform", {0.0f, -0.2f, 0.0f}, {size, 0.4f, size}, art::kLift),
        BoardPaintOrder::Group::InFloor);
  boxCollider(lift, {0.0f, -0.2f, 0.0f}, {size, 0.4f, size});
  boxCollider(lift, {0.0f, 0.7f, 0.0f}, {size * 0.9f, 1.2f, size * 0.9f}, true);
  lift.addComponent<Lift>();
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Ride";
  clip->length = glm::length(to - from) / kLiftSpeed;
  clip->tracks.push_back({"", AnimProperty::PositionX, {{0.0f, from.x}, {clip->length, to.x}}});
  clip->tracks.push_back({"", AnimProperty::PositionZ, {{0.0f, from.z}, {clip->length, to.z}}});
  auto machine = std::make_shared<AnimatorController>();
  machine->states.push_back({"Ride", clip, 1.0f});
  lift.addComponent<Animator>().controller = machine;
  // The lane under it: a dark channel the platform slides over.
  for (CellPos p = lane.from;;) {
    const glm::vec3 at = maze::cellCentre(map, p, art::kCell);
    piece(paint, block(w, board, "Lane", at + glm::vec3(0.0f, -1.4f, 0.0f), {art::kCell, 0.2f, art::kCell}, art::kLane),
          BoardPaintOrder::Group::Under);
    if (p == lane.to) break;
    p = {p.row + (lane.to.row > p.row) - (lane.to.row < p.row), p.col + (lane.to.col > p.col) - (lane.to.col < p.col)};
  }
}

GameObject buildBoard(World& w, const LevelMap& map) {
  GameObject board = w.create("Board");
  auto& tilt = board.addComponent<MouseRotation>();
  tilt.rotSpeed = kRotSpeed;
  tilt.xClamp = {-map.tilt, map.tilt};
  tilt.zClamp = {-map.tilt, map.tilt};
  for (const art::CellRect& r : art::mergeCells(map, art::hasFloor))
    boxCollider(board, rectCentre(map, r, -art::kFloorThickness * 0.5f), rectSize(r, art::kFloorThickness));
  for (const art::CellRect& r : art::mergeCells(map, art::isWall))
    boxCollider(board, rectCentre(map, r, art::kWallHeight * 0.5f), rectSize(r, art::kWallHeight));

  // Drawn: the floor as its top and its edges, the walls as their sides and their tops.
  auto& paint = board.addComponent<BoardPaintOrder>();
  paint.board = board;
  paint.rows = map.rows;
  paint.cell = art::kCell;
  paint.floorThickness = art::kFloorThickness;
  paint.wallHeight = art::kWallHeight;
  const MaterialPtr floor = makeMaterial(art::kFloor), wall = makeMaterial(art::kWall);
  auto drawn = [&](const char* name, const MeshPtr& mesh, const MaterialPtr& material, glm::vec3 at) -> MeshRenderer& {
    GameObject o = w.create(name, board);
    o.setLocalPosition(at);
    auto& look = o.addComponent<MeshRenderer>();
    look.mesh = mesh;
    look.material = material;
    return look;
  };
  paint.pieces.push_back({drawn("FloorEdge", art::floorEdgeMesh(map), floor, {}), BoardPaintOrder::Group::FloorEdge});
  paint.pieces.push_back({drawn("Floor", art::floorTopMesh(map), floor, {}), BoardPaintOrder::Group::FloorTop});
  paint.pieces.push_back({drawn("WallSides", art::wallSidesMesh(map), wall, {}), BoardPaintOrder::Group::WallSides});
  paint.pieces.push_back({drawn("WallTops", art::wallTopsMesh(map), wall, {}), BoardPaintOrder::Group::WallTops});
  buildGoal(w, board, map, paint);
  int diamonds = 0, posts = 0;
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.cols; ++c) {
      const Cell cell = map.at({r, c});
      if (cell == Cell::Diamond || cell == Cell::ChanceDiamond)
        buildDiamond(w, board, map, {r, c}, ++diamonds, cell == Cell::ChanceDiamond, paint);
      else if (cell == Cell::Post)
        buildPost(w, board, map, {r, c}, ++posts, paint);
    }
  for (std::size_t i = 0; i < map.lifts.size(); ++i) buildLift(w, board, map, map.lifts[i], int(i) + 1, paint);
  return board;
}

GameObject buildBall(World& w, const LevelMap& map) {
  GameObject ball = w.create("Sphere");
  ball.setTag("Player");
  ball.setPosition(maze::cellCentre(map, map.start, art::kCell) + glm::vec3(0.0f, art::kBallRadius + 0.02f, 0.0f));
  auto& look = ball.addComponent<MeshRenderer>();
  look.mesh = makeSphere(art::kBallRadius);
  look.material = makeMaterial(art::kBall);
  look.material->glossiness = 0.8f;
  auto& body = ball.addComponent<Rigidbody>();
  body.setMass(1.0f);
  body.setDrag(0.25f);
  body.setAngularDrag(0.4f);
  body.setSleepingAllowed(false);
  auto& shape = ball.addComponent<SphereCollider>();
  shape.setRadius(art::kBallRadius);
  shape.setFriction(0.5f);
  auto& trail = ball.addComponent<TrailRenderer>();
  trail.time = 0.3f;
  trail.startColor = rgba255(255, 140, 140, 150);
  auto& hum = ball.addComponent<AudioSource>();
  hum.clip = art::rolling();
  hum.loop = true;
  hum.playOnAwake = true;
  hum.volume = 0.0f;
  auto& movement = ball.addComponent<QBallMovement>();
  GameObject pickup = w.create("getDiamondsound", ball);
  auto& ding = pickup.addComponent<AudioSource>();
  ding.clip = sounds::coin();
  ding.playOnAwake = true;
  pickup.setActive(false);
  movement.getDiamondsound = pickup;

  // The copy is placed upright wherever the ball bursts: the emitter under it
  // turns up out of the cup (its cone is along its forward), from a little
  // over the cup, so that it is painted over the floor (its place decides).
  GameObject confetti = w.create("Confetti");
  GameObject emitter = w.create("Burst", confetti);
  emitter.setLocalPosition({0.0f, 0.5f, 0.0f});
  emitter.setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  auto& burst = emitter.addComponent<ParticleSystem>();
  burst.bursts = {{0.0f, 60}};
  burst.duration = 0.5f;
  burst.playOnAwake = true;
  burst.startSpeed = 9.0f;
  burst.startSize = 0.25f;
  burst.startLifetime = 1.4f;
  burst.coneAngle = 40.0f;
  burst.gravityModifier = 0.08f;
  burst.startColor = rgba255(255, 214, 90);
  burst.endColor = rgba255(255, 90, 160, 0);
  confetti.setActive(false);
  movement.confetti = confetti;
  return ball;
}

// ---- the screen ---------------------------------------------------------------

// A card for three buttons; one row fewer takes 120 off its height.
GameObject card(World& w, GameObject canvas, const char* name, std::string_view title, Color titleColor, int buttons = 3) {
  CanvasGroup& panel = kit::panel(w, canvas, name);
  GameObject p = panel.gameObject();
  kit::dim(w, p, rgba255(10, 16, 28, 140));
  const float height = 640.0f - 120.0f * float(3 - buttons);
  GameObject c = kit::shape(w, p, "Card", Shape::RoundedRect, kit::at(kit::kCenter, {0, 0}, {560, height}),
                            {art::kCard, 0.1f, true});
  kit::text(w, c, "Title", title, kit::at(kit::kTop, {0, -60}, {520, 90}), {62, titleColor});
  return c;
}

// A card's buttons stand 120 apart, 84 high: one under the pointer (1.2 times)
// keeps clear of its neighbours.
constexpr float kCardRows[] = {350, 230, 110};

GameObject cardButton(World& w, GameObject parent, const char* name, GameObject target, float y, Color color,
                      std::string_view label) {
  GameObject b = kit::button(w, parent, name, kit::centred(kit::kBottom, {0, y}, {400, 84}), Shape::RoundedRect,
                             {color, 0.45f}, {target, name});
  kit::caption(w, b, label, {40, art::kWhite, true});
  return b;
}

void buildCanvas(World& w, const LevelMap& map, int level) {
  GameObject canvas = w.create(names::kCanvas);
  canvas.setTag("ButtonCanvas");
  canvas.addComponent<Canvas>();
  auto& screen = canvas.addComponent<QButtonCanvas>();

  // The bar lies on the sky above the board: opaque in the colour its dark
  // glass shows there (software GL fills opaque pixels far more cheaply than it
  // blends them), and so is the glass of its back button.
  const Color barColor = kit::over(art::kBar, art::kSky);
  GameObject bar = kit::shape(w, canvas, "TopBar", Shape::Rect, kit::at(kit::kTop, {0, 0}, {720, 150}),
                              {barColor, 0.0f, false});
  GameObject back = kit::button(w, bar, "back", kit::centred(kit::kLeft, {64, 0}, {92, 92}), Shape::RoundedRect,
                                {kit::over(art::kGlass, barColor), 0.3f}, {canvas, "back"});
  kit::icon(w, back, "Icon", Shape::Back, {52, 52}, art::kWhite);
  kit::text(w, bar, "LevelLabel", kit::say(w, texts::kLevel), kit::centred(kit::kLeft, {205, 26}, {150, 44}),
            {30, art::kWhite});
  screen.levelNumber = kit::text(w, bar, "levelNumber", "", kit::centred(kit::kLeft, {205, -22}, {150, 60}),
                                 {54, art::kWhite, true});
  kit::text(w, bar, "LevelTitle", kit::say(w, {map.titleZh, map.title}), kit::centred(kit::kCenter, {40, 0}, {250, 60}),
            {30, art::kWhite});
  kit::icon(w, bar, "DiamondIcon", Shape::Diamond, {44, 44}, art::kDiamond, {180, 0});
  screen.CoinShowText = kit::text(w, bar, "CoinShowText", "0", kit::centred(kit::kRight, {-100, 0}, {90, 60}),
                                  {40, art::kWhite, false, TextAnchor::MiddleLeft});

  GameObject video = kit::button(w, canvas, "VideoBtn", kit::centred(kit::kBottomRight, {-120, 80}, {200, 84}),
                                 Shape::RoundedRect, {art::kWarm, 0.45f}, {});
  kit::text(w, video, "Label", "+5", kit::centred(kit::kCenter, {22, 0}, {110, 80}), {40, art::kWhite, true});
  kit::icon(w, video, "Icon", Shape::Diamond, {40, 40}, art::kWhite, {-50, 0});
  screen.videoButton = video;

  // The hint sits on a dark pill like the top bar's, readable over the board's frame.
  if (level <= kHintLevels) {
    GameObject hint = kit::shape(w, canvas, "Hint", Shape::RoundedRect, kit::at(kit::kBottom, {0, 150}, {560, 110}),
                                 {art::kBar, 0.4f, false});
    kit::caption(w, hint, kit::say(w, texts::kTiltHint), {32, art::kWhite});
  }

  // After the last level "next" leads to the levels: no second button says the same.
  const bool last = level == maze::kLevelCount;
  GameObject won = card(w, canvas, "WinPanel", kit::say(w, texts::kWellRolled), art::kAccent, last ? 2 : 3);
  const std::string complete = std::string(kit::say(w, texts::kLevelCompleteBefore)) + std::to_string(level) +
                               std::string(kit::say(w, texts::kLevelCompleteAfter));
  kit::text(w, won, "Sub", complete, kit::at(kit::kTop, {0, -150}, {520, 50}), {34, art::kInk});
  const float* row = last ? kCardRows + 1 : kCardRows;
  cardButton(w, won, "Next", canvas, row[0], art::kAccent, kit::say(w, last ? texts::kLevels : texts::kNextLevel));
  cardButton(w, won, "Restart", canvas, row[1], art::kMuted, kit::say(w, texts::kPlayAgain));
  if (!last) cardButton(w, won, "back", canvas, row[2], art::kInk, kit::say(w, texts::kLevels));
  GameObject menu = kit::button(w, won, "MainMenu", kit::centred(kit::kTopRight, {-50, -50}, {70, 70}),
                                Shape::RoundedRect, {art::kMuted, 0.3f}, {canvas, "MainMenu"});
  kit::icon(w, menu, "Icon", Shape::Home, {44, 44}, art::kWhite);
  won.parent().setActive(false);
  screen.winPanel = won.parent();

  GameObject lost = card(w, canvas, "LosePanel", kit::say(w, texts::kBallFell), art::kWarm);
  kit::text(w, lost, "Sub", kit::say(w, texts::kTwoSecondsInAir), kit::at(kit::kTop, {0, -150}, {520, 50}),
            {34, art::kInk});
  cardButton(w, lost, "Restart", canvas, kCardRows[0], art::kAccent, kit::say(w, texts::kTryAgain));
  cardButton(w, lost, "back", canvas, kCardRows[1], art::kInk, kit::say(w, texts::kLevels));
  cardButton(w, lost, "MainMenu", canvas, kCardRows[2], art::kMuted, kit::say(w, texts::kMenu));
  lost.parent().setActive(false);
  screen.losePanel = lost.parent();
}

void buildBroken(World& w, int level, const maze::MapError& error) {
  w.engine().log().errorf("maze level {}: {}", level, error.text());
  GameObject camera = w.create(names::kMainCamera);
  camera.setTag(names::kMainCameraTag);
  camera.addComponent<Service>();
  camera.addComponent<Camera>().backgroundColor = art::kSky;
  GameObject canvas = w.create(names::kCanvas);
  canvas.setTag("ButtonCanvas");
  canvas.addComponent<Canvas>();
  canvas.addComponent<QButtonCanvas>();
  kit::text(w, canvas, "Error", std::string(kit::say(w, texts::kBrokenMap)) + error.text(),
            kit::at(kit::kCenter, {0, 80}, {640, 200}), {32, art::kWhite});
  GameObject back = kit::button(w, canvas, "back", kit::centred(kit::kCenter, {0, -120}, {300, 96}),
                                Shape::RoundedRect, {art::kInk, 0.45f}, {canvas, "back"});
  kit::caption(w, back, kit::say(w, texts::kLevels), {40, art::kWhite});
}

}  // namespace

void buildMazeLevel(World& w, int level) {
  maze::ParseResult parsed = maze_levels::parse(level);
  if (!parsed.map) {
    buildBroken(w, level, *parsed.error);
    return;
  }
  const LevelMap& map = *parsed.map;
  buildCamera(w, map);
  GameObject board = buildBoard(w, map);
  GameObject ball = buildBall(w, map);
  auto& paint = *board.getComponent<BoardPaintOrder>();
  paint.ball = *ball.getComponent<MeshRenderer>();
  paint.ballRadius = art::kBallRadius;

  auto& sound = w.create("Qsoundplay").addComponent<Qsoundplay>();
  sound.failed = sounds::fail();
  sound.victory = sounds::fanfare();
  sound.gameObject().addComponent<AudioSource>();
  w.create("DiamondWallet").addComponent<QDiamondCoins>();

  buildCanvas(w, map, level);

  auto& bot = w.create("MazeBot").addComponent<MazeBot>();
  bot.map = map;
  bot.path = maze::solveLevel(map).path;
  bot.cell = art::kCell;
  bot.board = board;
  bot.ball = ball;
}

}  // namespace bg
