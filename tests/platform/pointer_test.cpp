// Pointer events on objects with colliders, through the camera at the pointer.
#include "platform/camera.h"
#include "platform/input.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics3d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace bg::test {
namespace {

// Drives the pointer through whole engine frames and checks which object hears of it. The fixture
// queues one event at a screen position and runs a frame; the camera turns that position into a
// ray, and the object whose collider is hit gets the callbacks. This component appends a word per
// callback to one list, so a test compares both which callbacks came and their order.
class PointerLog : public Component {
  BG_COMPONENT(PointerLog)
 public:
  std::vector<std::string> events;
  void onPointerEnter(const PointerEvent&) override { events.push_back("enter"); }
  void onPointerDown(const PointerEvent&) override { events.push_back("down"); }
  void onPointerUp(const PointerEvent&) override { events.push_back("up"); }
  void onPointerClick(const PointerEvent&) override { events.push_back("click"); }
  void onPointerLeave(const PointerEvent&) override { events.push_back("leave"); }
};

class PointerTest : public PhysicsTest {
 protected:
  // Runs a full frame for one event, so a down and an up sent through here fall in separate
  // frames. The pointer id is 0, and the key merely fills the last field of the event.
  void press(InputEvent::Kind kind, glm::vec2 at) {
    engine.input().queue({kind, 0, at, Key::Space});
    engine.frame();
  }
  // The middle of the screen: straight ahead of the camera.
  glm::vec2 middle() const { return {float(Screen::kReferenceWidth) / 2.0f, float(Screen::kReferenceHeight) / 2.0f}; }
};

TEST_F(PointerTest, TapOnAColliderGivesEnterDownUpClickLeave) {
  struct Case {
    const char* name;
    bool orthographic;
    std::function<void(GameObject)> addCollider;
  };
  const Case cases[] = {
      {"3D box", false, [](GameObject o) { o.addComponent<BoxCollider>(); }},
      {"3D trigger", false, [](GameObject o) { o.addComponent<SphereCollider>().setTrigger(true); }},
      {"2D circle", true, [](GameObject o) { o.addComponent<CircleCollider2D>(); }},
  };
  for (const Case& c : cases) {
    GameObject cam = make("Main Camera", {0.0f, 0.0f, -10.0f});
    cam.setTag("MainCamera");
    cam.addComponent<Camera>().orthographic = c.orthographic;
    GameObject target = make("Play", {0.0f, 0.0f, 0.0f});
    c.addCollider(target);
    auto& log = target.addComponent<PointerLog>();
    runFrames(2);

    press(InputEvent::Kind::PointerDown, middle());
    press(InputEvent::Kind::PointerUp, middle());
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter", "down", "up", "click", "leave"})) << c.name;

    // A press beside the object reaches nothing.
    log.events.clear();
    // A point near a corner, far from the target in the middle of the screen.
    press(InputEvent::Kind::PointerDown, {10.0f, 10.0f});
    press(InputEvent::Kind::PointerUp, {10.0f, 10.0f});
    EXPECT_TRUE(log.events.empty()) << c.name;
    // The cases share one engine, so both objects must go: a leftover collider at the origin would
    // still lie under the pointer in the next case.
    engine.world().destroyNow(cam);
    engine.world().destroyNow(target);
  }
}

TEST_F(PointerTest, TheNearerColliderTakesThePointer) {
  GameObject cam = make("Main Camera", {0.0f, 0.0f, -10.0f});
  cam.addComponent<Camera>();
  // Created before the near box, so being first in the world does not win. The centres lie 15 and
  // 10 units from the camera.
  GameObject far = make("Far", {0.0f, 0.0f, 5.0f});
  far.addComponent<BoxCollider>();
  auto& farLog = far.addComponent<PointerLog>();
  GameObject near = make("Near", {0.0f, 0.0f, 0.0f});
  near.addComponent<BoxCollider>();
  auto& nearLog = near.addComponent<PointerLog>();
  runFrames(1);
  press(InputEvent::Kind::PointerDown, middle());
  EXPECT_EQ(nearLog.events, (std::vector<std::string>{"enter", "down"}));
  EXPECT_TRUE(farLog.events.empty());
  // The near one goes away under the held pointer: the far one takes over.
  near.setActive(false);
  // The position has not changed; the event and its frame make the engine look again. The far box
  // gets an enter but no down, since the press began on the other object.
  press(InputEvent::Kind::PointerMove, middle());
  EXPECT_EQ(farLog.events, (std::vector<std::string>{"enter"}));
}

}  // namespace
}  // namespace bg::test
