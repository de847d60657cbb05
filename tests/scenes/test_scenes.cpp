// "EngineTest": a camera with a probe that talks to the host and the store, a
// canvas with buttons in each state a click can meet, and a timed routine.
// "EngineTest2" (build index 100): an empty room to load by index.

#include "tests/scenes/test_scenes.h"

#include <fmt/format.h>

#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace bg {

namespace {

class Probe : public Component {
  BG_COMPONENT_OPS(Probe)
 public:
  int clicks = 0;
  GameObject label;

  void awake() override { engine().log().info("probe: awake"); }
  void start() override {
    // A seeded draw, so the golden output shows the generator is reproducible.
    int roll = engine().random().range(0, 1000);
    engine().log().infof("probe: start, roll {}", roll);
    startCoroutine(countdown());
  }
  void update() override {
    const Input& in = engine().input();
    if (in.pointerDown()) engine().log().infof("probe: down at {} {}", in.pointerPosition().x, in.pointerPosition().y);
    if (in.pointerUp()) engine().log().info("probe: up");
    if (in.keyDown(Key::G)) engine().log().info("probe: key G");
  }
  Routine countdown() {
    co_await seconds(1.0);
    engine().store().setInt("timer", 1);
    engine().log().info("probe: one second passed");
  }

  void Count() {
    ++clicks;
    engine().store().setInt("clicks", clicks);
    if (auto* t = label.getComponent<Text>()) t->text = fmt::format("clicks: {}", clicks);
  }
  void AskVideo(int order) { engine().host().call("show_Inter_Video_Ad", order); }
  void GetVideoCallback(std::string answer) {
    engine().log().infof("probe: video answer {}", answer);
    engine().store().setString("videoAnswer", answer);
  }
  void GetValueOfVideoCallback(std::string value) { engine().store().setString("videoSwitch", value); }
  void GetValueOfCommentCallback(std::string value) { engine().store().setString("ratingSwitch", value); }
  void GameExit() { engine().log().info("probe: back key"); }
  void SetWeight(float w) { engine().store().setFloat("weight", w); }
  void Load(std::string scene) { engine().scenes().load(scene); }
};

const OperationTable& Probe::ops() {
  static const OperationTable table{
      op<&Probe::Count>("Count"),
      op<&Probe::AskVideo>("AskVideo"),
      op<&Probe::GetVideoCallback>("GetVideoCallback"),
      op<&Probe::GetValueOfVideoCallback>("GetValueOfVideoCallback"),
      op<&Probe::GetValueOfCommentCallback>("GetValueOfCommentCallback"),
      op<&Probe::GameExit>("GameExit"),
      op<&Probe::SetWeight>("SetWeight"),
      op<&Probe::Load>("Load"),
  };
  return table;
}

GameObject button(World& w, const char* name, GameObject parent, GameObject target) {
  GameObject b = w.create(name, parent);
  b.addComponent<Button>().bind(target, "Count");
  return b;
}

void buildEngineTest(World& w) {
  GameObject camera = w.create("Main Camera");
  camera.setTag("MainCamera");
  auto& probe = camera.addComponent<Probe>();
  // Ask for the switches as the game's bridge does when it is created.
  w.engine().host().call("get_Show_Video_Button");
  w.engine().host().call("get_Show_Cm_Button");

  GameObject canvas = w.create("Canvas");
  GameObject label = w.create("Label", canvas);
  label.addComponent<Text>().text = "clicks: 0";
  probe.label = label;
  button(w, "PressMe", canvas, camera);
  button(w, "Hidden", canvas, camera).setActive(false);
  GameObject locked = w.create("LockedPanel", canvas);
  locked.addComponent<CanvasGroup>().interactable = false;
  button(w, "Locked", locked, camera);
  // Two objects of one name: a path must say which.
  w.create("Twin", canvas);
  w.create("Twin", label);
}

}  // namespace

void registerTestScenes(Engine& engine) {
  engine.scenes().add("EngineTest", SceneManager::kNoIndex, buildEngineTest);
  engine.scenes().add("EngineTest2", 100, [](World& w) { w.create("Main Camera"); });
}

}  // namespace bg
