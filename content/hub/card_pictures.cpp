// The five card pictures. Each is a short list of shapes: what it is, where its
// centre sits in the picture, its size and colour. Later shapes draw on top.
#include "content/hub/card_pictures.h"

#include <array>

#include "content/screen_kit.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace bg::hub {

namespace {

constexpr Color kWhite = rgba255(255, 255, 255);
constexpr Color kNavy = rgba255(44, 56, 96);
constexpr Color kYellow = rgba255(255, 202, 40);
constexpr Color kOrange = rgba255(255, 112, 67);
constexpr Color kPink = rgba255(255, 105, 150);
constexpr Color kGreen = rgba255(102, 187, 106);
constexpr Color kTeal = rgba255(38, 198, 218);
constexpr Color kPurple = rgba255(149, 97, 226);

// The picture's window: what a shape laid on it is drawn opaque over.
Color windowOf(GameObject picture) {
  const Image* window = picture.getComponent<Image>();
  return window ? window->color : kWhite;
}

// A ball: the body and a small light spot up left, so it reads as round.
void ball(World& w, GameObject parent, glm::vec2 at, float diameter, Color color) {
  GameObject b = kit::shape(w, parent, "Ball", Shape::Circle, kit::onGrid(at, glm::vec2(diameter)), {color});
  kit::shape(w, b, "Shine", Shape::Circle, kit::onGrid(diameter * glm::vec2(0.34f, 0.66f), glm::vec2(diameter * 0.3f)),
             {kit::over(rgba255(255, 255, 255, 170), color)});
}

// Dots of a ball's path, fading towards its start.
void trail(World& w, GameObject parent, std::initializer_list<glm::vec2> dots) {
  float alpha = 90.0f, size = 7.0f;
  for (glm::vec2 d : dots) {
    kit::shape(w, parent, "Trail", Shape::Circle, kit::onGrid(d, glm::vec2(size)), {rgba255(255, 255, 255, int(alpha))});
    alpha += 50.0f;
    size += 2.0f;
  }
}

void arc(World& w, GameObject parent, glm::vec2 at, float diameter, float from, float to, float thickness, Color c) {
  GameObject o = kit::shape(w, parent, "CirclePart", Shape::RingArc, kit::onGrid(at, glm::vec2(diameter)), {c});
  Image* img = o.getComponent<Image>();
  img->sprite.arcStart = from;
  img->sprite.arcEnd = to;
  img->sprite.thickness = thickness;
}

}  // namespace

void drawHopPicture(World& w, GameObject p) {
  // Two coloured lines above with a gap, the four-coloured circle, the ball hopping up through both.
  kit::shape(w, p, "Line", Shape::Line, kit::onGrid({72, 150}, {112, 12}), {kWhite});
  kit::shape(w, p, "Line", Shape::Line, kit::onGrid({208, 150}, {112, 12}), {kYellow});
  const std::array<Color, 4> parts{kYellow, kWhite, kNavy, kTeal};
  for (int i = 0; i < 4; ++i) arc(w, p, {140, 84}, 104, 90.0f * float(i), 90.0f * float(i + 1), 0.24f, parts[size_t(i)]);
  trail(w, p, {{140, 14}, {140, 30}, {140, 48}});
  ball(w, p, {140, 78}, 28, kYellow);
}

void drawTowerPicture(World& w, GameObject p) {
  // The pole, four discs with a dark danger part on two, the ball bouncing on top.
  kit::shape(w, p, "Pole", Shape::RoundedRect, kit::onGrid({140, 80}, {26, 164}),
             {kit::over(rgba255(255, 255, 255, 220), windowOf(p))});
  struct Disc {
    float y;
    Color color;
    float danger;  // x of the dark part, 0 for none
  };
  const std::array<Disc, 4> discs{{{26, kGreen, 0}, {60, kPink, 196}, {94, kYellow, 0}, {128, kTeal, 84}}};
  for (const Disc& d : discs) {
    GameObject disc = kit::shape(w, p, "Disc", Shape::RoundedRect, kit::onGrid({140, d.y}, {212, 24}), {d.color, 1.0f});
    if (d.danger > 0)
      kit::shape(w, disc, "Danger", Shape::RoundedRect, kit::onGrid({d.danger - 34, 12}, {52, 24}), {kNavy, 1.0f});
  }
  ball(w, p, {184, 152}, 26, kOrange);
}

void drawSplashPicture(World& w, GameObject p) {
  // Water below, four round pads in a row, the ball jumping from the second to the third.
  kit::shape(w, p, "Water", Shape::RoundedRect, kit::onGrid({140, 24}, {264, 40}),
             {kit::over(rgba255(30, 136, 229, 150), windowOf(p)), 0.5f});
  const std::array<Color, 4> pads{kWhite, kYellow, kPink, kWhite};
  for (int i = 0; i < 4; ++i) {
    float x = 44.0f + 64.0f * float(i);
    kit::shape(w, p, "PadSide", Shape::RoundedRect, kit::onGrid({x, 44}, {58, 16}), {rgba255(21, 101, 192, 200), 1.0f});
    kit::shape(w, p, "Pad", Shape::Circle, kit::onGrid({x, 52}, {58, 20}), {pads[size_t(i)]});
  }
  for (auto [at, size] : {std::pair{glm::vec2(92, 74), 9.0f}, {glm::vec2(124, 78), 7.0f}, {glm::vec2(100, 88), 6.0f}})
    kit::shape(w, p, "Drop", Shape::Circle, kit::onGrid(at, glm::vec2(size)), {kWhite});
  trail(w, p, {{116, 100}, {126, 118}, {140, 130}});
  ball(w, p, {160, 134}, 30, kOrange);
}

void drawRoadBallPicture(World& w, GameObject p) {
  // A road up the middle with its dashed line, houses and trees on both sides, the ball on the road.
  kit::shape(w, p, "Road", Shape::Rect, kit::onGrid({140, 84}, {96, 168}), {rgba255(84, 96, 112)});
  for (int i = 0; i < 4; ++i)
    kit::shape(w, p, "Dash", Shape::RoundedRect, kit::onGrid({140, 18.0f + 44.0f * float(i)}, {8, 24}), {kWhite});
  struct House {
    glm::vec2 at;
    float size;
    Color color;
  };
  const std::array<House, 4> houses{{{{46, 118}, 64, kOrange}, {{236, 120}, 64, kPurple},
                                     {{38, 42}, 58, kYellow}, {{240, 44}, 58, kPink}}};
  for (const House& h : houses) kit::shape(w, p, "House", Shape::Home, kit::onGrid(h.at, glm::vec2(h.size)), {h.color});
  for (glm::vec2 at : {glm::vec2(72, 80), glm::vec2(210, 82)})
    kit::shape(w, p, "Tree", Shape::Circle, kit::onGrid(at, {26, 26}), {rgba255(56, 142, 60)});
  trail(w, p, {{140, 18}, {140, 34}});
  ball(w, p, {140, 58}, 36, kYellow);
}

void drawTiltMazePicture(World& w, GameObject p) {
  // A wooden board turned a little, its frame and inner walls, a goal hole and the ball.
  GameObject frame = kit::turn(
      kit::shape(w, p, "Board", Shape::RoundedRect, kit::onGrid({140, 84}, {204, 136}), {rgba255(141, 94, 60), 0.12f}),
      -7.0f);
  GameObject board =
      kit::shape(w, frame, "Floor", Shape::RoundedRect, kit::onGrid({102, 68}, {186, 118}), {rgba255(255, 213, 140), 0.08f});
  struct Wall {
    glm::vec2 at, size;
  };
  const std::array<Wall, 4> walls{{{{54, 80}, {10, 74}}, {{104, 36}, {10, 58}}, {{132, 86}, {60, 10}},
                                   {{148, 32}, {10, 50}}}};
  for (const Wall& wall : walls)
    kit::shape(w, board, "Wall", Shape::RoundedRect, kit::onGrid(wall.at, wall.size), {rgba255(141, 94, 60)});
  kit::shape(w, board, "Goal", Shape::Circle, kit::onGrid({164, 94}, {26, 26}), {rgba255(62, 39, 35)});
  kit::shape(w, board, "GoalRim", Shape::Ring, kit::onGrid({164, 94}, {32, 32}), {kGreen});
  ball(w, board, {28, 26}, 24, rgba255(176, 190, 197));
}

}  // namespace bg::hub
