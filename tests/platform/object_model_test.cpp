// The object model: the moments of a component and their place in a frame,
// weak handles, the three kinds of destruction, objects that survive loads,
// the hierarchy, and operations called by name.

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/world.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using bg::Component;
using bg::GameObject;

// Every moment of every Probe lands here as "<object>:<moment>".
std::vector<std::string>& trace() {
  // The list is shared by the tests of this file and outlives each engine, so the fixture's
  // constructor clears it; otherwise one test would see the moments of another.
  static std::vector<std::string> t;
  return t;
}

// A component that records its moments. Tests hang actions on a moment by name;
// they run after the moment is recorded.
class Probe : public Component {
  // The macro declares ops(), which is defined after the class and lists what sendMessage can call
  // on this component.
  BG_COMPONENT_OPS(Probe)
 public:
  // The keys are the strings given to hit(), "Ping" included. A misspelt key is simply not found
  // and its action does not run.
  std::map<std::string, std::function<void(Probe&)>> on;
  int score = 0;
  std::string lastText;

  void awake() override {
    // The label is taken before the first hit, so the trace line for awake already carries the
    // name. Until awake runs the label is empty, as for a probe under an inactive parent.
    label = gameObject().name();
    hit("awake");
  }
  void onEnable() override { hit("onEnable"); }
  void start() override { hit("start"); }
  void fixedUpdate() override { hit("fixedUpdate"); }
  void update() override { hit("update"); }
  void lateUpdate() override { hit("lateUpdate"); }
  void onDisable() override { hit("onDisable"); }
  void onDestroy() override { hit("onDestroy"); }

  void AddScore(int n) { score += n; }
  void SetText(std::string t) { lastText = std::move(t); }
  // Ping goes through hit(), so a call by name appears in the trace and can have an action hung on
  // it like a moment.
  void Ping() { hit("Ping"); }

  std::string label;  // the object's name, kept for the moments after its handle died

 private:
  void hit(const std::string& moment) {
    // Recording comes before the action, so moments that the action sets off land after the one
    // that caused them. The expected traces depend on this order.
    trace().push_back(label + ":" + moment);
    // The lookup uses find because operator[] would insert an empty function for an unknown
    // moment, and calling that throws.
    if (auto it = on.find(moment); it != on.end()) {
      auto action = it->second;  // the action may replace itself
      action(*this);
    }
  }
};

// The table is built on the first call and lives until the program ends, so returning a reference
// is fine. Each entry ties a member function to the text by which it is called.
const bg::OperationTable& Probe::ops() {
  static const bg::OperationTable table{bg::op<&Probe::AddScore>("AddScore"), bg::op<&Probe::SetText>("SetText"),
                                        bg::op<&Probe::Ping>("Ping")};
  return table;
}

// A second component type with one of the same operations.
class Counter : public Component {
  BG_COMPONENT_OPS(Counter)
 public:
  int score = 0;
  // The factor of ten tells this component's result from Probe's: messages of 3 and 4 leave 7
  // there and 70 here.
  void AddScore(int n) { score += n * 10; }
};

const bg::OperationTable& Counter::ops() {
  static const bg::OperationTable table{bg::op<&Counter::AddScore>("AddScore")};
  return table;
}

// GoogleTest makes a new fixture for each test, so each starts with a fresh engine and world at
// time 0. The tests drive the engine with frames() and then compare the trace, the live handles or
// the captured log lines.
class ObjectModel : public ::testing::Test {
 protected:
  ObjectModel() {
    trace().clear();
    engine.log().setSink([this](bg::LogLevel level, std::string_view text) {
      // Info messages are dropped, so an empty logLines means that nothing above that level was
      // reported.
      if (level != bg::LogLevel::Info) logLines.emplace_back(text);
    });
  }

  bg::World& world() { return engine.world(); }

  // A new object with a Probe, its moments run as it is made.
  Probe& probe(const std::string& name, GameObject parent = {}) {
    return world().create(name, parent).addComponent<Probe>();
  }

  // Runs n frames, marking each in the trace.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The marker is written before the frame runs, hence the + 1: it names the frame about to
      // begin, counting from 1.
      trace().push_back("frame " + std::to_string(engine.frameCount() + 1));
      engine.frame();
    }
  }

  bool logged(std::string_view part) const {
    for (const auto& line : logLines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // The part of the trace from the first occurrence of `from` on.
  std::vector<std::string> traceFrom(const std::string& from) const {
    // If the text is absent, the result is an empty list, so a comparison with an expected trace
    // fails cleanly.
    auto it = std::find(trace().begin(), trace().end(), from);
    return {it, trace().end()};
  }

  bg::Engine engine{bg::EngineConfig{}};
  std::vector<std::string> logLines;
};

using Trace = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Moments

TEST_F(ObjectModel, SceneObjectMomentsRunInTheOrderOfAFrame) {
  // The action on start sets up a coroutine and a delayed call, which places both in the frame
  // relative to the hooks. Loading runs awake and onEnable at once, before the first frame marker.
  engine.scenes().add("S", 0, [](bg::World& w) {
    auto& p = w.create("A").addComponent<Probe>();
    p.on["start"] = [](Probe& self) {
      // The probe is passed as a parameter and not captured. A coroutine keeps its parameters in
      // its own frame, while captures live in the lambda object, which is gone by the time the
      // routine resumes.
      self.startCoroutine([](Probe& s) -> bg::Routine {
        co_await bg::nextFrame();
        trace().push_back(s.label + ":routine");
        co_await bg::endOfFrame();
        trace().push_back(s.label + ":endOfFrame");
      }(self));
      // A delay of 0 still does not call at once: the request is made in frame 1 and the call
      // comes in frame 2, after update and the resumed routine.
      self.invoke([&self] { trace().push_back(self.label + ":invoke"); }, 0.0f);
    };
  });
  ASSERT_TRUE(engine.loadScene("S"));
  frames(2);
  // Frame 1 (1/60 s) has no physics step, frame 2 has one.
  EXPECT_EQ(trace(), (Trace{"A:awake", "A:onEnable",                                       //
                            "frame 1", "A:start", "A:update", "A:lateUpdate",              //
                            "frame 2", "A:fixedUpdate", "A:update", "A:routine", "A:invoke",
                            "A:lateUpdate", "A:endOfFrame"}));
}

TEST_F(ObjectModel, BatchRunsAwakeOnlyWhenEveryObjectExists) {
  GameObject seen;
  engine.scenes().add("S", 0, [&](bg::World& w) {
    auto& a = w.create("A").addComponent<Probe>();
    // B is created after A, so this search succeeds only because awake waits until the whole scene
    // has been built.
    a.on["awake"] = [&](Probe& self) { seen = self.find("B"); };
    GameObject b = w.create("B");
    b.addComponent<Probe>();
    w.create("Child", b).addComponent<Probe>();
    EXPECT_TRUE(trace().empty()) << "no moment runs while the scene is built";
  });
  ASSERT_TRUE(engine.loadScene("S"));
  EXPECT_TRUE(seen.alive());
  EXPECT_EQ(trace(), (Trace{"A:awake", "A:onEnable", "B:awake", "B:onEnable", "Child:awake", "Child:onEnable"}));
}

// A component added from an update gets awake and onEnable inside addComponent, yet no other hook
// in that frame, not even lateUpdate. Its start comes first in the next frame, ahead of the
// physics step.
TEST_F(ObjectModel, ComponentAddedDuringAFrameStartsInTheNextBeforeItsFirstHook) {
  Probe& a = probe("A");
  a.on["update"] = [this](Probe& self) {
    probe("Late");
    // The action removes itself, so that the second frame does not add another object.
    self.on.erase("update");
  };
  frames(2);
  // Frame 2 has a physics step: start comes before it.
  EXPECT_EQ(traceFrom("frame 1"), (Trace{"frame 1", "A:start", "A:update", "Late:awake", "Late:onEnable",
                                         "A:lateUpdate",  //
                                         "frame 2", "Late:start", "A:fixedUpdate", "Late:fixedUpdate",
                                         "A:update", "Late:update", "A:lateUpdate", "Late:lateUpdate"}));
}

// First changes the two others from its own update. Second loses its component and Third its whole
// object; both get onDisable on the spot and miss their own update and lateUpdate in the same
// frame.
TEST_F(ObjectModel, DisablingOrDeactivatingMidFrameSkipsTheLaterHooksAtOnce) {
  Probe& first = probe("First");
  probe("Second");
  Probe& third = probe("Third");
  // This frame gets the starts out of the way, so the trace compared later holds only regular
  // hooks.
  frames(1);
  first.on["update"] = [&](Probe& self) {
    self.find("Second").getComponent<Probe>()->setEnabled(false);
    third.gameObject().setActive(false);
    self.on.erase("update");
  };
  // The loop has no end of its own, so any later "Third:routine" would mean that deactivation had
  // left it running. It would have resumed after the updates of frame 2, which is too late for it
  // to appear there.
  third.startCoroutine([]() -> bg::Routine {
    for (;;) {
      co_await bg::nextFrame();
      trace().push_back("Third:routine");
    }
  }());
  trace().clear();
  frames(1);
  EXPECT_EQ(trace(), (Trace{"frame 2", "First:fixedUpdate", "Second:fixedUpdate", "Third:fixedUpdate",
                            "First:update", "Second:onDisable", "Third:onDisable", "First:lateUpdate"}));
  third.gameObject().setActive(true);
  // Cleared after the reactivation, so the counts below cover the hooks of frame 3 alone.
  trace().clear();
  frames(1);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Third:routine"), 0) << "deactivation ended the routine";
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Third:start"), 0) << "start runs once";
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Third:update"), 1);
}

TEST_F(ObjectModel, InactiveObjectWakesOnFirstActivationAndStartsOnlyWhileEnabled) {
  GameObject parent = world().create("Parent");
  // The parent is inactive before the child exists, so adding the probe cannot wake it.
  parent.setActive(false);
  Probe& p = probe("P", parent);
  EXPECT_TRUE(trace().empty()) << "no awake under an inactive parent";
  frames(1);
  EXPECT_FALSE(p.started());

  // Awake and onEnable run inside setActive, but start waits for a frame. That gap lets the test
  // disable the component between the two.
  parent.setActive(true);
  EXPECT_EQ(trace(), (Trace{"frame 1", "P:awake", "P:onEnable"}));
  // Disabled before its start comes: no start until enabled again.
  p.setEnabled(false);
  frames(1);
  EXPECT_FALSE(p.started());
  p.setEnabled(true);
  frames(1);
  EXPECT_TRUE(p.started());
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "P:start"), 1);
  // Being disabled and enabled again repeats neither awake nor start.
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "P:awake"), 1);
}

// ---------------------------------------------------------------------------
// Handles

TEST_F(ObjectModel, HandlesAnswerDeadAfterDestructionEvenWhenTheSlotIsReused) {
  GameObject parent = world().create("Parent");
  Probe& child = probe("Child", parent);
  // Three handles are held on one small tree, on the parent, the child object and its component.
  // Destroying the parent has to kill them all, though neither the child nor its component is
  // named in the call.
  bg::Ref<Probe> ref(child);
  GameObject childObject = child.gameObject();
  ASSERT_TRUE(ref.alive());

  world().destroyNow(parent);
  EXPECT_FALSE(parent.alive());
  EXPECT_FALSE(childObject.alive());
  EXPECT_FALSE(ref.alive());
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(ref.gameObject().alive());

  // New objects and components take the freed slots; old handles stay dead.
  frames(1);
  // The frame before this lets the end-of-frame release happen, so the new object and component
  // can take over what the old ones used.
  GameObject fresh = world().create("Fresh");
  bg::Ref<Probe> freshRef(fresh.addComponent<Probe>());
  EXPECT_TRUE(fresh.alive());
  EXPECT_FALSE(parent.alive());
  EXPECT_FALSE(childObject.alive());
  EXPECT_FALSE(ref.alive());
  EXPECT_TRUE(freshRef.alive());
  // Two references may name the same slot at different times, so comparing the slot alone would
  // wrongly make them equal.
  EXPECT_FALSE(ref == freshRef);
  EXPECT_FALSE(GameObject().alive());
  EXPECT_FALSE(bg::Ref<Probe>().alive());
}

#ifdef BG_DEV
// EXPECT_DEATH runs its statement in a child process and matches the text against the error
// output. The parent process goes on unharmed, so the same dead handle serves several checks.
TEST_F(ObjectModel, UsingADeadHandleAbortsInTheDeveloperBuild) {
  GameObject g = world().create("Gone");
  bg::Ref<Probe> ref(g.addComponent<Probe>());
  world().destroyNow(g);
  EXPECT_DEATH((void)g.name(), "use of a destroyed object");
  EXPECT_DEATH(g.setPosition({1, 2, 3}), "use of a destroyed object");
  EXPECT_DEATH(ref->score = 1, "destroyed or empty Probe handle");
  EXPECT_DEATH(world().destroy(g), "destroy of a destroyed or empty object");
  EXPECT_DEATH((void)GameObject().name(), "empty object handle");
}
#else
// Release builds: the use is reported in the engine's log and does nothing.
TEST_F(ObjectModel, UsingADeadHandleIsReportedAndDoesNothingInRelease) {
  GameObject g = world().create("Gone");
  bg::Ref<Probe> ref(g.addComponent<Probe>());
  world().destroyNow(g);
  // Cleared so that the count at the end covers the misuses alone.
  logLines.clear();
  EXPECT_EQ(g.name(), "");
  g.setPosition({1, 2, 3});
  EXPECT_EQ(g.position(), glm::vec3(0.0f));
  ref->score = 1;  // lands on a stand-in
  // One line for each misuse: reading the name, setting the position, reading the position and
  // writing through the component reference. The reads answer with an empty string and a zero
  // vector.
  EXPECT_EQ(logLines.size(), 4u);
}
#endif

// ---------------------------------------------------------------------------
// Destruction

TEST_F(ObjectModel, DestroyWaitsForTheEndOfTheFrameAndRunsDisableThenDestroyParentsFirst) {
  Probe& killer = probe("Killer");
  GameObject parent = world().create("Parent");
  parent.addComponent<Probe>();
  probe("Child", parent);
  frames(1);
  killer.on["update"] = [&](Probe& self) {
    // The call only schedules the end. Parent and Child still get their update and lateUpdate in
    // this frame, and their closing moments come after the last lateUpdate.
    self.destroy(parent);
    EXPECT_TRUE(parent.alive()) << "alive until the end of the frame";
    self.on.erase("update");
  };
  trace().clear();
  frames(1);
  EXPECT_FALSE(parent.alive());
  // onDisable runs through the whole tree before the first onDestroy, so no object is destroyed
  // while a relative is still enabled.
  EXPECT_EQ(traceFrom("Parent:update"),
            (Trace{"Parent:update", "Child:update", "Killer:lateUpdate", "Parent:lateUpdate", "Child:lateUpdate",
                   "Parent:onDisable", "Child:onDisable", "Parent:onDestroy", "Child:onDestroy"}));
  EXPECT_EQ(world().objectCount(), 1u);
}

TEST_F(ObjectModel, DelayedDestroyCountsScaledTime) {
  GameObject g = probe("Timed").gameObject();
  world().destroy(g, 0.1f);  // at time 0: due at frame 6 (6/60 s)
  frames(5);
  EXPECT_TRUE(g.alive());
  frames(1);
  EXPECT_FALSE(g.alive());

  GameObject h = probe("Frozen").gameObject();
  // Now at 0.1 s, the object is due 0.05 s later, which is 3 frames. The 120 frames at time scale
  // 0 add nothing to the clock, so those 3 are still needed after the scale returns to 1.
  world().destroy(h, 0.05f);
  engine.time().setTimeScale(0.0f);
  frames(120);
  EXPECT_TRUE(h.alive()) << "scaled time stands still";
  engine.time().setTimeScale(1.0f);
  frames(3);
  EXPECT_FALSE(h.alive());
}

TEST_F(ObjectModel, DestroyNowInsideOwnHookEndsAtOnceAndIsSafe) {
  Probe& self = probe("Self");
  probe("After");
  frames(1);
  // The closing moments run inside destroyNow, before After gets its update. The handle is dead
  // and the name no longer found straight away, yet the hook can finish because the component's
  // storage is kept a little longer.
  self.on["update"] = [this](Probe& me) {
    GameObject own = me.gameObject();
    world().destroyNow(own);
    EXPECT_FALSE(own.alive());
    EXPECT_FALSE(me.isActiveAndEnabled());
    me.score = 42;  // the memory lives until the end of the frame
    EXPECT_FALSE(world().find("Self").alive());
  };
  trace().clear();
  frames(1);
  EXPECT_EQ(trace(), (Trace{"frame 2", "Self:fixedUpdate", "After:fixedUpdate", "Self:update", "Self:onDisable",
                            "Self:onDestroy", "After:update", "After:lateUpdate"}));
  EXPECT_EQ(world().objectCount(), 1u);
}

TEST_F(ObjectModel, ChildMomentThatDestroysItsParentAtOnceEndsBothOnce) {
  GameObject parent = world().create("Parent");
  parent.addComponent<Probe>();
  Probe& child = probe("Child", parent);
  // The child is already being destroyed when its onDisable destroys the parent, whose tree
  // contains that child. The inner call must skip the child, or its moments would run twice; the
  // parent's two moments therefore fall between those of the child. The handle is captured by
  // value, so it stays usable inside the action.
  child.on["onDisable"] = [this, parent](Probe&) { world().destroyNow(parent); };
  world().destroyNow(child.gameObject());
  EXPECT_FALSE(parent.alive());
  EXPECT_EQ(world().objectCount(), 0u);
  EXPECT_TRUE(world().roots().empty());
  EXPECT_EQ(traceFrom("Child:onDisable"),
            (Trace{"Child:onDisable", "Parent:onDisable", "Parent:onDestroy", "Child:onDestroy"}));
  // The extra frame lets the postponed release of both objects run, where an object queued twice
  // could show up.
  frames(1);
}

TEST_F(ObjectModel, ObjectThatDestroysItselfInAwakeGetsNoMoreMomentsAndTheBatchGoesOn) {
  engine.scenes().add("S", 0, [](bg::World& w) {
    GameObject twin = w.create("Twin");
    // The first of two probes ends the object during its own awake. It gets onDestroy because it
    // had woken, but no onDisable, as it was never enabled. The second probe had not woken and
    // gets nothing at all.
    twin.addComponent<Probe>().on["awake"] = [](Probe& self) { self.world().destroyNow(self.gameObject()); };
    twin.addComponent<Probe>();
    w.create("Next").addComponent<Probe>();
  });
  // The load continues with Next after Twin has gone, so destroying an object during the batch
  // must not upset the walk over the rest.
  ASSERT_TRUE(engine.loadScene("S"));
  frames(1);
  EXPECT_EQ(trace(), (Trace{"Twin:awake", "Twin:onDestroy", "Next:awake", "Next:onEnable", "frame 1",
                            "Next:start", "Next:update", "Next:lateUpdate"}));
  EXPECT_EQ(world().objectCount(), 1u);
}

TEST_F(ObjectModel, InactiveObjectIsDestroyedWithoutMomentsItNeverHad) {
  GameObject parent = world().create("Parent");
  parent.setActive(false);
  probe("Sleeper", parent);
  world().destroyNow(parent);
  // The sleeping probe has no label yet, but hit() would still add ":onDestroy", so an empty trace
  // is real proof that no moment ran.
  EXPECT_TRUE(trace().empty());
}

// ---------------------------------------------------------------------------
// Objects that survive loads

TEST_F(ObjectModel, KeptObjectSurvivesLoadsWithItsChildrenAndTheRestGoes) {
  GameObject keptChild;
  engine.scenes().add("One", 0, [&](bg::World& w) {
    GameObject top = w.create("Keeper");
    keptChild = w.create("KeptChild", top);
    keptChild.addComponent<Probe>();
    w.create("Scenery").addComponent<Probe>();
  });
  engine.scenes().add("Two", 1, [](bg::World& w) { w.create("Fresh"); });
  ASSERT_TRUE(engine.loadScene("One"));
  // The call names the child, but the mark goes to the top of its tree; keeping the child alone
  // would leave it without the parent it hangs from.
  world().keepAcrossLoads(keptChild);  // keeps its top object
  frames(1);
  ASSERT_TRUE(engine.scenes().load("Two"));
  // Results are read only after a frame, which gives the old scene time to go and the new one time
  // to settle.
  frames(1);
  EXPECT_TRUE(world().find("Keeper").alive());
  EXPECT_TRUE(keptChild.alive());
  EXPECT_TRUE(keptChild.getComponent<Probe>()->isActiveAndEnabled());
  EXPECT_FALSE(world().find("Scenery").alive());
  EXPECT_TRUE(world().find("Fresh").alive());
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "KeptChild:onDestroy"), 0);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Scenery:onDestroy"), 1);

  // A kept object moved under a scene object goes with that scene.
  GameObject keeper = world().find("Keeper");
  // Under Fresh the object is no longer at the top, so the earlier mark stops protecting it.
  keeper.setParent(world().find("Fresh"));
  ASSERT_TRUE(engine.scenes().load("One"));
  frames(1);
  // The check uses the old handle, because loading "One" again builds another object called
  // "Keeper" that a search by name would find.
  EXPECT_FALSE(keeper.alive());
}

// ---------------------------------------------------------------------------
// Hierarchy

TEST_F(ObjectModel, ChildLookupFindsInactiveChildrenWhileFindSeesActiveOnly) {
  GameObject root = world().create("Root");
  GameObject panel = world().create("Panel", root);
  GameObject button = world().create("Button", panel);
  panel.setActive(false);

  EXPECT_EQ(root.findChild("Panel"), panel);
  // A slash steps down one level at a time, and a missing name at any step gives a dead handle.
  EXPECT_EQ(root.findChild("Panel/Button"), button);
  EXPECT_FALSE(root.findChild("Button").alive()) << "a name finds direct children only";
  EXPECT_FALSE(root.findChild("Panel/Nope").alive());
  EXPECT_FALSE(root.findChild("Nope/Button").alive());

  EXPECT_FALSE(world().find("Panel").alive());
  EXPECT_FALSE(world().find("Button").alive()) << "inactive through its parent";
  EXPECT_TRUE(world().find("Root").alive());
  // The second argument asks for inactive objects too, which is the way to reach them by name
  // across the world.
  EXPECT_EQ(world().findAllByName("Button", true).size(), 1u);
  EXPECT_TRUE(world().findAllByName("Button", false).empty());
  panel.setActive(true);
  EXPECT_EQ(world().find("Button"), button);
}

TEST_F(ObjectModel, ReparentKeepsWorldPlacementOrLocalPlacementOnRequest) {
  GameObject parent = world().create("Parent");
  parent.setPosition({10.0f, 0.0f, 0.0f});
  parent.setEulerAngles({0.0f, 90.0f, 0.0f});
  parent.setLocalScale(glm::vec3(2.0f));

  GameObject a = world().create("A");
  a.setPosition({1.0f, 2.0f, 3.0f});
  a.setEulerAngles({0.0f, 30.0f, 0.0f});
  a.setParent(parent);  // keeps its place in the world
  auto near = [](glm::vec3 x, glm::vec3 y) { return glm::length(x - y) < 1e-4f; };
  EXPECT_TRUE(near(a.position(), {1.0f, 2.0f, 3.0f}));
  EXPECT_NEAR(a.eulerAngles().y, 30.0f, 1e-3f);
  EXPECT_TRUE(near(a.lossyScale(), glm::vec3(1.0f)));
  // World scale stays 1 under a parent of scale 2, so the local scale has to become 1 / 2 = 0.5.
  EXPECT_TRUE(near(a.localScale(), glm::vec3(0.5f)));
  EXPECT_FALSE(near(a.localPosition(), {1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(a.parent(), parent);

  GameObject b = world().create("B");
  b.setPosition({1.0f, 0.0f, 0.0f});
  b.setParent(parent, false);  // keeps its local placement
  EXPECT_TRUE(near(b.localPosition(), {1.0f, 0.0f, 0.0f}));
  // The local (1, 0, 0) is doubled to (2, 0, 0) by the parent's scale, turned by 90 degrees about
  // y to (0, 0, -2), and moved by (10, 0, 0).
  EXPECT_TRUE(near(b.position(), {10.0f, 0.0f, -2.0f}));

  // Back to the root keeps the world placement too.
  a.setParent({});
  EXPECT_FALSE(a.parent().alive());
  EXPECT_TRUE(near(a.position(), {1.0f, 2.0f, 3.0f}));
  EXPECT_TRUE(near(a.localScale(), glm::vec3(1.0f)));
}

// World values are cached; every kind of move, of the object or of any parent,
// and every change of parent must show in them at once. Each step reads the
// values first (filling the caches), then changes one thing, then compares
// with the values composed afresh from the local ones up the parents.
TEST_F(ObjectModel, WorldValuesFollowEveryMoveAndReparentUpTheParents) {
  GameObject root = world().create("Root");
  GameObject mid = world().create("Mid", root);
  GameObject leaf = world().create("Leaf", mid);
  GameObject other = world().create("Other");
  root.setLocalPosition({1.0f, 2.0f, 3.0f});
  mid.setLocalPosition({0.0f, 1.0f, 0.0f});
  leaf.setLocalPosition({2.0f, 0.0f, 0.0f});
  other.setLocalPosition({-5.0f, 0.0f, 0.0f});

  auto fresh = [](GameObject o) {
    glm::mat4 m(1.0f);
    std::vector<GameObject> chain;
    // Each parent is inserted at the front, so the chain runs from the root down, the order in
    // which the matrices must be multiplied.
    for (GameObject p = o; p.alive(); p = p.parent()) chain.insert(chain.begin(), p);
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 s(1.0f);
    for (GameObject p : chain) {
      m = m * glm::translate(glm::mat4(1.0f), p.localPosition()) * glm::mat4_cast(p.localRotation()) *
          glm::scale(glm::mat4(1.0f), p.localScale());
      r = glm::normalize(r * p.localRotation());
      // World scale is the plain product of the local scales, component by component. It is not
      // read back from the matrix, where a turn under an uneven scale would distort the axes.
      s *= p.localScale();
    }
    return std::tuple{m, r, s};
  };
  auto near = [](glm::vec3 x, glm::vec3 y) { return glm::length(x - y) < 1e-4f; };
  auto read = [](GameObject o) { return std::tuple{o.localToWorld(), o.position(), o.rotation(), o.lossyScale()}; };

  // The steps build on each other, so their order matters. For example, once mid hangs under
  // other, moving other has to reach leaf two levels down, until the next step takes leaf away.
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"root moves", [&] { root.setLocalPosition({4.0f, 0.0f, 0.0f}); }},
      {"mid turns", [&] { mid.setLocalEulerAngles({0.0f, 90.0f, 0.0f}); }},
      {"root grows", [&] { root.setLocalScale({2.0f, 3.0f, 1.0f}); }},
      {"mid placed in the world", [&] { mid.setPosition({0.0f, 0.0f, 7.0f}); }},
      {"leaf turned in the world", [&] { leaf.setRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1))); }},
      {"root turns", [&] { root.setRotation(glm::angleAxis(0.25f, glm::vec3(1, 0, 0))); }},
      {"mid under other, local kept", [&] { mid.setParent(other, false); }},
      {"other moves", [&] { other.translate({0.0f, 3.0f, 0.0f}); }},
      {"leaf under root, world kept", [&] { leaf.setParent(root, true); }},
      {"root rotates about itself", [&] { root.rotate({0.0f, 0.0f, 45.0f}, bg::Space::Self); }},
      {"leaf to the top", [&] { leaf.setParent({}); }},
  };
  for (const auto& [what, change] : steps) {
    // All four objects are read, not just the one that changes, so a stale value anywhere in the
    // tree can show.
    for (GameObject o : {root, mid, leaf, other}) read(o);
    change();
    for (GameObject o : {root, mid, leaf, other}) {
      auto [m, r, s] = fresh(o);
      auto [cm, cp, cr, cs] = read(o);
      SCOPED_TRACE(std::string(what) + ": " + o.name());
      for (int c = 0; c < 4; ++c) EXPECT_TRUE(glm::length(cm[c] - m[c]) < 1e-4f);
      EXPECT_TRUE(near(cp, glm::vec3(m[3])));
      // The components are compared directly, so a quaternion of opposite sign would fail even
      // though it stands for the same turn.
      EXPECT_LT(glm::length(glm::vec4(cr.x - r.x, cr.y - r.y, cr.z - r.z, cr.w - r.w)), 1e-4f);
      EXPECT_TRUE(near(cs, s));
    }
  }
}

// The world's per-type lists stay in creation order as components come and go,
// whether they existed before the list was first asked for or not; the main
// camera, read from one, follows tags, enabling and destruction.
TEST_F(ObjectModel, TypeListsAndTheMainCameraFollowComponentsAsTheyComeAndGo) {
  Probe& early = probe("Early");
  // The reference is taken once and read after later additions and removals, so it must follow the
  // living list and not a snapshot. Early exists before this first request, Late and the copy come
  // after it.
  const auto& probes = world().componentsOfType<Probe>();
  ASSERT_EQ(probes.size(), 1u);
  Probe& late = probe("Late");
  GameObject copy = bg::instantiate(early.gameObject());
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_EQ(probes[0], &early);
  EXPECT_EQ(probes[1], &late);
  EXPECT_EQ(probes[2], copy.getComponent<Probe>());
  // Removing the middle entry shows that the gap closes in order; moving the last entry into the
  // hole would look the same with three entries, so the order among more is not covered here.
  world().destroyNow(late.gameObject());
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[1], copy.getComponent<Probe>());

  EXPECT_EQ(bg::Camera::main(world()), nullptr);
  auto& plain = world().create("Plain").addComponent<bg::Camera>();
  // Without a tagged camera an untagged one serves as the main camera.
  EXPECT_EQ(bg::Camera::main(world()), &plain);
  GameObject tagged = world().create("Tagged");
  auto& main = tagged.addComponent<bg::Camera>();
  tagged.setTag("MainCamera");
  // The tagged camera wins although it was created later. While it is disabled the plain one takes
  // over again, so a result remembered from an earlier call has to be dropped on such changes.
  EXPECT_EQ(bg::Camera::main(world()), &main);
  main.setEnabled(false);
  EXPECT_EQ(bg::Camera::main(world()), &plain);
  main.setEnabled(true);
  plain.gameObject().setActive(false);
  EXPECT_EQ(bg::Camera::main(world()), &main);
  world().destroyNow(tagged);
  // The tagged camera is gone and the plain one is on an inactive object, so nothing is left to
  // choose.
  EXPECT_EQ(bg::Camera::main(world()), nullptr);
}

TEST_F(ObjectModel, ReparentUnderAnInactiveParentDeactivates) {
  GameObject hidden = world().create("Hidden");
  hidden.setActive(false);
  Probe& p = probe("P");
  frames(1);
  p.gameObject().setParent(hidden);
  // The object's own switch stays on and only the state inherited from the parent changes. That is
  // why moving it back to the top enables it again without a call to setActive.
  EXPECT_TRUE(p.gameObject().activeSelf());
  EXPECT_FALSE(p.gameObject().activeInHierarchy());
  EXPECT_FALSE(p.isActiveAndEnabled());
  p.gameObject().setParent({});
  EXPECT_TRUE(p.isActiveAndEnabled());
  // The trace runs to its end, so it also shows that the return brings no second awake or start.
  EXPECT_EQ(traceFrom("P:onDisable"), (Trace{"P:onDisable", "P:onEnable"}));
}

#ifdef BG_DEV
TEST_F(ObjectModel, ParentingToADeadOrDyingObjectAborts) {
  GameObject gone = world().create("Gone");
  world().destroyNow(gone);
  GameObject loose = world().create("Loose");
  EXPECT_DEATH(world().create("Orphan", gone), "create under a destroyed parent");
  EXPECT_DEATH(loose.setParent(gone), "setParent to a destroyed parent");
  // A destroy moment that makes a child of its own dying object.
  auto destroyWithDebris = [this] {
    GameObject dying = world().create("Dying");
    // An object in its onDestroy already counts as destroyed for this purpose: a child added now
    // would miss the walk that ends the tree.
    dying.addComponent<Probe>().on["onDestroy"] = [this, dying](Probe&) { world().create("Debris", dying); };
    world().destroyNow(dying);
  };
  EXPECT_DEATH(destroyWithDebris(), "create under a destroyed parent");
}

TEST_F(ObjectModel, ReparentUnderOwnChildIsRefused) {
  GameObject top = world().create("Top");
  // Low is two levels below Top, so the check has to climb the whole chain of parents and not just
  // look at the nearest one.
  GameObject low = world().create("Low", world().create("Mid", top));
  EXPECT_DEATH(top.setParent(low), "cannot become a child of its own child");
}
#endif

// ---------------------------------------------------------------------------
// Operations by name

TEST_F(ObjectModel, SendMessageCallsEveryComponentWithTheOperationAndConvertsText) {
  // The two components both offer AddScore, and the message must reach each of them. A text that
  // holds a number is converted for an int parameter, so "4" counts like 4.
  GameObject g = world().create("Target");
  Probe& p = g.addComponent<Probe>();
  Counter& c = g.addComponent<Counter>();
  EXPECT_TRUE(g.sendMessage("AddScore", bg::Arg{3}));
  EXPECT_TRUE(g.sendMessage("AddScore", bg::Arg{std::string("4")}));
  EXPECT_EQ(p.score, 7);
  EXPECT_EQ(c.score, 70);
  EXPECT_TRUE(g.sendMessage("SetText", bg::Arg{std::string("hello")}));
  EXPECT_EQ(p.lastText, "hello");
  // Ping takes no argument; the extra text is dropped without a report, as the empty log confirms.
  EXPECT_TRUE(g.sendMessage("Ping", bg::Arg{std::string("ignored")})) << "host answers carry a text";
  EXPECT_TRUE(logLines.empty());
}

TEST_F(ObjectModel, UnknownOperationsAndArgumentsThatDoNotFitAreReported) {
  GameObject g = world().create("Target");
  Probe& p = g.addComponent<Probe>();

  EXPECT_FALSE(g.sendMessage("Fly"));
  EXPECT_TRUE(logged("unknown operation Fly on \"Target\""));

  logLines.clear();
  // The whole text must be a number. Stopping at the first letter would add 12, so the score has
  // to remain 0.
  g.sendMessage("AddScore", bg::Arg{std::string("12abc")});
  EXPECT_EQ(p.score, 0);
  EXPECT_TRUE(logged("Probe.AddScore on \"Target\" takes an int"));

  logLines.clear();
  // Conversion goes one way only: text can become an int, but an int is not turned into text.
  g.sendMessage("SetText", bg::Arg{5});
  EXPECT_EQ(p.lastText, "");
  EXPECT_TRUE(logged("takes a text"));

  logLines.clear();
  world().destroyNow(g);
  EXPECT_FALSE(g.sendMessage("Ping"));
  EXPECT_TRUE(logged("operation Ping: the object is destroyed"));
}

TEST_F(ObjectModel, OperationThatDestroysItsObjectStopsTheMessage) {
  GameObject g = world().create("Target");
  Probe& first = g.addComponent<Probe>();
  Probe& second = g.addComponent<Probe>();
  // Both probes carry the same label, so a second "Target:Ping" would reveal that the message went
  // on to the other one. The send still returns true, since one component did handle it.
  first.on["Ping"] = [this](Probe& self) { world().destroyNow(self.gameObject()); };
  EXPECT_TRUE(g.sendMessage("Ping"));
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "Target:Ping"), 1);
  (void)second;
}

}  // namespace

namespace {

// The moments of an ending object can still read it and reach the engine.
TEST(ObjectEnd, DisableAndDestroyMomentsReadTheirObjectAndTheEngine) {
  // Declared outside the block so that it outlives the engine, whose destruction still runs
  // moments that write into it.
  std::vector<std::string> seen;
  {
    bg::Engine engine;
    for (const char* name : {"Kept", "Shut"}) {
      GameObject g = engine.world().create(name);
      Probe& p = g.addComponent<Probe>();
      auto look = [&seen](const char* moment) {
        // The returned action holds the moment's text pointer by value and refers to the outer
        // list, so it stays valid after look itself goes out of scope at the end of the loop pass.
        return [&seen, moment](Probe& self) {
          seen.push_back(std::string(moment) + " " + self.gameObject().name() + " " +
                         std::to_string(self.engine().world().objectCount()));
        };
      };
      p.on["onDisable"] = look("disable");
      p.on["onDestroy"] = look("destroy");
    }
    engine.frame();
    engine.world().destroyNow(engine.world().find("Kept"));
    EXPECT_FALSE(engine.world().find("Kept"));
  }  // the engine ends with "Shut" still in its world
  // Kept counts itself in both of its moments, so the object leaves the world only after
  // onDestroy. Shut then reports 1, itself alone, and can still reach the engine while that is
  // shutting down.
  EXPECT_EQ(seen, (std::vector<std::string>{"disable Kept 2", "destroy Kept 2", "disable Shut 1", "destroy Shut 1"}));
}

}  // namespace
