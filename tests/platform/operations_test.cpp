// Strict parses of texts from the host and scenario scripts, the conversion of
// arguments to the kind an operation takes, and operation tables.

#include "platform/operations.h"

#include "platform/engine.h"
#include "platform/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using bg::Arg;
using bg::ArgKind;

// A case text in brackets with tabs and line ends named, so that test names
// stay on one line and free of quotes.
std::string shown(const char* text) {
  // A tab followed by 42 and a line end comes out as [<tab>42<nl>], and the empty text as [], so
  // blank cases stay visible in a failure message.
  std::string out = "[";
  for (const char* p = text; *p; ++p) {
    if (*p == '\t') out += "<tab>";
    else if (*p == '\n') out += "<nl>";
    else out += *p;
  }
  return out + "]";
}

struct IntCase {
  const char* text;
  // An empty optional means the text must be refused, which keeps a refusal distinct from a parsed
  // 0.
  std::optional<int> want;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct. Without it the parameter would be printed as raw bytes.
void PrintTo(const IntCase& c, std::ostream* os) { *os << shown(c.text); }

class ParseIntCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntCases, Parse) {
  const IntCase& c = GetParam();
  // Comparing optionals checks both presence and value, so a refusal where a number is wanted
  // fails just as a wrong number does.
  EXPECT_EQ(bg::parseInt(c.text), c.want) << shown(c.text);
}

// The limits are tested from both sides: 2147483647 and -2147483648 must parse, while one step
// beyond either must be refused rather than wrapped or clamped. White space around the number is
// accepted, but not inside it, and one sign at most may precede the digits. Leading zeros stay
// decimal, so 007 is 7.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntCases,
    ::testing::Values(IntCase{"12", 12}, IntCase{"-7", -7}, IntCase{"+5", 5}, IntCase{" 7 ", 7},
                      IntCase{"\t42\n", 42}, IntCase{"007", 7}, IntCase{"2147483647", 2147483647},
                      IntCase{"-2147483648", INT32_MIN}, IntCase{"2147483648", std::nullopt},
                      IntCase{"-2147483649", std::nullopt}, IntCase{"99999999999999999999", std::nullopt},
                      IntCase{"12abc", std::nullopt}, IntCase{"abc", std::nullopt}, IntCase{"", std::nullopt},
                      IntCase{"   ", std::nullopt}, IntCase{"+", std::nullopt}, IntCase{"-", std::nullopt},
                      IntCase{"+-5", std::nullopt}, IntCase{"++5", std::nullopt}, IntCase{"1 2", std::nullopt},
                      IntCase{"1.5", std::nullopt}, IntCase{"1e3", std::nullopt}, IntCase{"0x10", std::nullopt}));

struct FloatCase {
  const char* text;
  std::optional<float> want;
};

void PrintTo(const FloatCase& c, std::ostream* os) { *os << shown(c.text); }

class ParseFloatCases : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ParseFloatCases, Parse) {
  const FloatCase& c = GetParam();
  // Exact equality works here because every wanted value, such as 0.25 or 1000, has an exact
  // binary form. A new case like 0.1 would depend on how the parser rounds.
  EXPECT_EQ(bg::parseFloat(c.text), c.want) << shown(c.text);
}

// Exponents and a missing leading zero are fine, unlike in the int cases. 1e39 is refused because
// the largest float is about 3.4e38. The nan, infinity and hexadecimal spellings are ones that the
// C library's strtof would accept, so a parser built on it has to reject them itself.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseFloatCases,
    ::testing::Values(FloatCase{"0.25", 0.25f}, FloatCase{"-1.5", -1.5f}, FloatCase{"+2", 2.0f},
                      FloatCase{" 3.5 ", 3.5f}, FloatCase{"7", 7.0f}, FloatCase{"1e3", 1000.0f},
                      FloatCase{".5", 0.5f}, FloatCase{"12abc", std::nullopt}, FloatCase{"", std::nullopt},
                      FloatCase{" ", std::nullopt}, FloatCase{"1.2.3", std::nullopt},
                      FloatCase{"+-1", std::nullopt}, FloatCase{"1e39", std::nullopt},
                      FloatCase{"nan", std::nullopt}, FloatCase{"inf", std::nullopt},
                      FloatCase{"-infinity", std::nullopt}, FloatCase{"0x1p3", std::nullopt},
                      FloatCase{"1,5", std::nullopt}));

struct BoolCase {
  const char* text;
  std::optional<bool> want;
};

void PrintTo(const BoolCase& c, std::ostream* os) { *os << shown(c.text); }

class ParseBoolCases : public ::testing::TestWithParam<BoolCase> {};

TEST_P(ParseBoolCases, Parse) {
  const BoolCase& c = GetParam();
  EXPECT_EQ(bg::parseBool(c.text), c.want) << shown(c.text);
}

// Letter case and surrounding spaces don't matter, but the whole word has to match: neither a
// prefix such as tru nor a longer word such as truex passes. The digits 1 and 0 are not booleans.
INSTANTIATE_TEST_SUITE_P(Texts, ParseBoolCases,
                         ::testing::Values(BoolCase{"true", true}, BoolCase{"TRUE", true}, BoolCase{"True", true},
                                           BoolCase{" false ", false}, BoolCase{"FaLsE", false},
                                           BoolCase{"", std::nullopt}, BoolCase{"1", std::nullopt},
                                           BoolCase{"0", std::nullopt}, BoolCase{"yes", std::nullopt},
                                           BoolCase{"truex", std::nullopt}, BoolCase{"tru", std::nullopt},
                                           BoolCase{"t rue", std::nullopt}));

struct ConvertCase {
  // This also becomes the generated test's name, so it must be unique in the list and hold only
  // letters and digits.
  const char* name;
  Arg arg;
  ArgKind kind;
  // Two kinds of empty have to be kept apart: std::nullopt means the conversion is refused, while
  // a present Arg{} means it succeeded and passes nothing.
  std::optional<Arg> want;
};

void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

class ConvertArgCases : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertArgCases, Convert) {
  const ConvertCase& c = GetParam();
  EXPECT_EQ(bg::convertArg(c.arg, c.kind), c.want);
}

// Builds a real std::string, so that an Arg is made from text and not from a character pointer.
std::string s(const char* t) { return t; }

// Conversion is not symmetric. An int widens to a float, so 2 becomes 2.0f, but a float is never
// narrowed to an int, and numbers are not turned into text. An operation without a parameter
// ignores text yet refuses an int. Text that goes to a text operation keeps its spaces, whereas
// text parsed as a number has them trimmed.
INSTANTIATE_TEST_SUITE_P(
    Args, ConvertArgCases,
    ::testing::Values(
        ConvertCase{"NothingToNothing", Arg{}, ArgKind::None, Arg{}},
        ConvertCase{"TextIgnoredByNothing", Arg{s("x")}, ArgKind::None, Arg{}},
        ConvertCase{"IntRefusedByNothing", Arg{3}, ArgKind::None, std::nullopt},
        ConvertCase{"IntToInt", Arg{3}, ArgKind::Int, Arg{3}},
        ConvertCase{"TextToInt", Arg{s(" 12 ")}, ArgKind::Int, Arg{12}},
        ConvertCase{"BadTextToInt", Arg{s("12abc")}, ArgKind::Int, std::nullopt},
        ConvertCase{"HugeTextToInt", Arg{s("2147483648")}, ArgKind::Int, std::nullopt},
        ConvertCase{"FloatRefusedByInt", Arg{1.5f}, ArgKind::Int, std::nullopt},
        ConvertCase{"NothingRefusedByInt", Arg{}, ArgKind::Int, std::nullopt},
        ConvertCase{"FloatToFloat", Arg{1.5f}, ArgKind::Float, Arg{1.5f}},
        ConvertCase{"IntToFloat", Arg{2}, ArgKind::Float, Arg{2.0f}},
        ConvertCase{"TextToFloat", Arg{s("0.25")}, ArgKind::Float, Arg{0.25f}},
        ConvertCase{"NanTextRefusedByFloat", Arg{s("nan")}, ArgKind::Float, std::nullopt},
        ConvertCase{"EmptyTextRefusedByFloat", Arg{s("")}, ArgKind::Float, std::nullopt},
        ConvertCase{"TextToText", Arg{s(" keep spaces ")}, ArgKind::Text, Arg{s(" keep spaces ")}},
        ConvertCase{"IntRefusedByText", Arg{4}, ArgKind::Text, std::nullopt},
        ConvertCase{"NothingRefusedByText", Arg{}, ArgKind::Text, std::nullopt}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------------------
// Operation tables

class Panel : public bg::Component {
  // The macro has to declare the static ops() that is defined below, since the class body declares
  // it nowhere else.
  BG_COMPONENT_OPS(Panel)
 public:
  int opened = 0;
  int level = 0;
  float volume = 0.0f;
  std::string title;
  void Open() { ++opened; }
  void SetLevel(int n) { level = n; }
  void SetVolume(float v) { volume = v; }
  void SetTitle(const std::string& t) { title = t; }
};

const bg::OperationTable& Panel::ops() {
  // The table is built once, on the first call, and lives until the program ends, so the returned
  // reference stays valid. A row is given just the member pointer and its name; the argument kind
  // has to follow from the member's parameter type.
  static const bg::OperationTable table{bg::op<&Panel::Open>("Open"), bg::op<&Panel::SetLevel>("SetLevel"),
                                        bg::op<&Panel::SetVolume>("SetVolume"),
                                        bg::op<&Panel::SetTitle>("SetTitle")};
  return table;
}

TEST(OperationTable, RowsKnowTheirKindAndCallTheMember) {
  const bg::OperationTable& table = Panel::ops();
  const bg::Operation* open = bg::findOperation(table, "Open");
  const bg::Operation* level = bg::findOperation(table, "SetLevel");
  const bg::Operation* volume = bg::findOperation(table, "SetVolume");
  const bg::Operation* title = bg::findOperation(table, "SetTitle");
  // This is an ASSERT so that the test stops here if a row is missing, before the pointers are
  // dereferenced below.
  ASSERT_TRUE(open && level && volume && title);
  EXPECT_EQ(open->kind, ArgKind::None);
  EXPECT_EQ(level->kind, ArgKind::Int);
  EXPECT_EQ(volume->kind, ArgKind::Float);
  EXPECT_EQ(title->kind, ArgKind::Text);
  EXPECT_EQ(bg::findOperation(table, "open"), nullptr) << "names are exact";
  EXPECT_EQ(bg::findOperation(table, ""), nullptr);

  Panel p;
  // The arguments already have the kind of their row, so no text conversion is involved in these
  // calls. Each member leaves its trace in a different field, which exposes a row bound to the
  // wrong member.
  open->invoke(p, Arg{});
  level->invoke(p, Arg{3});
  volume->invoke(p, Arg{0.5f});
  title->invoke(p, Arg{s("Menu")});
  EXPECT_EQ(p.opened, 1);
  EXPECT_EQ(p.level, 3);
  EXPECT_EQ(p.volume, 0.5f);
  EXPECT_EQ(p.title, "Menu");
  EXPECT_EQ(bg::argKindName(ArgKind::Int), "an int");
  EXPECT_EQ(bg::argKindName(ArgKind::None), "nothing");
}

}  // namespace
