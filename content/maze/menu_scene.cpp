// "MainMenu1": the tilt maze's menu. Everything the scene holds is built here:
//
//   Main Camera       Service, Camera
//   takeScreenShot    the G key's numbered screenshots (kept across loads)
//   MazeMenuBot       plays with --bot
//   Canvas            MMCanvas
//     Background      a board drawn in shapes (the sky is the camera's clear)
//     Title, Subtitle the game's name and tagline, above the board picture
//     PlayButton      -> "LevelSelection"
//     OnBackMain      the hub (with the hub's gravity)
//     banner          the collection's store page: Banner opens it, Close hides it
//
// Positions are reference pixels (720 x 1280) from the anchors given.
#include "content/maze/maze_art.h"
#include "content/maze/maze_content.h"
#include "content/screen_kit.h"
#include "maze/maze_bot.h"
#include "maze/mm_canvas.h"
#include "maze/take_screen_shot.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "shell/button_effect.h"
#include "shell/names.h"
#include "shell/service.h"
#include "shell/texts.h"

namespace bg {

namespace {

namespace art = maze_art;

// The store page of the collection, opened by the banner.
constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.ballgames.collection";

// A small board drawn in shapes: walls, the cup and the ball.
struct Piece {
  Shape shape;
  glm::vec2 center, size;
  Color color;
};
constexpr Piece kBoardPicture[] = {
    {Shape::RoundedRect, {0, 0}, {420, 420}, art::kFloorEdge},
    {Shape::RoundedRect, {0, 0}, {392, 392}, art::kFloor},
    {Shape::Rect, {-100, 120}, {200, 34}, art::kWall},
    {Shape::Rect, {90, -10}, {34, 220}, art::kWall},
    {Shape::Rect, {-60, -110}, {180, 34}, art::kWall},
    {Shape::Rect, {140, 140}, {110, 34}, art::kWall},
    {Shape::Circle, {130, -140}, {78, 78}, art::kGoalRing},
    {Shape::Circle, {130, -140}, {56, 56}, art::kCup},
    {Shape::Circle, {-120, 30}, {66, 66}, art::kBall},
    {Shape::Diamond, {-20, 40}, {40, 40}, art::kDiamond},
};

}  // namespace

void buildMazeMenu(World& w) {
  GameObject camera = w.create(names::kMainCamera);
  camera.setTag(names::kMainCameraTag);
  camera.addComponent<Service>();
  camera.addComponent<Camera>().backgroundColor = art::kSky;
  w.create("takeScreenShot").addComponent<takeScreenShot>();
  w.create("MazeMenuBot").addComponent<MazeMenuBot>();

  GameObject canvas = w.create(names::kCanvas);
  canvas.addComponent<Canvas>();
  auto& menu = canvas.addComponent<MMCanvas>();
  menu.storeLink = kStoreLink;

  // The camera's clear is the sky; a painted full-screen rect would only fill it again.
  GameObject background = kit::fill(w, canvas, "Background");
  GameObject picture = kit::rect(w, background, "Picture", kit::centred(kit::kCenter, {0, 60}, {420, 420}));
  kit::turn(picture, 8.0f);
  for (const Piece& p : kBoardPicture)
    kit::shape(w, picture, "Piece", p.shape, kit::centred(kit::kCenter, p.center, p.size), {p.color});

  kit::text(w, canvas, "Title", kit::say(w, texts::kTiltMazeName), kit::at(kit::kTop, {0, -150}, {640, 130}),
            {104, art::kWhite, true});
  kit::text(w, canvas, "Subtitle", kit::say(w, texts::kMazeTagline), kit::at(kit::kTop, {0, -280}, {640, 50}),
            {36, rgba255(200, 220, 240)});

  GameObject play = kit::button(w, canvas, "PlayButton", kit::centred(kit::kBottom, {0, 330}, {360, 120}),
                                Shape::RoundedRect, {art::kAccent, 0.5f}, {canvas, "PlayButton"});
  play.setTag(std::string(ButtonEffect::kSlowTag));
  kit::caption(w, play, kit::say(w, texts::kPlay), {58, art::kWhite, true});

  GameObject home = kit::button(w, canvas, "OnBackMain", kit::centred(kit::kTopLeft, {70, -60}, {92, 92}),
                                Shape::RoundedRect, {kit::over(art::kGlass, art::kSky), 0.3f}, {canvas, "OnBackMain"});
  kit::icon(w, home, "Icon", Shape::Home, {54, 54}, art::kWhite);

  // The banner: a strip at the bottom that opens the store page, with its close mark.
  GameObject banner = kit::button(w, canvas, "banner", kit::centred(kit::kBottom, {0, 120}, {620, 110}),
                                  Shape::RoundedRect, {art::kCard, 0.3f}, {canvas, "Banner"});
  kit::text(w, banner, "Label", kit::say(w, texts::kMoreOnStore), kit::centred(kit::kCenter, {-30, 0}, {480, 60}),
            {32, art::kInk});
  GameObject close = kit::button(w, banner, "Close", kit::centred(kit::kRight, {-44, 0}, {64, 64}), Shape::Circle,
                                 {art::kMuted}, {canvas, "Close"});
  kit::icon(w, close, "Icon", Shape::Cross, {30, 30}, art::kWhite);
  menu.banner = banner;
}

}  // namespace bg
