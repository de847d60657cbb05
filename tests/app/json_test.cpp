// The runner's JSON: every text, whatever its bytes, gives a string that a
// strict parser takes and that reads back as the text (with U+FFFD for each
// byte that is not part of well-formed UTF-8).
#include "app/json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <random>
#include <string>

namespace bg {
namespace {

std::string parsed(const std::string& json) { return nlohmann::json::parse(json).get<std::string>(); }

TEST(JsonString, EscapesAndKeepsOrReplacesEveryByte) {
  const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* name;
    std::string text;
    std::string json;      // what jsonString gives
    std::string readBack;  // what a parser reads from it
  };
  const Case cases[] = {
      {"plain", "abc", "\"abc\"", "abc"},
      {"quotes and controls", "a\"b\\c\n\t\r\x01", "\"a\\\"b\\\\c\\n\\t\\r\\u0001\"", "a\"b\\c\n\t\r\x01"},
      {"Cyrillic and Chinese", "Сirc 最高分", "\"Сirc 最高分\"", "Сirc 最高分"},
      {"four-byte emoji", "\xF0\x9F\x8E\xB1", "\"\xF0\x9F\x8E\xB1\"", "\xF0\x9F\x8E\xB1"},
      {"lone byte", "a\xFFz", "\"a\\ufffdz\"", "a" + kBad + "z"},
      {"stray continuation", "\x80", "\"\\ufffd\"", kBad},
      {"cut short at the end", "ok\xE6\x9C", "\"ok\\ufffd\\ufffd\"", "ok" + kBad + kBad},
      {"overlong slash", "\xC0\xAF", "\"\\ufffd\\ufffd\"", kBad + kBad},
      {"overlong three bytes", "\xE0\x80\xAF", "\"\\ufffd\\ufffd\\ufffd\"", kBad + kBad + kBad},
      {"surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\"", kBad + kBad + kBad},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\"", kBad + kBad + kBad + kBad},
      {"valid after invalid", "\xFF\xD0\xA1", "\"\\ufffd\xD0\xA1\"", kBad + "\xD0\xA1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string json = jsonString(c.text);
    EXPECT_EQ(json, c.json);
    EXPECT_EQ(parsed(json), c.readBack);
  }
}

TEST(JsonString, RandomBytesAlwaysGiveValidJson) {
  std::mt19937 rng(5);
  for (int i = 0; i < 3000; ++i) {
    std::string text(rng() % 24, '\0');
    for (char& ch : text) ch = char(rng());
    const std::string json = JsonObject().add("text", text).str();
    ASSERT_TRUE(nlohmann::json::accept(json)) << json;
  }
}

}  // namespace
}  // namespace bg
