// PrefsExtend: the text forms byte for byte, round trips, defaults that are not
// stored, and stored texts that do not parse.
#include "shell/prefs_extend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace bg {
namespace {

// Drives the PrefsExtend functions against a store opened under kMemory. gtest builds a new
// fixture for each test, so a key written in one test is absent in the next.
class PrefsExtendTest : public ::testing::Test {
 protected:
  // Must stay declared before the store, which is constructed with it: members are initialised in
  // order of declaration and destroyed in reverse.
  Log log;
  SettingsStore store{std::string(SettingsStore::kMemory), log};
};

TEST_F(PrefsExtendTest, IntArraysStoreTheirTextAndReadBack) {
  struct Case {
    std::vector<int> values;
    std::string text;
  };
  // One value gives a text without a separator. The smallest int is spelled as a subtraction
  // because 2147483648 alone does not fit an int.
  const Case cases[] = {
      {{5}, "5"},
      {{0, 0, 0, 0, 0, 0, 1, 0, 0, 0}, "0|0|0|0|0|0|1|0|0|0"},
      {{-12, 2147483647, -2147483647 - 1}, "-12|2147483647|-2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PrefsExtend::SetIntArray(store, "k", c.values));
    EXPECT_EQ(store.getString("k"), c.text);
    // The read returns an optional; comparing it with a plain vector also fails when the read
    // itself failed.
    EXPECT_EQ(PrefsExtend::GetIntArray(store, "k"), c.values);
  }
}

TEST_F(PrefsExtendTest, IntPiecesAllowWhiteSpaceAndASign) {
  // The pieces are " 3", "+4" and " -5 ": space before a number, after it and before a sign is
  // accepted.
  store.setString("k", " 3|+4| -5 ");
  EXPECT_EQ(PrefsExtend::GetIntArray(store, "k"), (std::vector<int>{3, 4, -5}));
}

TEST_F(PrefsExtendTest, EmptyArraysAreNotWritten) {
  store.setString("k", "7");
  // Refusing an empty array keeps the old "7", so such a write cannot be used to clear a key.
  EXPECT_FALSE(PrefsExtend::SetIntArray(store, "k", {}));
  EXPECT_FALSE(PrefsExtend::SetFloatArray(store, "k", {}));
  EXPECT_FALSE(PrefsExtend::SetBoolArray(store, "k", {}));
  EXPECT_FALSE(PrefsExtend::SetStringArray(store, "k", {}));
  EXPECT_EQ(store.getString("k"), "7");
  EXPECT_FALSE(PrefsExtend::SetIntArray(store, "absent", {}));
  EXPECT_FALSE(store.hasKey("absent"));
}

TEST_F(PrefsExtendTest, MissingKeysGiveEmptyOrDefaultArraysAndStoreNothing) {
  // A missing key is a successful read with an empty array, not nullopt, which is kept for texts
  // that do not parse.
  EXPECT_EQ(PrefsExtend::GetIntArray(store, "none"), std::vector<int>{});
  EXPECT_EQ(PrefsExtend::GetIntArray(store, "TheRecordNumber", 0, 10), std::vector<int>(10, 0));
  // A count of zero or less gives an empty array; a negative count taken as an unsigned size would
  // be enormous.
  EXPECT_EQ(PrefsExtend::GetIntArray(store, "none", 4, 0), std::vector<int>{});
  EXPECT_EQ(PrefsExtend::GetIntArray(store, "none", 4, -3), std::vector<int>{});
  EXPECT_EQ(PrefsExtend::GetFloatArray(store, "none", 0.5f, 2), (std::vector<float>{0.5f, 0.5f}));
  EXPECT_EQ(PrefsExtend::GetBoolArray(store, "none", true, 3), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(PrefsExtend::GetStringArray(store, "none"), std::vector<std::string>{});
  EXPECT_EQ(PrefsExtend::GetStringArray(store, "none", "x", 2), (std::vector<std::string>{"x", "x"}));
  // A char in third place is the separator, so here the default is "y" and the count 1.
  EXPECT_EQ(PrefsExtend::GetStringArray(store, "none", ',', "y", 1), (std::vector<std::string>{"y"}));
  EXPECT_TRUE(store.values().empty());
}

// The count applies to missing keys alone: a stored "1|2" read with a count of 10 stays two long
// and is not padded with zeros.
TEST_F(PrefsExtendTest, APresentKeyIsReadWhateverItsLength) {
  store.setString("k", "1|2");
  EXPECT_EQ(PrefsExtend::GetIntArray(store, "k", 0, 10), (std::vector<int>{1, 2}));
  store.setString("s", "a");
  EXPECT_EQ(PrefsExtend::GetStringArray(store, "s", "x", 3), std::vector<std::string>{"a"});
}

TEST_F(PrefsExtendTest, PiecesThatDoNotParseFailTheWholeRead) {
  // An empty text counts as one empty piece and "|" as two, and an empty piece is no number.
  // "12abc" must not pass as 12, and 2147483648 is one above the largest int.
  const char* bad[] = {"1||2", "", "1|x", "1|2.5", "12abc", "1|2147483648", "|"};
  for (const char* text : bad) {
    store.setString("k", text);
    EXPECT_EQ(PrefsExtend::GetIntArray(store, "k"), std::nullopt) << text;
    // The default does not stand in for a damaged text, so a caller can tell damage from a missing
    // key.
    EXPECT_EQ(PrefsExtend::GetIntArray(store, "k", 0, 10), std::nullopt) << text;
    EXPECT_EQ(store.getString("k"), text);  // the read leaves the stored text alone
  }
  store.setString("b", "True|yes");
  EXPECT_EQ(PrefsExtend::GetBoolArray(store, "b"), std::nullopt);
  store.setString("f", "1.5|one");
  EXPECT_EQ(PrefsExtend::GetFloatArray(store, "f"), std::nullopt);
  store.setInt("int", 5);  // a key of another kind reads as an empty text
  EXPECT_EQ(PrefsExtend::GetIntArray(store, "int"), std::nullopt);
}

TEST_F(PrefsExtendTest, FloatsUseOneFixedGeneralForm) {
  struct Case {
    std::vector<float> values;
    std::string text;
  };
  // Seven significant digits without trailing zeros. 123456789 is held in a float as 123456792,
  // which rounds to 1.234568e+08.
  const Case cases[] = {
      {{0.25f, -1.5f, 0.0f}, "0.25|-1.5|0"},
      {{1.0f / 3.0f}, "0.3333333"},
      {{1e10f, 1.5e-5f}, "1e+10|1.5e-05"},
      {{123456789.0f}, "1.234568e+08"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PrefsExtend::SetFloatArray(store, "k", c.values));
    EXPECT_EQ(store.getString("k"), c.text);
    // What is read back writes the same text again.
    auto back = PrefsExtend::GetFloatArray(store, "k");
    // The fatal form, because the next line dereferences the optional.
    ASSERT_TRUE(back);
    // The texts are compared, not the floats, since seven digits lose some: 123456792 comes back
    // as 123456800.
    EXPECT_TRUE(PrefsExtend::SetFloatArray(store, "k", *back));
    EXPECT_EQ(store.getString("k"), c.text);
  }
}

TEST_F(PrefsExtendTest, NonFiniteFloatsAreRefusedAndTheKeyKeepsItsValue) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  // The bad value stands first, last or alone, so a check that stops early, or writes the good
  // pieces before it, is caught.
  const std::vector<float> bad[] = {{kInf}, {1.0f, -kInf}, {kNan, 2.0f}, {1.0f, 2.0f, kNan}};
  for (const auto& values : bad) {
    store.setString("k", "0.5|1");
    EXPECT_FALSE(PrefsExtend::SetFloatArray(store, "k", values));
    EXPECT_EQ(store.getString("k"), "0.5|1");
  }
  const glm::vec3 badVectors[] = {{kInf, 0, 0}, {0, kNan, 0}, {0, 0, -kInf}};
  for (glm::vec3 v : badVectors) {
    EXPECT_FALSE(PrefsExtend::SetVector3(store, "v", v));
    EXPECT_FALSE(store.hasKey("v"));
  }
  // The extreme finite floats still go through and read back as finite floats.
  const std::vector<float> extremes = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min()};
  // With seven digits the largest float is written as 3.402823e+38, just under the real
  // 3.4028235e+38, so reading it back does not overflow to infinity.
  EXPECT_TRUE(PrefsExtend::SetFloatArray(store, "k", extremes));
  auto back = PrefsExtend::GetFloatArray(store, "k");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 3u);
  for (float f : *back) EXPECT_TRUE(std::isfinite(f)) << f;
  EXPECT_GT((*back)[0], 3.4e38f);
  EXPECT_LT((*back)[1], -3.4e38f);
}

TEST_F(PrefsExtendTest, BoolsAreTheWordsTrueAndFalse) {
  EXPECT_TRUE(PrefsExtend::SetBoolArray(store, "k", {true, false, true}));
  EXPECT_EQ(store.getString("k"), "True|False|True");
  // Writing uses the capitalised words, while reading ignores case.
  store.setString("k", "TRUE|false|FaLsE");
  EXPECT_EQ(PrefsExtend::GetBoolArray(store, "k"), (std::vector<bool>{true, false, false}));
}

TEST_F(PrefsExtendTest, TextArraysSplitAtTheirSeparatorKeepingEmptyPieces) {
  EXPECT_TRUE(PrefsExtend::SetStringArray(store, "k", {"a", "", "b"}));
  // Without a separator argument the pieces are joined by line feeds; two in a row hold the empty
  // piece.
  EXPECT_EQ(store.getString("k"), "a\n\nb");
  EXPECT_EQ(PrefsExtend::GetStringArray(store, "k"), (std::vector<std::string>{"a", "", "b"}));
  // A separator inside a value is not escaped: two values go in and three come out. The caller
  // must choose a separator that its values do not contain.
  EXPECT_TRUE(PrefsExtend::SetStringArray(store, "c", ',', {"x,y", "z"}));
  EXPECT_EQ(store.getString("c"), "x,y,z");
  EXPECT_EQ(PrefsExtend::GetStringArray(store, "c", ','), (std::vector<std::string>{"x", "y", "z"}));
  // A present but empty text is one empty piece, unlike a missing key, which gives no pieces. The
  // same text fails as an int array.
  store.setString("e", "");
  EXPECT_EQ(PrefsExtend::GetStringArray(store, "e"), std::vector<std::string>{""});
}

TEST_F(PrefsExtendTest, VectorsAreThreeFloats) {
  EXPECT_TRUE(PrefsExtend::SetVector3(store, "v", {1.5f, -2.0f, 0.125f}));
  EXPECT_EQ(store.getString("v"), "1.5|-2|0.125");
  EXPECT_EQ(PrefsExtend::GetVector3(store, "v"), glm::vec3(1.5f, -2.0f, 0.125f));
  struct Case {
    const char* text;
    glm::vec3 expected;
  };
  // Fewer than three numbers give the zero vector rather than a failure, and numbers past the
  // third are ignored. A piece that is no number, as below, still fails the read.
  const Case cases[] = {{"1|2", glm::vec3(0)}, {"1|2|3|4", {1, 2, 3}}, {"7", glm::vec3(0)}};
  for (const Case& c : cases) {
    store.setString("v", c.text);
    EXPECT_EQ(PrefsExtend::GetVector3(store, "v"), c.expected) << c.text;
  }
  EXPECT_EQ(PrefsExtend::GetVector3(store, "none"), glm::vec3(0));
  store.setString("v", "1|a|3");
  EXPECT_EQ(PrefsExtend::GetVector3(store, "v"), std::nullopt);
}

TEST_F(PrefsExtendTest, FlagsAreTheInts1And0) {
  EXPECT_TRUE(PrefsExtend::SetBool(store, "f", true));
  EXPECT_EQ(store.get("f"), StoreValue(1));
  EXPECT_TRUE(PrefsExtend::GetBool(store, "f"));
  EXPECT_TRUE(PrefsExtend::SetBool(store, "f", false));
  EXPECT_EQ(store.get("f"), StoreValue(0));
  EXPECT_FALSE(PrefsExtend::GetBool(store, "f"));
  // Just the value 1 means true; 2 reads as false, unlike a C++ conversion from int to bool.
  store.setInt("two", 2);
  EXPECT_FALSE(PrefsExtend::GetBool(store, "two"));
  EXPECT_FALSE(PrefsExtend::GetBool(store, "none"));
}

}  // namespace
}  // namespace bg
