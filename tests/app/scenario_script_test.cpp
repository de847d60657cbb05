#include "app/scenario_script.h"

#include <gtest/gtest.h>

namespace bg {
namespace {

using Kind = ScenarioCommand::Kind;

TEST(ScenarioScript, SplitsWordsQuotesAndComments) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"frames 3", {"frames", "3"}},
      {"  tap   10\t20  ", {"tap", "10", "20"}},
      {"send \"Main Camera\" GetVideoCallback true", {"send", "Main Camera", "GetVideoCallback", "true"}},
      {"expect text Label \"最高分: 12\"", {"expect", "text", "Label", "最高分: 12"}},
      {"expect text Label \"say \\\"hi\\\" \\\\ bye\"", {"expect", "text", "Label", "say \"hi\" \\ bye"}},
      {"expect text Label \"\"", {"expect", "text", "Label", ""}},
      {"frames 3 # a comment", {"frames", "3"}},
      {"expect text Label \"# not a comment\"", {"expect", "text", "Label", "# not a comment"}},
      {"# only a comment", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    auto words = splitScenarioLine(c.line);
    ASSERT_TRUE(words) << c.line;
    EXPECT_EQ(*words, c.words) << c.line;
  }
  EXPECT_FALSE(splitScenarioLine("click \"unclosed"));
}

TEST(ScenarioScript, ParsesEveryCommandWithItsNumbers) {
  Scenario s = parseScenario(
      "seed 42\n"
      "host video=0 answers=auto\n"
      "load game3\n"
      "load 55\n"
      "frames 10\n"
      "seconds 1.5\n"
      "tap 360 640.5\n"
      "up\n"
      "key Escape\n"
      "expect active MoreGameBtn false\n"
      "expect count show_Inter_Ad 2\n"
      "expect host show_Inter_Video_Ad 1\n"
      "\r\n"
      "dump object \"Canvas/CoinShowText\"\r\n");
  ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
  ASSERT_EQ(s.commands.size(), 13u);
  EXPECT_EQ(s.commands[0].count, 42);
  EXPECT_EQ(s.commands[1].hostVideo, 0);
  EXPECT_EQ(s.commands[1].hostRating, -1);  // left as it was
  EXPECT_EQ(s.commands[1].hostAuto, 1);
  EXPECT_FALSE(s.commands[2].byIndex);
  EXPECT_TRUE(s.commands[3].byIndex);
  EXPECT_EQ(s.commands[3].count, 55);
  EXPECT_DOUBLE_EQ(s.commands[5].number, 1.5);
  EXPECT_FLOAT_EQ(s.commands[6].y, 640.5f);
  EXPECT_EQ(s.commands[8].kind, Kind::Key);
  EXPECT_FALSE(s.commands[9].flag);
  EXPECT_EQ(s.commands[10].count, 2);
  EXPECT_EQ(s.commands[11].args, (std::vector<std::string>{"show_Inter_Video_Ad", "1"}));
  EXPECT_EQ(s.commands[12].line, 14);
  EXPECT_EQ(s.commands[12].args[1], "Canvas/CoinShowText");
}

TEST(ScenarioScript, ReportsEveryBadLineWithItsNumber) {
  const std::string bad[] = {
      "frames", "frames -1", "frames 1.5", "seconds abc", "seconds -1", "tap 1", "tap x 2", "move 1 2 3",
      "up now", "key Hyper", "host", "host video=yes", "host color=1", "load", "load a b", "click",
      "send Obj", "dump", "dump store extra", "dump object", "dump nothing", "expect", "expect nothing",
      "expect active X sometimes", "expect count M -3", "expect store KeyOnly", "seed -4", "fly away",
      "click \"open",
  };
  std::string script;
  for (const std::string& line : bad) script += line + "\n";
  Scenario s = parseScenario(script);
  EXPECT_TRUE(s.commands.empty());
  ASSERT_EQ(s.errors.size(), std::size(bad));
  for (std::size_t i = 0; i < s.errors.size(); ++i) {
    EXPECT_EQ(s.errors[i].line, int(i) + 1) << bad[i];
    EXPECT_FALSE(s.errors[i].message.empty()) << bad[i];
  }
}

}  // namespace
}  // namespace bg
