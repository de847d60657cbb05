/*
 * Fills two scenes with engine objects and registers their builders by name, so registration has
 * to come before a scene is loaded. Each builder starts from the World it is given and shares no
 * objects with the other. The shapes grid sets no motion of its own, while the showcase moves
 * three balls from the engine's clock, runs a looping particle system and lays a canvas over it.
 * Canvas parts come from two helpers that create a child under a given parent and return it, so
 * parents are made first and the result can be adjusted or given children of its own.
 */
#include "tests/platform/desktop/showcase_scene.h"

#include <cmath>

#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace bg::testing {

namespace {

// Turns and bobs the balls so trails and the frame cost are those of a moving scene.
class Orbit : public Component {
  BG_COMPONENT(Orbit)
 public:
  float radius = 1.5f;
  // Radians per unit of engine time: at the scene's 0.8 a full turn takes about 7.9.
  float speed = 1.0f;
  float phase = 0.0f;
  void update() override {
    // The place is worked out from the clock rather than added up frame by frame, so the same time
    // gives the same position whatever the frame rate.
    float t = engine().time().time() * speed + phase;
    // The circle is centred on the tower at z = 4. The height runs between 0.6 and 1.0, and abs()
    // makes it peak four times a turn.
    gameObject().setPosition({radius * std::cos(t), 0.6f + 0.4f * std::abs(std::sin(t * 2.0f)), 4.0f + radius * std::sin(t)});
  }
};

GameObject uiBox(World& w, const char* name, GameObject parent, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                 Shape shape, Color color) {
  GameObject o = w.create(name, parent);
  o.addComponent<RectTransform>().place(anchor, pos, size);
  auto& img = o.addComponent<Image>();
  img.sprite = makeSprite(name, shape);
  // Set for whatever shape is passed; callers do not choose their own rounding.
  img.sprite.radius = 0.45f;
  img.color = color;
  return o;
}

GameObject uiText(World& w, const char* name, GameObject parent, const char* text, float size, Color color,
                  TextAnchor align = TextAnchor::MiddleCenter) {
  GameObject o = w.create(name, parent);
  // The text fills its parent, so the alignment alone places it until a caller stretches it again
  // with insets.
  o.addComponent<RectTransform>().stretch();
  auto& t = o.addComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  return o;
}

}  // namespace

namespace {

void buildShapes(World& w) {
  GameObject cam = w.create("Main Camera");
  cam.setTag("MainCamera");
  cam.setPosition({0, 0, -10});
  auto& c = cam.addComponent<Camera>();
  c.orthographic = true;
  c.orthographicSize = 8;
  c.backgroundColor = rgba255(38, 50, 56);
  // The loop below counts to 20 by hand, so this list and that count must change together.
  const Shape shapes[] = {Shape::Rect,     Shape::RoundedRect, Shape::Circle,  Shape::Ring,     Shape::RingArc,
                          Shape::Line,     Shape::Star,        Shape::Triangle, Shape::Diamond, Shape::Heart,
                          Shape::Cross,    Shape::Check,       Shape::Speaker, Shape::SpeakerOff, Shape::Back,
                          Shape::Pause,    Shape::Home,        Shape::Lock,    Shape::Coin,     Shape::Acorn};
  const Color colors[] = {rgba255(255, 112, 67), rgba255(255, 202, 40), rgba255(102, 187, 106), rgba255(66, 165, 245),
                          rgba255(171, 71, 188)};
  for (int i = 0; i < 20; ++i) {
    GameObject o = w.create("Shape");
    // Four columns and five rows, the row coming from integer division: i = 7, the triangle, lands
    // in column 3 of row 1 at (3, 3.4).
    o.setPosition({-3.0f + float(i % 4) * 2.0f, 6.0f - float(i / 4) * 2.6f, 0});
    auto& s = o.addComponent<SpriteRenderer>();
    s.sprite = makeSprite("Shape", shapes[i], {1.6f, shapes[i] == Shape::Line ? 0.3f : 1.6f});
    s.sprite.thickness = 0.25f;
    // Degrees, set on each sprite alike; the RingArc entry shows 140 of them.
    s.sprite.arcStart = 20;
    s.sprite.arcEnd = 160;
    // Five colours over four columns keep neighbours apart: the shape below is i + 4, which never
    // has the same remainder.
    s.color = colors[i % 5];
  }
  // The hop game's circle: two ring halves of different colours.
  for (int half = 0; half < 2; ++half) {
    GameObject o = w.create(half ? "CirclePartUp" : "CirclePartDown");
    o.setPosition({0, -7.0f, 0});
    auto& s = o.addComponent<SpriteRenderer>();
    // Both halves share one position, 180 to 360 degrees in orange and 0 to 180 in white, and
    // close into a full circle.
    s.sprite = makeRingArc("Part", half ? 0.0f : 180.0f, half ? 180.0f : 360.0f, 0.18f, 1.8f);
    s.color = half ? rgba255(255, 255, 255) : rgba255(255, 112, 67);
  }
}

}  // namespace

void addShowcaseScene(Engine& engine) {
  engine.scenes().add(kShapesScene, SceneManager::kNoIndex, buildShapes);
  engine.scenes().add(kShowcaseScene, SceneManager::kNoIndex, [](World& w) {
    GameObject cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0, 5.5f, -4.5f});
    cam.setEulerAngles({38, 0, 0});
    auto& c = cam.addComponent<Camera>();
    c.fieldOfView = 60;
    c.backgroundColor = rgba255(255, 214, 165);
    cam.addComponent<AudioSource>();

    GameObject sun = w.create("Sun");
    sun.setEulerAngles({55, -35, 0});
    sun.addComponent<DirectionalLight>();

    GameObject floor = w.create("Floor");
    // Half the 0.2 height below zero puts the top of the floor at y = 0.
    floor.setPosition({0, -0.1f, 4});
    auto& f = floor.addComponent<MeshRenderer>();
    f.mesh = makeCylinder(4.0f, 0.2f, 64);
    f.material = makeMaterial(rgba255(255, 245, 235));
    f.material->glossiness = 0.1f;

    GameObject tower = w.create("Tower");
    tower.setPosition({0, 0, 4});
    for (int i = 0; i < 4; ++i) {
      GameObject disc = w.create("Disc", tower);
      // Discs sit at heights 0.5, 1.4, 2.3 and 3.2, each turned 40 degrees further than the one
      // below.
      disc.setLocalPosition({0, 0.5f + float(i) * 0.9f, 0});
      disc.setLocalEulerAngles({0, float(i) * 40.0f, 0});
      auto& d = disc.addComponent<MeshRenderer>();
      d.mesh = makeDisc(0.35f, 1.2f, 0.3f, {{0, 50}});
      d.material = makeMaterial(i % 2 ? rgba255(255, 112, 67) : rgba255(66, 165, 245));
    }
    GameObject pole = w.create("Pole", tower);
    // Half of its 3.6 height, so the pole stands on the floor and rises past the top disc.
    pole.setLocalPosition({0, 1.8f, 0});
    pole.addComponent<MeshRenderer>().mesh = makeCylinder(0.3f, 3.6f);

    GameObject ramp = w.create("Ramp");
    ramp.setPosition({-2.6f, 0, 5.5f});
    auto& r = ramp.addComponent<MeshRenderer>();
    r.mesh = makeRamp(1.2f, 0.6f, 1.6f);
    r.material = makeMaterial(rgba255(102, 187, 106));

    const Color ballColors[] = {rgba255(255, 193, 7), rgba255(171, 71, 188), rgba255(38, 198, 218)};
    for (int i = 0; i < 3; ++i) {
      GameObject ball = w.create("Ball");
      auto& m = ball.addComponent<MeshRenderer>();
      m.mesh = makeSphere(0.32f);
      m.material = makeMaterial(ballColors[i]);
      auto& o = ball.addComponent<Orbit>();
      o.radius = 2.2f;
      o.speed = 0.8f;
      // 2.1 radians is close to a third of a turn, which spaces the three balls evenly.
      o.phase = float(i) * 2.1f;
      auto& t = ball.addComponent<TrailRenderer>();
      t.startWidth = 0.3f;
      t.startColor = ballColors[i];
      // The same colour with zero alpha, so the tail fades out without changing hue.
      t.endColor = {ballColors[i].x, ballColors[i].y, ballColors[i].z, 0.0f};
    }

    GameObject sparks = w.create("Sparks");
    sparks.setPosition({0, 3.8f, 4});
    sparks.setEulerAngles({-90, 0, 0});
    auto& ps = sparks.addComponent<ParticleSystem>();
    ps.loop = true;
    // With a lifetime of 1.2 this settles at about 48 live particles.
    ps.rateOverTime = 40;
    ps.coneAngle = 35;
    ps.startSpeed = 2.5f;
    ps.startSize = 0.18f;
    ps.startLifetime = 1.2f;
    ps.gravityModifier = 0.3f;
    ps.startColor = rgba255(255, 255, 255);
    ps.play();

    // The canvas: title, coins, five game buttons, the sound button.
    GameObject canvas = w.create("Canvas");
    canvas.addComponent<Canvas>();
    GameObject title = uiBox(w, "Title", canvas, {0.5f, 1}, {0, -150}, {560, 130}, Shape::RoundedRect, rgba255(255, 255, 255, 235));
    // uiText() has just added the Text, so the lookup finds it and the reference can be bound.
    auto& tt = uiText(w, "TitleText", title, "球球合集", 72, rgba255(51, 57, 77)).getComponent<Text>()[0];
    tt.shadow = false;
    GameObject coins = uiBox(w, "Coins", canvas, {0, 1}, {170, -50}, {260, 70}, Shape::RoundedRect, rgba255(51, 57, 77, 200));
    uiBox(w, "CoinIcon", coins, {0, 0.5f}, {38, 0}, {52, 52}, Shape::Coin, rgba255(255, 202, 40));
    GameObject coinText = uiText(w, "CoinText", coins, "5000", 40, Color(1.0f));
    // Replaces the full stretch from uiText(); the 70 keeps the number clear of the coin icon.
    coinText.getComponent<RectTransform>()->stretch(70, 0, 10, 0);
    GameObject sound = uiBox(w, "Sound", canvas, {1, 1}, {-60, -50}, {80, 80}, Shape::Circle, rgba255(51, 57, 77, 200));
    uiBox(w, "SoundIcon", sound, {0.5f, 0.5f}, {0, 0}, {50, 50}, Shape::Speaker, Color(1.0f));

    struct Game {
      const char* name;
      Shape icon;
      Color color;
    };
    const Game games[] = {{"跳跳球", Shape::Acorn, rgba255(255, 112, 67)},
                          {"螺旋塔", Shape::Diamond, rgba255(66, 165, 245)},
                          {"水花跳台", Shape::Star, rgba255(38, 198, 218)},
                          {"滚球大作战", Shape::Heart, rgba255(102, 187, 106)},
                          {"迷宫倾斜", Shape::Lock, rgba255(171, 71, 188)}};
    for (int i = 0; i < 5; ++i) {
      // Rows step down from 620 to 148; 118 apart and 100 high, they leave gaps of 18.
      GameObject b = uiBox(w, games[i].name, canvas, {0.5f, 0}, {0, 620 - float(i) * 118}, {520, 100},
                           Shape::RoundedRect, games[i].color);
      b.addComponent<Button>();
      uiBox(w, "Icon", b, {0, 0.5f}, {60, 0}, {64, 64}, games[i].icon, Color(1.0f));
      GameObject label = uiText(w, "Label", b, games[i].name, 44, Color(1.0f));
      label.getComponent<Text>()->shadow = true;
      uiBox(w, "Play", b, {1, 0.5f}, {-55, 0}, {40, 40}, Shape::Triangle, rgba255(255, 255, 255, 200));
    }
    // Text without a box behind it, placed directly since uiText() would stretch it over the whole
    // canvas.
    GameObject best = w.create("Best", canvas);
    best.addComponent<RectTransform>().place({0.5f, 0}, {0, 70}, {600, 60});
    auto& bt = best.addComponent<Text>();
    bt.text = "最高分: 128    时间：59    米";
    bt.fontSize = 34;
    bt.color = rgba255(51, 57, 77);
  });
}

}  // namespace bg::testing
