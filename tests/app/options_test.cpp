/*
 * Feeds argument lists to parseOptions and checks what comes back: the parsed values, or no
 * options and an exit code with the printed text. A shared helper adds the program name, the fixed
 * scene list and two string streams, so a test states just the arguments it is about. Help and the
 * scene list leave the options empty with exit code 0, while bad input leaves them empty with 2
 * and a message on the error stream.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bg {
namespace {

// Order, case and name lengths matter here: the help and list tests compare text built from these
// entries, and "mainmenu" has to miss "Mainmenu".
const std::vector<SceneEntry> kScenes = {
    {"Mainmenu", "the hub"}, {"game3", "the hop game"}, {"Main", "the tower game"}};

// Takes args by value because the program name goes in front as argv[0]. A non-null err or out is
// overwritten, not appended to, so a test can reuse one string over several calls.
ParsedOptions parse(std::vector<const char*> args, std::string* err = nullptr, std::string* out = nullptr) {
  args.insert(args.begin(), "ballgames");
  std::ostringstream printed, errors;
  ParsedOptions p = parseOptions(int(args.size()), args.data(), kScenes, printed, errors);
  if (err) *err = errors.str();
  if (out) *out = printed.str();
  return p;
}

TEST(Options, ReadsEveryOption) {
  auto p = parse({"--script", "x.scn", "--scene", "game3", "--seed", "9", "--store", ":memory:", "--frames", "30",
                  "--host-video", "0", "--host-rating", "1", "--watch-stalls", "30"});
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->headless);  // a script runs headless
  EXPECT_EQ(p.options->scene, "game3");
  EXPECT_EQ(p.options->seed, 9u);
  EXPECT_EQ(p.options->store, ":memory:");
  EXPECT_EQ(p.options->frames, 30);
  EXPECT_EQ(p.options->hostVideo, 0);
  EXPECT_EQ(p.options->hostRating, 1);
  EXPECT_EQ(p.options->watchStalls, 30);
  EXPECT_FALSE(parse({}).options->hostVideo);  // left to the desktop config

  auto w = parse({"--size", "1080x1920", "--screenshot", "hub.png", "--frames", "5"});
  ASSERT_TRUE(w.options);
  EXPECT_FALSE(w.options->headless);
  EXPECT_EQ(w.options->width, 1080);
  EXPECT_EQ(w.options->height, 1920);

  // A recorded window; without --seed the program picks the seed.
  auto r = parse({"--record", "bug.scn", "--vary-frames"});
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->record, "bug.scn");
  EXPECT_TRUE(r.options->varyFrames);
  EXPECT_FALSE(r.options->seedGiven);
  // Seed 0 counts as given, so code that picks a seed has to look at seedGiven and not compare the
  // seed with 0.
  EXPECT_TRUE(parse({"--seed", "0"}).options->seedGiven);
}

TEST(Options, HelpVersionAndTheSceneListExitZero) {
  std::string out;
  ParsedOptions help = parse({"--help"}, nullptr, &out);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_FALSE(help.options);
  EXPECT_NE(out.find("Mainmenu (the hub), game3 (the hop game), Main (the tower game)"), std::string::npos) << out;
  EXPECT_NE(out.find("--list-scenes"), std::string::npos);
  EXPECT_EQ(parse({"--version"}).exitCode, 0);

  ParsedOptions list = parse({"--list-scenes"}, nullptr, &out);
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_FALSE(list.options);
  // Descriptions line up two spaces after the longest name: "Mainmenu" has 8 letters, so they
  // start at column 10 and "game3" gets 5 spaces.
  EXPECT_EQ(out, "Mainmenu  the hub\ngame3     the hop game\nMain      the tower game\n");
}

TEST(Options, BadInputExitsTwoWithAMessage) {
  struct Case {
    std::vector<const char*> args;
    const char* message;  // a part of what is printed
  };
  // The twenty-digit frame count is beyond 64 bits and must be refused, not wrapped or clamped.
  // The 0.5 case passes --headless so that the number is what fails, not the windowed mode.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--seed", "minus"}, "--seed"},
      {{"--frames", "-1"}, "--frames: takes a whole number, 0 or more, not \"-1\""},
      {{"--frames", "1.5"}, "a whole number, 0 or more"},
      {{"--frames", "99999999999999999999"}, "a whole number, 0 or more"},
      {{"--size", "big"}, "WxH"},
      {{"--size", "720x"}, "WxH"},
      {{"--host-video", "2"}, "--host-video"},
      {{"--script"}, "--script"},
      {{"--headless", "--screenshot", "a.png"}, "needs a window"},
      {{"--watch-stalls", "30"}, "--watch-stalls watches headless runs"},
      {{"--headless", "--watch-stalls", "0.5"}, "a whole number, 0 or more"},
      {{"--store", ""}, "--store: takes a file path (or :memory:), not an empty text"},
      {{"--scene", "NoSuch"},
       "has no scene \"NoSuch\"; the scenes are Mainmenu (the hub), game3 (the hop game), Main (the tower game)"},
      {{"--scene", ""}, "has no scene \"\""},
      {{"--scene", "mainmenu"}, "has no scene"},
      {{"--record", ""}, "--record: takes a file path, not an empty text"},
      {{"--script", "a.scn", "--record", "b.scn"}, "for windowed runs"},
      {{"--headless", "--vary-frames"}, "for windowed runs"},
  };
  // The case's first argument labels a failure, so a case needs at least one argument.
  for (const Case& c : cases) {
    std::string err;
    ParsedOptions p = parse(c.args, &err);
    EXPECT_FALSE(p.options) << c.args[0];
    EXPECT_EQ(p.exitCode, 2) << c.args[0];
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // A message, never a dump of the option's number range.
    EXPECT_LT(err.size(), 300u) << err;
  }
}

}  // namespace
}  // namespace bg
