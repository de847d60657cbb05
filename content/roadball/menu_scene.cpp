// "Menu": the road ball game's loading screen; "Game" follows two seconds later.
//
//   Main Camera     Service, Camera
//   AdMobManager    BAdMobManager (kept across loads)
//   BGMusic         the game's music (kept across loads)
//   Loader          BMenu
//                   (and the town's navigation mesh, baked ahead for "Game" while this shows)
//   WarmUp          WarmUp: one frame each, from the second frame on, out of sight behind
//     Flat, Near,   the background: a mesh of each kind "Game" draws (a flat one, a
//     Unlit         curved one near, an unlit one: the sky round the town), so software
//                   GL has compiled their shaders, and the letters below, so their
//                   glyphs are made, before the game's first frame
//   Canvas
//     Letters       every letter "Game" shows, a few to each, unseen (clear)
//     Background    sky to grass
//       Title, Ball, Hint, Bar (Fill)
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/roadball/roadball_content.h"
#include "content/roadball/roadball_look.h"
#include "content/roadball/shared_objects.h"
#include "content/roadball/town.h"
#include "content/screen_kit.h"
#include "platform/physics/navigation.h"
#include "platform/camera.h"
#include "platform/mesh.h"
#include "platform/render.h"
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

// Shows its steps one at a time, each for one frame, from the screen's second
// frame on: each step's cost falls on a frame of its own.
class WarmUp : public Component {
  BG_COMPONENT(WarmUp)
 public:
  std::vector<GameObject> steps;
  int frame = 0;
  void update() override {
    const int now = frame++ - 1;
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i].setActive(int(i) == now);
    if (now >= int(steps.size())) setEnabled(false);
  }
};

// The different letters of a UTF-8 text, in groups of `size`.
std::vector<std::string> lettersInGroups(std::string_view text, std::size_t size) {
  std::vector<std::string> groups;
  std::set<std::string_view> seen;
  std::size_t inGroup = size;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const std::string_view letter = text.substr(i, end - i);
    i = end;
    if (letter == " " || !seen.insert(letter).second) continue;
    if (inGroup == size) {
      groups.emplace_back();
      inGroup = 0;
    }
    groups.back() += letter;
    ++inGroup;
  }
  return groups;
}

void warmUp(World& w, GameObject canvas) {
  GameObject root = w.create("WarmUp");
  auto& warm = root.addComponent<WarmUp>();
  auto mesh = [&](const char* name, MeshPtr m, glm::vec3 at, bool lit = true) {
    GameObject o = w.create(name, root);
    o.setPosition(at);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::move(m);
    r.material = makeMaterial(look::kBall);
    r.material->lit = lit;
    warm.steps.push_back(o);
  };
  mesh("Flat", makeBox(glm::vec3(0.4f)), {0.3f, 0.0f, 2.0f});
  mesh("Near", makeSphere(0.2f, 24, 16), {-0.3f, 0.0f, 2.0f});
  mesh("Unlit", makeBox(glm::vec3(0.4f)), {0.0f, 0.0f, 2.0f}, false);
  // A few new letters a frame: making a glyph costs about a millisecond.
  for (const std::string& some : lettersInGroups(roadBallGameLetters(w), 8)) {
    GameObject letters = kit::fill(w, canvas, "Letters");
    kit::write(letters, some, {40, Color(0.0f)});
    warm.steps.push_back(letters);
  }
  for (GameObject o : warm.steps) o.setActive(false);
}

}  // namespace

void buildRoadBallMenu(World& w) {
  // Drawn as "Game" draws, so the warm-up readies what the game uses.
  roadball_scene::mainCamera(w).getComponent<Camera>()->depthFree = true;
  roadball_scene::adPlaceholder(w);
  roadball_scene::music(w);
  w.create("Loader").addComponent<BMenu>();
  Navigation::bakeAhead(w.engine(), town::navigationBoxes());

  GameObject canvas = w.create(names::kCanvas);
  canvas.addComponent<Canvas>();
  warmUp(w, canvas);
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
