// A recorded session's lines read back as the very events, values and frame
// lengths that were written: the writer and the scenario parser agree, to the
// bit for every float and double.
#include "app/session_lines.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/scenario_script.h"

namespace bg {
namespace {

using Kind = ScenarioCommand::Kind;

// Reads one written line as a whole scenario and returns its only command. The checks are EXPECTs,
// so a bad line is reported and the caller runs on with a default command, as there is no first
// one to index.
ScenarioCommand parseOne(const std::string& line) {
  Scenario s = parseScenario(line);
  EXPECT_TRUE(s.errors.empty()) << line << ": " << (s.errors.empty() ? "" : s.errors[0].message);
  EXPECT_EQ(s.commands.size(), 1u) << line;
  return s.commands.empty() ? ScenarioCommand{} : s.commands[0];
}

// Compares representations, since == calls -0.0f and 0.0f equal and would let a lost sign pass.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

TEST(SessionLines, InputEventsReadBackAsTheSameEvents) {
  using E = InputEvent::Kind;
  // Values that a short decimal loses: 123.456f has no exact binary form, 3.4e38f is close to the
  // largest float, denorm_min() is the smallest positive one, and -0.0f differs from zero only in
  // its sign bit.
  std::vector<InputEvent> events = {
      {E::PointerDown, 0, {360.0f, 640.0f}},
      {E::PointerMove, 0, {123.456f, 0.1f}},
      {E::PointerUp, 0, {-0.5f, 1279.9999f}},
      {E::PointerDown, 3, {1e-7f, 3.4e38f}},
      {E::PointerMove, 2, {-0.0f, std::numeric_limits<float>::denorm_min()}},
  };
  // Every key, down and up.
  for (int k = 0; k < int(Key::Count); ++k) {
    // The loop counts from 0 to Key::Count, so a key added before Count is covered without
    // touching this test.
    events.push_back({E::KeyDown, 0, {}, Key(k)});
    events.push_back({E::KeyUp, 0, {}, Key(k)});
  }
  for (const InputEvent& e : events) {
    const std::string line = inputLine(417, e);
    const ScenarioCommand c = parseOne(line);
    EXPECT_EQ(c.atFrame, 417) << line;
    EXPECT_EQ(c.event.kind, e.kind) << line;
    // Key events are queued with no position, so only the key is compared. The three pointer
    // events share one command kind and are told apart by event.kind.
    if (e.kind == E::KeyDown || e.kind == E::KeyUp) {
      EXPECT_EQ(c.event.key, e.key) << line;
    } else {
      EXPECT_EQ(c.kind, Kind::Pointer) << line;
      EXPECT_EQ(c.event.pointerId, e.pointerId) << line;
      EXPECT_TRUE(sameBits(c.event.position.x, e.position.x)) << line;
      EXPECT_TRUE(sameBits(c.event.position.y, e.position.y)) << line;
    }
  }
}

TEST(SessionLines, SavedValuesReadBackWithTheirTypeAndBits) {
  // The texts hold what the line format itself uses: quotes, backslashes, a # that would begin a
  // comment, and line breaks. The parser works line by line, so a raw break would split the
  // command in two.
  const std::vector<std::pair<std::string, StoreValue>> values = {
      {"Coin", 500},
      {"Low", std::numeric_limits<int>::min()},
      {"High", std::numeric_limits<int>::max()},
      {"weight", 0.1f},
      {"tiny", 1e-30f},
      {"minus zero", -0.0f},
      {"Language", std::string("en")},
      {"empty", std::string()},
      {"odd \"key\" #1", std::string("a \"quoted\" \\ back\\slash # not a comment")},
      {"lines", std::string("two\nlines\r\n")},
      {"名字", std::string("最高分: 12")},
  };
  for (const auto& [key, value] : values) {
    const std::string line = storeLine(key, value);
    const ScenarioCommand c = parseOne(line);
    // Stops here on another kind, because the lines below index args by the layout of a store
    // command.
    ASSERT_EQ(c.kind, Kind::Store) << line;
    EXPECT_EQ(c.args[0], key) << line;
    // The type held by the variant decides where the parsed value is: an int in count, a float in
    // x, a text in args[2].
    if (auto* i = std::get_if<int>(&value)) {
      EXPECT_EQ(c.storeType, "int");
      EXPECT_EQ(c.count, *i) << line;
    } else if (auto* f = std::get_if<float>(&value)) {
      EXPECT_EQ(c.storeType, "float");
      EXPECT_TRUE(sameBits(c.x, *f)) << line;
    } else {
      EXPECT_EQ(c.storeType, "text");
      EXPECT_EQ(c.args[2], std::get<std::string>(value)) << line;
    }
  }
}

TEST(SessionLines, FrameLengthsReadBackAsTheSameDoublesAndCounts) {
  // Each pair is a frame length and how many frames in a row had it. 0.1 + 0.2 needs 17 digits to
  // come back as 0.30000000000000004, and 4.9e-324 is the smallest positive double.
  const FrameLengths lengths = {{1.0 / 60.0, 1}, {0.1 + 0.2, 3}, {0.016666666666666666, 120},
                                {0.0, 1},        {1.0 / 3.0, 2},  {4.9e-324, 1}};
  const ScenarioCommand c = parseOne(timesLine(lengths));
  // The loop indexes both lists by the same i, so unequal sizes must end the test first.
  ASSERT_EQ(c.lengths.size(), lengths.size());
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    EXPECT_TRUE(sameBits(c.lengths[i].first, lengths[i].first)) << i;
    EXPECT_EQ(c.lengths[i].second, lengths[i].second) << i;
  }
}

TEST(SessionLines, TheStartTheStickTheScreenRepliesAndPauses) {
  // Eighteen nines lie beyond 2^53, so a seed read by way of a double would come back as 10^18.
  ScenarioCommand start = parseOne(startLine("game3", 999'999'999'999'999'999ull, true));
  EXPECT_EQ(start.kind, Kind::Start);
  EXPECT_EQ(start.args[0], "game3");
  EXPECT_EQ(start.count, 999'999'999'999'999'999ll);
  EXPECT_TRUE(start.flag);
  EXPECT_FALSE(parseOne(startLine("Main", 0, false)).flag);
  // A name with a space must stay one argument.
  EXPECT_EQ(parseOne(startLine("a scene", 1, false)).args[0], "a scene");

  const glm::vec2 stick{0.70710677f, -1.0f};
  ScenarioCommand s = parseOne(stickLine(12, stick));
  EXPECT_EQ(s.kind, Kind::Stick);
  EXPECT_EQ(s.atFrame, 12);
  EXPECT_TRUE(sameBits(s.x, stick.x) && sameBits(s.y, stick.y));

  ScenarioCommand screen = parseOne(screenLine(0, 631, 1122));
  EXPECT_EQ(screen.kind, Kind::Screen);
  EXPECT_EQ(int(screen.x), 631);
  EXPECT_EQ(int(screen.y), 1122);

  for (const std::string& text : {std::string("true"), std::string(), std::string("a \"b\" \\ #c\nd"),
                                  std::string("  spaced  "), std::string("最高分")}) {
    // The object name goes into the writer but is not among the arguments read back: args[0] is
    // already the operation.
    ScenarioCommand r = parseOne(replyLine(33, {"Main Camera", "GetVideoCallback", text}));
    EXPECT_EQ(r.kind, Kind::Reply);
    EXPECT_EQ(r.atFrame, 33);
    EXPECT_EQ(r.args[0], "GetVideoCallback");
    // An empty text may come back as an empty argument or as none; both count as the same reply.
    EXPECT_EQ(r.args.size() > 1 ? r.args[1] : std::string(), text);
  }

  ScenarioCommand p = parseOne(pauseLine(90));
  EXPECT_EQ(p.kind, Kind::Pause);
  EXPECT_EQ(p.atFrame, 90);
  // Here the frame is the command's own value and is found in count, while pause and quit carry it
  // in atFrame.
  ScenarioCommand at = parseOne(atLine(1200));
  EXPECT_EQ(at.kind, Kind::At);
  EXPECT_EQ(at.count, 1200);
  ScenarioCommand quit = parseOne(quitLine(1300));
  EXPECT_EQ(quit.kind, Kind::Quit);
  EXPECT_EQ(quit.atFrame, 1300);
}

}  // namespace
}  // namespace bg
