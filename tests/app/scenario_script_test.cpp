/*
 * Checks the scenario language from text to commands without running a scenario. A line is first
 * split into words, then parseScenario turns the words into a command with typed fields, or into
 * an error that carries the line's number. The tests follow that path: word splitting, good
 * commands, bad lines, the place of the start command, and the forms a recorded session uses. The
 * last one also sends words through scenarioWord and back through the splitter, since written text
 * has to read back unchanged.
 */
#include "app/scenario_script.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace bg {
namespace {

using Kind = ScenarioCommand::Kind;

TEST(ScenarioScript, SplitsWordsQuotesAndComments) {
  struct Case {
    std::string line;
    std::vector<std::string> words;
  };
  // The C++ escapes hide what the splitter sees: \\\" is a backslash and a quote in the script,
  // which becomes a bare quote in the word. An empty pair of quotes still makes a word, so that
  // line has four, and # starts a comment just outside quotes.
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
    // A blank or comment line succeeds with zero words. That differs from the unclosed quote
    // below, which gives no result at all.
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
  // The streamed message is evaluated just when the check fails, so errors[0] is not read while
  // the list is empty.
  ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
  ASSERT_EQ(s.commands.size(), 13u);
  EXPECT_EQ(s.commands[0].count, 42);
  EXPECT_EQ(s.commands[1].hostVideo, 0);
  EXPECT_EQ(s.commands[1].hostRating, -1);  // left as it was
  EXPECT_EQ(s.commands[1].hostAuto, 1);
  // A name and a scene index share one command: "game3" holds a letter and stays a name, while
  // "55" sets byIndex and lands in count.
  EXPECT_FALSE(s.commands[2].byIndex);
  EXPECT_TRUE(s.commands[3].byIndex);
  EXPECT_EQ(s.commands[3].count, 55);
  EXPECT_DOUBLE_EQ(s.commands[5].number, 1.5);
  EXPECT_FLOAT_EQ(s.commands[6].y, 640.5f);
  EXPECT_EQ(s.commands[8].kind, Kind::Key);
  EXPECT_FALSE(s.commands[9].flag);
  EXPECT_EQ(s.commands[10].count, 2);
  // The expected host argument stays text, "1", unlike the count of 2 in the command before it,
  // which is parsed to a number.
  EXPECT_EQ(s.commands[11].args, (std::vector<std::string>{"show_Inter_Video_Ad", "1"}));
  EXPECT_EQ(s.commands[12].line, 14);
  EXPECT_EQ(s.commands[12].args[1], "Canvas/CoinShowText");
}

// A script of these lines, each of them bad: nothing runs, and every line is
// reported with its number and a message.
void expectEachLineReported(std::span<const std::string> bad) {
  std::string script;
  for (const std::string& line : bad) script += line + "\n";
  Scenario s = parseScenario(script);
  EXPECT_TRUE(s.commands.empty());
  // Exactly one error per line is required. The check stops the helper on a mismatch, which keeps
  // bad[i] within range in the loop.
  ASSERT_EQ(s.errors.size(), bad.size());
  for (std::size_t i = 0; i < s.errors.size(); ++i) {
    EXPECT_EQ(s.errors[i].line, int(i) + 1) << bad[i];
    EXPECT_FALSE(s.errors[i].message.empty()) << bad[i];
  }
}

TEST(ScenarioScript, ReportsEveryBadLineWithItsNumber) {
  // The last entry fails in the splitter and not in a command's own checks, so that failure too
  // has to surface as a numbered error. "load a b" is bad because a name with a space needs
  // quotes.
  const std::string bad[] = {
      "frames", "frames -1", "frames 1.5", "seconds abc", "seconds -1", "tap 1", "tap x 2", "move 1 2 3",
      "up now", "key Hyper", "host", "host video=yes", "host color=1", "load", "load a b", "click",
      "send Obj", "dump", "dump store extra", "dump object", "dump nothing", "expect", "expect nothing",
      "expect active X sometimes", "expect count M -3", "expect store KeyOnly", "seed -4", "fly away",
      "click \"open",
  };
  expectEachLineReported(bad);
}

TEST(ScenarioScript, ReportsEveryBadLineOfARecordedSession) {
  // Number checks go beyond syntax: 99999999999 is well formed but exceeds a 32-bit int, and
  // "nan", which the standard float readers accept, must be refused. An "at" prefix takes neither
  // another "at" nor a "start".
  const std::string bad[] = {
      "at", "at x frames 1", "at -1", "at 5 at 6", "at 3 start Main 1", "at 2 nonsense", "start Main",
      "start Main seven", "start Main 1 robot", "store Coin int 1.5", "store Coin int 99999999999",
      "store Coin bool 1", "store Coin int", "store weight float nan", "screen 0 10", "screen 10",
      "screen 10 99999", "times", "times -1", "times 0.1*0", "times abc", "times 0.1*", "times 61",
      "pointer down 0 1", "pointer tap 0 1 2", "pointer down -1 1 2", "pointer down 0 nan 2",
      "pointer down 0 1 2 3", "keydown Hyper", "keyup", "stick 2 0", "stick 0", "stick x y", "reply",
      "reply A b c", "pause now", "quit now", "at 4 quit later",
  };
  expectEachLineReported(bad);
}

TEST(ScenarioScript, StartComesOnceAndFirst) {
  struct Case {
    std::string script;
    int badLine;  // 0: none
  };
  // Setup lines such as host, store, screen and times may precede start, but frames, expect or an
  // "at" line may not. The error falls on the start line, not on the line before it, hence 2 in
  // the bad cases.
  const Case cases[] = {
      {"host answers=recorded\nstore Coin int 5\nscreen 360 640\ntimes 0.02\nstart game3 4\nat 3 tap 1 2\n", 0},
      {"start game3 4 bot\nframes 2\n", 0},
      {"frames 1\nstart game3 4\n", 2},
      {"at 0 screen 360 640\nstart game3 4\n", 2},
      {"start game3 4\nstart game3 4\n", 2},
      {"expect scene Mainmenu\nstart Main 1\n", 2},
  };
  for (const Case& c : cases) {
    Scenario s = parseScenario(c.script);
    if (c.badLine == 0) {
      EXPECT_TRUE(s.errors.empty()) << c.script << s.errors[0].message;
      ASSERT_NE(startCommand(s), nullptr) << c.script;
    } else {
      ASSERT_EQ(s.errors.size(), 1u) << c.script;
      EXPECT_EQ(s.errors[0].line, c.badLine) << c.script;
    }
  }
  EXPECT_EQ(startCommand(parseScenario("frames 3\n")), nullptr);
}

TEST(ScenarioScript, AtWaitsForAFrameAndHostAnswersCanBeRecorded) {
  Scenario s = parseScenario(
      "host answers=recorded\n"
      "at 12 pointer move 1 2.5 -3\n"
      "at 12 keydown Left\n"
      "at 40 reply GetCmCallback \"two\\nlines\"\n"
      "at 40\n"
      "times 0.016*3 0.02\n");
  ASSERT_TRUE(s.errors.empty()) << s.errors[0].message;
  ASSERT_EQ(s.commands.size(), 6u);
  // hostAuto has more than two states: "auto" gives 1 in the test above and "recorded" gives 2, so
  // it can't be treated as a boolean.
  EXPECT_EQ(s.commands[0].hostAuto, 2);
  EXPECT_EQ(s.commands[1].atFrame, 12);
  EXPECT_EQ(s.commands[1].event.kind, InputEvent::Kind::PointerMove);
  EXPECT_EQ(s.commands[1].event.pointerId, 1);
  EXPECT_EQ(s.commands[1].event.position, glm::vec2(2.5f, -3.0f));
  EXPECT_EQ(s.commands[2].event.key, Key::Left);
  // The script holds a backslash and an n, which the splitter turns into a real newline; a reply
  // of several lines thus fits on one script line.
  EXPECT_EQ(s.commands[3].args[1], "two\nlines");
  EXPECT_EQ(s.commands[4].kind, Kind::At);
  // A bare "at 40" is a command of its own with its frame in count. As a prefix, the frame goes to
  // atFrame of the command that follows, and -1 there means no prefix.
  EXPECT_EQ(s.commands[4].atFrame, -1);
  EXPECT_EQ(s.commands[4].count, 40);
  // Frame lengths are kept as runs: "0.016*3" is one pair standing for three frames, and a length
  // without a star gets a count of 1.
  EXPECT_EQ(s.commands[5].lengths, (std::vector<std::pair<double, long long>>{{0.016, 3}, {0.02, 1}}));
  // A word that needs quotes gets them, and reads back as it was.
  for (const std::string& word : {std::string("plain"), std::string("two words"), std::string(""),
                                  std::string("#hash"), std::string("say \"hi\"\\"), std::string("a\nb")}) {
    // Unquoted, the empty word would vanish, "#hash" would become a comment and "two words" would
    // split, so the result must be exactly "x" and the word.
    auto words = splitScenarioLine("x " + scenarioWord(word));
    ASSERT_TRUE(words) << word;
    EXPECT_EQ(*words, (std::vector<std::string>{"x", word}));
  }
}

}  // namespace
}  // namespace bg
