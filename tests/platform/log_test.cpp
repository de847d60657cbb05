#include "platform/log.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Log, SinkReceivesLevelAndText) {
  bg::Log log;
  std::vector<std::pair<bg::LogLevel, std::string>> lines;
  log.setSink([&](bg::LogLevel level, std::string_view text) { lines.emplace_back(level, std::string(text)); });
  log.errorf("scene: no scene named \"{}\"", "X");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, bg::LogLevel::Error);
  EXPECT_EQ(lines[0].second, "scene: no scene named \"X\"");
}
