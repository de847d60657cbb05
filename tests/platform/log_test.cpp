/*
 * Checks that a formatted error reaches the log's sink with its level, and that quotedExcerpt
 * shortens long text without splitting a UTF-8 character.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, SinkReceivesLevelAndText) {
  bg::Log log;
  std::vector<std::pair<bg::LogLevel, std::string>> lines;
  // The text arrives as a view, so the sink makes a string of it before keeping it past the call.
  log.setSink([&](bg::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
  log.errorf("scene: no scene named \"{}\"", "X");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, bg::LogLevel::Error);
  EXPECT_EQ(lines[0].second, "scene: no scene named \"X\"");
}

TEST(QuotedExcerpt, ShortTextsWholeLongOnesCutAtACharacterWithTheirLength) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string expected;
  };
  // The limit counts bytes of the text alone, without quotes or the length note: 64 letters at
  // limit 64 stay whole. A cut inside a character moves back to its start.
  const Case cases[] = {
      {"yes", 64, "\"yes\""},
      {"", 64, "\"\""},
      {std::string(64, 'a'), 64, "\"" + std::string(64, 'a') + "\""},
      {std::string(20000, 'a'), 64, "\"" + std::string(64, 'a') + "…\" (20000 bytes)"},
      // "Сb" is 3 bytes: a cut after 1 byte would split the Cyrillic letter.
      {"\xD0\xA1" "bcdef", 1, "\"…\" (7 bytes)"},
      {"a\xD0\xA1" "bcdef", 2, "\"a…\" (8 bytes)"},
      {"a\xD0\xA1" "bcdef", 3, "\"a\xD0\xA1…\" (8 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(bg::quotedExcerpt(c.text, c.limit), c.expected) << c.text.size();
}
