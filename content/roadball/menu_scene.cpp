// "Menu": the road ball game's loading screen; "Game" follows two seconds later.
//
//   Main Camera     Service, Camera
//   AdMobManager    BAdMobManager (kept across loads)
//   BGMusic         the game's music (kept across loads)
//   Loader          BMenu
//   Canvas
//     Background    sky to grass
//       Title, Ball, Hint, Bar (Fill)
#include "content/roadball/roadball_content.h"
#include "content/roadball/roadball_look.h"
#include "content/roadball/shared_objects.h"
#include "content/screen_kit.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "roadball/bmenu.h"
#include "shell/names.h"
#include "shell/texts.h"

namespace bg {

namespace {

namespace look = roadball_look;

// The loading bar grows over the wait.
class LoadingBar : public Component {
  BG_COMPONENT(LoadingBar)
 public:
  Ref<RectTransform> fill;
  float width = 440.0f;
  float elapsed = 0.0f;
  void update() override {
    elapsed += engine().time().deltaTime();
    if (RectTransform* r = fill.get()) r->sizeDelta.x = width * std::min(1.0f, elapsed / BMenu::kWaitSeconds);
  }
};

}  // namespace

void buildRoadBallMenu(World& w) {
  roadball_scene::mainCamera(w);
  roadball_scene::adPlaceholder(w);
  roadball_scene::music(w);
  w.create("Loader").addComponent<BMenu>();

  GameObject canvas = w.create(names::kCanvas);
  canvas.addComponent<Canvas>();
  GameObject bg = kit::fill(w, canvas, "Background");
  kit::paint(bg, Shape::Rect, {look::kSky});
  kit::shape(w, bg, "Grass", Shape::Rect, kit::at(kit::kBottom, {0, 0}, {720, 420}), {look::kGrass});
  kit::shape(w, bg, "Road", Shape::Rect, kit::at(kit::kBottom, {0, 230}, {720, 110}), {look::kAsphalt});
  kit::shape(w, bg, "Ball", Shape::Circle, kit::centred(kit::kBottom, {0, 400}, {150, 150}), {look::kBall});
  kit::text(w, bg, "Title", kit::say(w, texts::kRoadBallName), kit::at(kit::kTop, {0, -260}, {640, 140}), {110, look::kInk, true});
  kit::text(w, bg, "Hint", kit::say(w, texts::kRoadBallTagline), kit::at(kit::kTop, {0, -420}, {640, 60}),
            {32, look::kInk});
  GameObject bar = kit::shape(w, bg, "Bar", Shape::RoundedRect, kit::at(kit::kCenter, {0, -40}, {460, 36}),
                              {look::kDark, 0.5f});
  GameObject fill = kit::shape(w, bar, "Fill", Shape::RoundedRect, kit::at(kit::kLeft, {10, 0}, {0, 20}),
                               {look::kAccent, 0.5f});
  auto& loading = bar.addComponent<LoadingBar>();
  loading.fill = fill.getComponent<RectTransform>();
}

}  // namespace bg
