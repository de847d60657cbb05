// Routines and timed calls: when they go on under time scales 1 and 0, nesting,
// and how deactivation, destruction and stopping end them.

#include "platform/engine.h"
#include "platform/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bg::Routine;

// Starts routines and timed calls on a component, runs engine frames and compares the marks they
// leave. The fixture keeps one engine, a component of this type to start things on, a list of
// marks stamped with the frame number, and the log lines above Info. Work is started first and
// frames run afterwards, so a mark at frame 0 was made inside the starting call itself. The
// component's two operations serve the calls by name, one without an argument and one with.
class Host : public bg::Component {
  BG_COMPONENT_OPS(Host)
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
  void Take(int) {}
};

// The table is built on the first call and kept for the whole run. Calls by name look here, so a
// method missing from it cannot be invoked by name even though it is public.
const bg::OperationTable& Host::ops() {
  static const bg::OperationTable table{bg::op<&Host::Tick>("Tick"), bg::op<&Host::Take>("Take")};
  return table;
}

class Routines : public ::testing::Test {
 public:
  Routines() {
    engine.log().setSink([this](bg::LogLevel level, std::string_view text) {
      // The text comes as a view, so the line is stored as a string of its own.
      if (level != bg::LogLevel::Info) logLines.emplace_back(text);
    });
    host = &engine.world().create("Host").addComponent<Host>();
  }

  // Marks carry the frame they happened in: "end@30".
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  void mark(const std::string& what) { events.push_back(what + "@" + std::to_string(engine.frameCount())); }

  bool logged(std::string_view part) const {
    for (const auto& line : logLines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  bg::Engine engine{bg::EngineConfig{}};
  Host* host = nullptr;
  std::vector<std::string> events;
  std::vector<std::string> logLines;
};

using Events = std::vector<std::string>;

// The routine's frame keeps a reference to the fixture and copies of the other arguments, so the
// fixture must outlive the routine.
Routine waitThenMark(Routines& t, bool real, double s) {
  t.mark("begin");
  if (real) co_await bg::realSeconds(s);
  else co_await bg::seconds(s);
  t.mark("end");
}

TEST_F(Routines, RunAtOnceUpToTheFirstWait) {
  host->startCoroutine(waitThenMark(*this, false, 0.5));
  EXPECT_EQ(events, (Events{"begin@0"}));
}

// Seconds count scaled time, real seconds real time; at 60 frames a second, half
// a second ends on frame 30 of the run.
struct WaitCase {
  const char* name;
  float timeScale;
  bool real;
  int endFrame;  // 0: still waiting after 200 frames
  double wait = 0.5;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

// The base is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class RoutineWaits : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, EndOnTheExpectedFrame) {
  const WaitCase& c = GetParam();
  engine.time().setTimeScale(c.timeScale);
  host->startCoroutine(waitThenMark(*this, c.real, c.wait));
  // Well past the latest expected end, frame 60, so a routine still waiting here is held by the
  // time scale and not merely late.
  frames(200);
  if (c.endFrame == 0) EXPECT_EQ(events, (Events{"begin@0"}));
  else EXPECT_EQ(events, (Events{"begin@0", "end@" + std::to_string(c.endFrame)}));
}

// At half scale a frame adds 1/120 s, so 0.5 s takes 60 frames. The float cases use double(0.1f),
// which is slightly more than 0.1: a strict comparison after six frames of 1/60 s would find the
// wait unfinished and take a seventh.
INSTANTIATE_TEST_SUITE_P(TimeScales, RoutineWaits,
                         ::testing::Values(WaitCase{"SecondsAtScale1", 1.0f, false, 30},
                                           WaitCase{"SecondsAtHalfScale", 0.5f, false, 60},
                                           WaitCase{"SecondsAtScale0", 0.0f, false, 0},
                                           WaitCase{"RealSecondsAtScale1", 1.0f, true, 30},
                                           WaitCase{"RealSecondsAtScale0", 0.0f, true, 30},
                                           // A float variable's 0.1f still means six frames.
                                           WaitCase{"FloatSecondsAtScale1", 1.0f, false, 6, double(0.1f)},
                                           WaitCase{"FloatRealSeconds", 1.0f, true, 12, double(0.2f)}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Routines, NextFrameAndEndOfFrameGoOnWhereTheFrameSaysAndAZeroWaitTakesAFrame) {
  // The lambda captures nothing and gets the fixture as an argument. Arguments live on in the
  // routine's frame, while captures would belong to the lambda object, which is gone after this
  // statement although the routine still waits.
  host->startCoroutine([](Routines& t) -> Routine {
    co_await bg::nextFrame();
    t.mark("next");
    co_await bg::endOfFrame();
    t.mark("endOfFrame");
    co_await bg::seconds(0.0);
    t.mark("zero");
  }(*this));
  frames(3);
  // The wait for the end of the frame goes on within frame 1, while a wait of 0 s still lasts
  // until frame 2.
  EXPECT_EQ(events, (Events{"next@1", "endOfFrame@1", "zero@2"}));
}

Routine child(Routines& t, const std::string& name) {
  t.mark(name + ".in");
  co_await bg::nextFrame();
  t.mark(name + ".out");
}

TEST_F(Routines, AwaitedChildRunsAtOnceToItsEndThenTheParentGoesOnAtOnce) {
  host->startCoroutine([](Routines& t) -> Routine {
    t.mark("parent.in");
    co_await child(t, "a");
    t.mark("parent.between");
    co_await child(t, "b");
    t.mark("parent.out");
  }(*this));
  // Before any frame has run, the parent has already entered the first child and stopped at that
  // child's wait.
  EXPECT_EQ(events, (Events{"parent.in@0", "a.in@0"}));
  frames(2);
  // Handing over costs no frame: when a ends in frame 1, the parent goes on and enters b in that
  // same frame.
  EXPECT_EQ(events, (Events{"parent.in@0", "a.in@0", "a.out@1", "parent.between@1", "b.in@1", "b.out@2",
                            "parent.out@2"}));
}

// Has no end of its own, so its ticks cease only when something outside ends it.
Routine ticker(Routines& t) {
  for (;;) {
    co_await bg::nextFrame();
    t.mark("tick");
  }
}

TEST_F(Routines, DeactivationEndsEveryRoutineOfTheObjectForGood) {
  bg::GameObject child = engine.world().create("Child", host->gameObject());
  Host& inner = child.addComponent<Host>();
  host->startCoroutine(ticker(*this));
  inner.startCoroutine([](Routines& t) -> Routine {
    co_await waitThenMark(t, false, 1.0);  // ended while inside the child
    t.mark("never");
  }(*this));
  frames(1);
  host->gameObject().setActive(false);
  // No frame runs between the two calls, so even a brief deactivation must end the routines;
  // activation does not bring them back.
  host->gameObject().setActive(true);
  events.clear();
  // Longer than the 60 frames of the inner one-second wait, which would have shown its mark by
  // then.
  frames(70);
  EXPECT_TRUE(events.empty());
}

TEST_F(Routines, DestructionAndStoppingEndRoutines) {
  bg::RoutineId first = host->startCoroutine(ticker(*this));
  host->startCoroutine([](Routines& t) -> Routine {
    co_await bg::seconds(0.05);
    t.mark("second");
  }(*this));
  host->stopCoroutine(first);
  frames(5);
  // 0.05 s are three frames. Stopping the first routine by its id leaves this one running, and no
  // tick appears.
  EXPECT_EQ(events, (Events{"second@3"}));

  host->startCoroutine(ticker(*this));
  host->startCoroutine(ticker(*this));
  host->stopAllCoroutines();
  frames(2);
  EXPECT_EQ(events, (Events{"second@3"}));

  bg::GameObject doomed = engine.world().create("Doomed");
  doomed.addComponent<Host>().startCoroutine([](Routines& t) -> Routine {
    co_await child(t, "inDoomed");
    t.mark("never");
  }(*this));
  engine.world().destroyNow(doomed);
  frames(3);
  // The child marks its entry at once, in frame 5 + 2 = 7. The object is destroyed before another
  // frame, so neither the child's second mark nor the parent's follows.
  EXPECT_EQ(events, (Events{"second@3", "inDoomed.in@7"}));
}

TEST_F(Routines, RoutineThatDestroysItsOwnObjectEndsSafely) {
  host->startCoroutine([](Routines& t, Host& h) -> Routine {
    co_await bg::nextFrame();
    h.world().destroyNow(h.gameObject());
    t.mark("after destroy");  // the frame of the routine is still whole
    co_await bg::nextFrame();
    t.mark("never");
  }(*this, *host));
  frames(3);
  // The routine runs on to its next wait after destroying its object and is not resumed from
  // there. Past the destruction it uses only t, which refers to the fixture.
  EXPECT_EQ(events, (Events{"after destroy@1"}));
}

TEST_F(Routines, StartOnAnInactiveObjectIsRefusedWithAWarning) {
  host->gameObject().setActive(false);
  // The refusal shows as an id that tests false. The routine is not kept for later either:
  // activating the object does not start it.
  EXPECT_FALSE(host->startCoroutine(ticker(*this)));
  EXPECT_TRUE(logged("routine not started: object \"Host\" is inactive"));
  host->gameObject().setActive(true);
  frames(2);
  EXPECT_TRUE(events.empty());
}

// ---------------------------------------------------------------------------
// Timed calls

TEST_F(Routines, InvokeCountsScaledTimeAndNeverComesAtScale0) {
  host->invoke([this] { mark("once"); }, 0.1f);  // 6 frames of 1/60 s
  // A delay of 0 does not call back from inside invoke(); it comes in the next frame, as "zero@1".
  host->invoke([this] { mark("zero"); }, 0.0f);
  frames(10);
  EXPECT_EQ(events, (Events{"zero@1", "once@6"}));
  EXPECT_FALSE(host->isInvoking());

  engine.time().setTimeScale(0.0f);
  host->invoke([this] { mark("frozen"); }, 0.05f);
  frames(100);
  EXPECT_EQ(events.size(), 2u);
  EXPECT_TRUE(host->isInvoking());
  engine.time().setTimeScale(1.0f);
  frames(3);
  // The wait stood still during frames 11 to 110, then needed its full 0.05 s, three frames: 10 +
  // 100 + 3 = 113.
  EXPECT_EQ(events.back(), "frozen@113");
}

TEST_F(Routines, RepeatingCallKeepsItsRhythmAndSkipsWhileInactive) {
  host->invokeRepeating([this] { mark("beat"); }, 0.1f, 0.2f);  // 0.1 s, then every 0.2 s
  frames(30);
  // The first call comes after 6 frames, the later ones 12 frames apart: 6, 18, 30.
  EXPECT_EQ(events, (Events{"beat@6", "beat@18", "beat@30"}));

  events.clear();
  host->gameObject().setActive(false);
  frames(24);  // the beats of frames 42 and 54 fall while inactive
  host->gameObject().setActive(true);
  frames(12);
  // Missed beats are not made up, and activation does not restart the interval: 66 continues the
  // row 42, 54. Unlike a routine, the repeating call survives deactivation.
  EXPECT_EQ(events, (Events{"beat@66"}));

  host->cancelInvoke();
  EXPECT_FALSE(host->isInvoking());
  frames(24);
  EXPECT_EQ(events, (Events{"beat@66"}));
}

TEST_F(Routines, InvokeByOperationNameAndItsErrors) {
  host->invoke("Tick", 0.05f);
  frames(3);
  EXPECT_EQ(host->ticks, 1);

  host->invoke("Fly", 0.0f);
  EXPECT_TRUE(logged("invoke: Host has no operation Fly without argument"));
  logLines.clear();
  // This operation exists but takes an int. A call by name has no argument to give, so it is
  // refused with the same message as an unknown name.
  host->invoke("Take", 0.0f);
  EXPECT_TRUE(logged("invoke: Host has no operation Take without argument"));
  logLines.clear();
  // An interval of 0 is refused with a log line and nothing is scheduled.
  host->invokeRepeating([] {}, 0.0f, 0.0f);
  EXPECT_TRUE(logged("invokeRepeating needs an interval above 0"));
  EXPECT_FALSE(host->isInvoking());
}

TEST_F(Routines, CallsOfADestroyedComponentAreDropped) {
  bg::GameObject doomed = engine.world().create("Doomed");
  Host& h = doomed.addComponent<Host>();
  // The function captures the fixture and not the component, so a call that came too late would
  // show up as a mark in the list.
  h.invokeRepeating([this] { mark("beat"); }, 0.0f, 0.05f);
  h.invoke("Tick", 0.0f);
  engine.world().destroyNow(doomed);
  frames(10);
  EXPECT_TRUE(events.empty());
}

}  // namespace
