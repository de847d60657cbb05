/*
 * Registers a scene by name, with a builder function that fills a world with sprites, meshes under
 * a light, and a canvas. Registering creates no objects; they appear when the builder runs. The
 * world objects are laid out in units around the origin, in front of a camera 10 back along z,
 * while the canvas children are placed by their rect transforms.
 */
#include "tests/platform/desktop/chart_scene.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace bg::testing {

void addChartScene(Engine& engine) {
  engine.scenes().add(kChartScene, SceneManager::kNoIndex, [](World& w) {
    GameObject cam = w.create("Main Camera");
    cam.setTag("MainCamera");
    cam.setPosition({0, 0, -10});
    auto& c = cam.addComponent<Camera>();
    c.orthographic = true;
    c.orthographicSize = 5.0f;
    c.backgroundColor = {0.2f, 0.4f, 0.8f, 1.0f};

    GameObject sun = w.create("Sun");
    sun.setEulerAngles({50, -30, 0});
    sun.addComponent<DirectionalLight>();

    GameObject square = w.create("Square");
    auto& s = square.addComponent<SpriteRenderer>();
    s.sprite = makeSprite("Square", Shape::Rect, {2, 2});
    s.color = {1, 0, 0, 1};

    GameObject box = w.create("Box");
    // At 128 pixels a unit the centre lies 320 left of and 384 above the middle, at x 40 of a
    // window 720 wide.
    box.setPosition({-2.5f, 3, 0});
    auto& b = box.addComponent<MeshRenderer>();
    b.mesh = makeBox(glm::vec3(1.5f));
    b.material = makeMaterial({0, 1, 0, 1});
    // Without lighting the green stays as given, whatever the sun's angle.
    b.material->lit = false;

    GameObject ring = w.create("Ring");
    ring.setPosition({2.5f, 3, 0});
    auto& r = ring.addComponent<SpriteRenderer>();
    r.sprite = makeSprite("Ring", Shape::Ring, {2, 2});
    r.sprite.thickness = 0.3f;
    r.color = {1, 1, 0, 1};

    GameObject ball = w.create("Ball");
    ball.setPosition({0, -2.5f, 0});
    auto& m = ball.addComponent<MeshRenderer>();
    m.mesh = makeSphere(0.8f);
    m.material = makeMaterial({1.0f, 0.6f, 0.2f, 1});

    GameObject canvas = w.create("Canvas");
    canvas.addComponent<Canvas>();
    GameObject panel = w.create("Panel", canvas);
    panel.addComponent<RectTransform>().place({0.5f, 0.0f}, {0, 40}, {400, 120});
    auto& img = panel.addComponent<Image>();
    img.sprite = makeSprite("Panel", Shape::RoundedRect);
    img.color = {1, 1, 1, 1};
    GameObject label = w.create("Label", panel);
    label.addComponent<RectTransform>().stretch(40, 0, 0, 0);
    auto& t = label.addComponent<Text>();
    t.text = kChartText;
    t.fontSize = 56;
    t.color = {0, 0, 0, 1};
  });
}

}  // namespace bg::testing
