// The random generator (ranges, seeding), the clock and its physics steps, and
// input phases.

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/time.h"
#include "platform/world.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Random

struct IntRange {
  // The range is half-open: a can be drawn, b cannot.
  int a, b;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in
// failures, as in "[-3, 4)", instead of its raw bytes.
void PrintTo(const IntRange& r, std::ostream* os) { *os << "[" << r.a << ", " << r.b << ")"; }

class RandomIntRange : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRange, StaysInsideAndReachesBothEndsOfAHalfOpenRange) {
  const auto [a, b] = GetParam();
  bg::Random r(7);
  // Each starts at the opposite extreme, so the first draw replaces both.
  int lo = INT_MAX, hi = INT_MIN;
  for (int i = 0; i < 20000; ++i) {
    int v = r.range(a, b);
    ASSERT_GE(v, a);
    ASSERT_LT(v, b);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  // The width is taken in 64 bits, because INT_MAX - INT_MIN overflows an int. Only narrow ranges
  // must show both ends: at width 100 the chance that 20000 even draws miss a given value is
  // 0.99^20000, practically nothing, while the full int range could not be covered.
  if (std::int64_t(b) - a <= 100) {
    EXPECT_EQ(lo, a);
    EXPECT_EQ(hi, b - 1);
  }
}

// The last three ranges sit at the limits of int. The full one is 2^32 - 1 wide, more than an int
// can hold, and {INT_MAX - 2, INT_MAX} may give only INT_MAX - 2 and INT_MAX - 1.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRange,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{-3, 4}, IntRange{10, 17},
                                           IntRange{-100, 0}, IntRange{INT_MIN, INT_MAX},
                                           IntRange{INT_MAX - 2, INT_MAX}, IntRange{INT_MIN, INT_MIN + 3}));

// A reversed int range counts as empty and gives its first argument, so range(5, 2) is 5. The
// float overload differs: it accepts reversed bounds and draws between them.
TEST(Random, EmptyIntRangeGivesItsLowerBound) {
  bg::Random r(1);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5);
}

TEST(Random, IntRangeIsEvenlySpread) {
  bg::Random r(3);
  int counts[6] = {};
  for (int i = 0; i < 60000; ++i) ++counts[r.range(0, 6)];
  // Each count has a mean of 10000 and a standard deviation of about 91 (the root of 60000 * 1/6 *
  // 5/6), so 500 leaves more than five deviations. The seed is fixed, so the outcome does not vary
  // from run to run.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, FloatRangeIncludesBothBoundsAndNeverLeavesThem) {
  bg::Random r(11);
  for (int i = 0; i < 20000; ++i) {
    float v = r.range(-1.1f, 0.1f);
    ASSERT_GE(v, -1.1f);
    ASSERT_LE(v, 0.1f);
    float w = r.range(2.0f, -2.0f);  // reversed bounds
    ASSERT_GE(w, -2.0f);
    ASSERT_LE(w, 2.0f);
    float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
}

TEST(Random, TopDrawGivesTheUpperBoundExactly) {
  // Seed 100342's draw 171 lies within 2^-25 of the top, so value() is exactly
  // 1 there; a + (b - a) * 1 rounds above b = 0.1f for a = -1.1f.
  bg::Random r(100342);
  // Drops draws 1 to 170, which leaves draw 171 as the next one.
  for (int i = 0; i < 170; ++i) r.nextU32();
  // The copy has its own state. It spends draw 171 on the check, while r still stands before that
  // draw and uses it for the range below.
  bg::Random probe = r;
  ASSERT_EQ(probe.value(), 1.0f);
  // Compared exactly: a result one rounding step above 0.1f would break the upper bound.
  EXPECT_EQ(r.range(-1.1f, 0.1f), 0.1f);
}

TEST(Random, SameSeedSameNumbersAndReseedStartsOver) {
  bg::Random a(42), b(42), c(43);
  std::vector<int> first, second, other;
  for (int i = 0; i < 32; ++i) {
    first.push_back(a.range(0, 1000));
    second.push_back(b.range(0, 1000));
    other.push_back(c.range(0, 1000));
  }
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  // After 32 draws the state has moved on, so getting the first list again shows that reseeding
  // leaves nothing of the old state.
  a.reseed(42);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(a.range(0, 1000), first[size_t(i)]);
  // Seeds differing only in the high word differ too.
  bg::Random high(42ull | (1ull << 32));
  // If the seed were cut to 32 bits, both generators would start from 42 and agree here.
  EXPECT_NE(high.nextU32(), bg::Random(42).nextU32());
}

TEST(Random, NumbersOfASeedAreFixedForEveryMachine) {
  // The mapping to ranges is our own; these numbers must never change, or saved
  // scenario outputs would.
  bg::Random r(2024);
  // The six ints and the float come from one generator in this order, so a change in how many raw
  // draws an int takes would also shift the float checked at the end.
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(r.range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{15, 25, 90, 95, 71, 52}));
  EXPECT_FLOAT_EQ(r.range(0.0f, 10.0f), 7.29401207f);
}

TEST(Random, EngineSeedsItsGenerator) {
  bg::EngineConfig config;
  config.seed = 99;
  bg::Engine engine(config);
  // A separate generator with the same seed predicts the engine's numbers. They match from the
  // first draw on, so building the engine must not use up any.
  bg::Random expected(99);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(engine.random().nextU32(), expected.nextU32());
}

// ---------------------------------------------------------------------------
// Time

// Counts physics steps per frame.
class StepCounter : public bg::Component {
  BG_COMPONENT(StepCounter)
 public:
  int steps = 0;
  float stepDelta = 0.0f;
  void fixedUpdate() override {
    ++steps;
    // Read inside the step, where deltaTime() gives the length of the step, 0.02, and not the 1/60
    // of the frame around it.
    stepDelta = engine().time().deltaTime();
  }
};

class Clock : public ::testing::Test {
 protected:
  // Runs one frame so that the component has started, then clears its count. Tests therefore begin
  // at frame 1 with 1/60 s already on the clock, which their expected totals include.
  Clock() {
    counter = &engine.world().create("Counter").addComponent<StepCounter>();
    engine.frame();  // its start
    counter->steps = 0;
  }
  // Physics steps of each of the next n frames.
  std::vector<int> stepsPerFrame(int n) {
    // Takes the difference of the running count around each frame, so the counter needs no reset
    // between frames.
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
      int before = counter->steps;
      engine.frame();
      out.push_back(counter->steps - before);
    }
    return out;
  }
  bg::Engine engine{bg::EngineConfig{}};
  StepCounter* counter = nullptr;
};

TEST_F(Clock, FixedClockAdvancesASixtiethPerFrame) {
  EXPECT_EQ(engine.frameCount(), 1);
  // With the frame from the constructor this makes 60 frames, one second.
  for (int i = 0; i < 59; ++i) engine.frame();
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 1.0f / 60.0f);
  EXPECT_NEAR(engine.time().timeAsDouble(), 1.0, 1e-9);
  EXPECT_NEAR(engine.time().realtimeSinceStartup(), 1.0, 1e-9);
}

TEST_F(Clock, PhysicsStepsOfTwoHundredthsAtSixtyFramesASecond) {
  // 0.02 s steps in 1/60 s frames: five steps in every six frames, never two in one.
  std::vector<int> steps = stepsPerFrame(600);
  int total = 0;
  for (int s : steps) {
    EXPECT_LE(s, 1);
    total += s;
  }
  // 600 frames are 10 s, and 10 / 0.02 is 500.
  EXPECT_EQ(total, 500);
  // The constructor's frame left 1/60 s, too little for a step. The elapsed time then grows to
  // 2/60, 3/60, up to 6/60 = 0.1 s, which completes steps 1 to 5, one per frame; at 7/60 = 0.117 s
  // no sixth step is due.
  EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 6), (std::vector<int>{1, 1, 1, 1, 1, 0}));
  EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f);
}

TEST_F(Clock, TimeScaleDrivesStepsAndScaledTimeButNotRealTime) {
  engine.time().setTimeScale(0.0f);
  std::vector<int> frozen = stepsPerFrame(60);
  EXPECT_EQ(std::count(frozen.begin(), frozen.end(), 0), 60);
  EXPECT_EQ(engine.time().deltaTime(), 0.0f);
  // Scaled time still stands at the one frame of the constructor, while real time has counted all
  // 61.
  EXPECT_NEAR(engine.time().timeAsDouble(), 1.0 / 60.0, 1e-9);
  EXPECT_NEAR(engine.time().realtimeSinceStartup(), 61.0 / 60.0, 1e-9);

  engine.time().setTimeScale(2.0f);
  std::vector<int> fast = stepsPerFrame(60);
  int total = 0;
  for (int s : fast) total += s;
  // 60 frames at double speed are 2 s of scaled time, so 100 steps. That is more steps than
  // frames, so some frames run two.
  EXPECT_EQ(total, 100);

  // A negative scale is stored as 0, so time cannot run backwards.
  engine.time().setTimeScale(-1.0f);
  EXPECT_EQ(engine.time().timeScale(), 0.0f);
}

TEST(ClockLimits, ALongStallCountsAsAThirdOfASecond) {
  bg::EngineConfig config;
  // A frame of 2 s stands for the stall; deltaTime() is capped at 1/3 s.
  config.fixedFrameSeconds = 2.0;
  bg::Engine engine(config);
  engine.frame();
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 3.0f);
}

// ---------------------------------------------------------------------------
// Input

class InputPhases : public ::testing::Test {
 protected:
  // Only queues the event. Nothing shows in the input state until beginFrame() takes it from the
  // queue.
  void pointer(bg::InputEvent::Kind kind, int id = 0, glm::vec2 at = {10, 20}) {
    bg::InputEvent e;
    e.kind = kind;
    e.pointerId = id;
    e.position = at;
    input.queue(e);
  }
  void key(bg::InputEvent::Kind kind, bg::Key k) {
    bg::InputEvent e;
    e.kind = kind;
    e.key = k;
    input.queue(e);
  }
  // Used without an engine, so in these tests a frame is simply a call of beginFrame().
  bg::Input input;
};

using K = bg::InputEvent::Kind;

// The up waits for the next frame; if both were applied together, code that polls once per frame
// would miss the tap. In the second frame the touch is still listed, as Ended, although it no
// longer counts as held, and it is gone in the third.
TEST_F(InputPhases, PointerDownAndUpQueuedInOneFrameShowOnTwoFrames) {
  pointer(K::PointerDown);
  pointer(K::PointerUp);
  input.beginFrame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_FALSE(input.pointerUp());
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, bg::TouchPhase::Began);

  input.beginFrame();
  EXPECT_FALSE(input.pointerDown());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_TRUE(input.pointerUp());
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, bg::TouchPhase::Ended);

  input.beginFrame();
  EXPECT_FALSE(input.pointerUp());
  EXPECT_EQ(input.touchCount(), 0);
}

// One change of phase per frame for the same finger: down, up and the second down take a frame
// each, and the new position (5, 5) comes with the last.
TEST_F(InputPhases, TapThenPressAgainInOneFrameSpreadOverThreeFrames) {
  pointer(K::PointerDown, 1);
  pointer(K::PointerUp, 1);
  pointer(K::PointerDown, 1, {5, 5});
  std::vector<bg::TouchPhase> phases;
  for (int f = 0; f < 3; ++f) {
    input.beginFrame();
    ASSERT_EQ(input.touchCount(), 1);
    phases.push_back(input.touch(0).phase);
  }
  EXPECT_EQ(phases, (std::vector<bg::TouchPhase>{bg::TouchPhase::Began, bg::TouchPhase::Ended, bg::TouchPhase::Began}));
  EXPECT_EQ(input.touch(0).position, glm::vec2(5, 5));
  EXPECT_FALSE(input.pointerDown()) << "finger 1 is not the primary pointer";
}

TEST_F(InputPhases, KeyDownAndUpQueuedInOneFrameShowOnTwoFrames) {
  key(K::KeyDown, bg::Key::Space);
  key(K::KeyUp, bg::Key::Space);
  input.beginFrame();
  EXPECT_TRUE(input.keyDown(bg::Key::Space));
  EXPECT_TRUE(input.keyHeld(bg::Key::Space));
  EXPECT_TRUE(input.anyKeyDown());
  input.beginFrame();
  EXPECT_FALSE(input.keyDown(bg::Key::Space));
  EXPECT_FALSE(input.keyHeld(bg::Key::Space));
}

TEST_F(InputPhases, HeldTouchMovesAndStandsStill) {
  pointer(K::PointerDown, 0, {0, 0});
  input.beginFrame();
  // A frame without events for the held finger turns Began into Stationary.
  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, bg::TouchPhase::Stationary);
  EXPECT_TRUE(input.pointerHeld());
  pointer(K::PointerMove, 0, {3, 4});
  pointer(K::PointerMove, 0, {6, 8});
  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, bg::TouchPhase::Moved);
  // Both moves are taken in one frame, and the delta runs from the last frame's position (0, 0) to
  // the final one (6, 8); it is not the (3, 4) of the last event alone.
  EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(6, 8));
  EXPECT_EQ(input.pointerPosition(), glm::vec2(6, 8));
  input.beginFrame();
  EXPECT_EQ(input.touch(0).phase, bg::TouchPhase::Stationary);
  EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(0, 0));
}

TEST(Keys, NamesRoundTrip) {
  // Relies on the key values running without gaps from 0 to Count - 1.
  for (int i = 0; i < int(bg::Key::Count); ++i) EXPECT_EQ(bg::keyFromName(bg::keyName(bg::Key(i))), bg::Key(i));
  EXPECT_FALSE(bg::keyFromName("space").has_value());
  EXPECT_FALSE(bg::keyFromName("").has_value());
}

}  // namespace
