#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace bg {
namespace {

ParsedOptions parse(std::vector<const char*> args, std::string* err = nullptr) {
  args.insert(args.begin(), "ballgames");
  std::ostringstream out, errors;
  ParsedOptions p = parseOptions(int(args.size()), args.data(), out, errors);
  if (err) *err = errors.str();
  return p;
}

TEST(Options, ReadsEveryOption) {
  auto p = parse({"--script", "x.scn", "--scene", "game3", "--seed", "9", "--store", ":memory:", "--frames", "30",
                  "--host-video", "0", "--host-rating", "1"});
  ASSERT_TRUE(p.options);
  EXPECT_TRUE(p.options->headless);  // a script runs headless
  EXPECT_EQ(p.options->scene, "game3");
  EXPECT_EQ(p.options->seed, 9u);
  EXPECT_EQ(p.options->store, ":memory:");
  EXPECT_EQ(p.options->frames, 30);
  EXPECT_EQ(p.options->hostVideo, 0);
  EXPECT_EQ(p.options->hostRating, 1);
  EXPECT_FALSE(parse({}).options->hostVideo);  // left to the desktop config

  auto w = parse({"--size", "1080x1920", "--screenshot", "hub.png", "--frames", "5"});
  ASSERT_TRUE(w.options);
  EXPECT_FALSE(w.options->headless);
  EXPECT_EQ(w.options->width, 1080);
  EXPECT_EQ(w.options->height, 1920);
}

TEST(Options, HelpAndVersionExitZero) {
  EXPECT_EQ(parse({"--help"}).exitCode, 0);
  EXPECT_FALSE(parse({"--help"}).options);
  EXPECT_EQ(parse({"--version"}).exitCode, 0);
}

TEST(Options, BadInputExitsTwoWithAMessage) {
  const std::vector<std::vector<const char*>> bad = {
      {"--bogus"}, {"--seed", "minus"}, {"--frames", "-3"}, {"--size", "big"}, {"--size", "720x"},
      {"--host-video", "2"}, {"--script"}, {"--headless", "--screenshot", "a.png"},
  };
  for (const auto& args : bad) {
    std::string err;
    ParsedOptions p = parse(args, &err);
    EXPECT_FALSE(p.options) << args[0];
    EXPECT_EQ(p.exitCode, 2) << args[0];
    EXPECT_FALSE(err.empty()) << args[0];
  }
}

}  // namespace
}  // namespace bg
