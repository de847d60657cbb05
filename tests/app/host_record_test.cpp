// The record of host calls: the engine keeps only the latest ones, while a
// script's "expect host" and "expect count" still see every call of the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/program.h"
#include "content/content.h"
#include "platform/host_activity.h"
#include "platform/log.h"

namespace bg {
namespace {

TEST(HostRecord, TheChannelKeepsOnlyTheLatestCallsInOrder) {
  Log log;
  HostChannel channel(log);
  const int total = int(HostChannel::kCallHistory) * 40;
  int observed = 0;
  channel.onCall = [&](const HostCall&) { ++observed; };
  for (int i = 0; i < total; ++i) channel.call("show_Inter_Video_Ad", i);
  EXPECT_EQ(observed, total);
  ASSERT_EQ(channel.calls().size(), HostChannel::kCallHistory);
  EXPECT_EQ(hostArgText(channel.calls().front().args.at(0)), std::to_string(total - int(HostChannel::kCallHistory)));
  EXPECT_EQ(hostArgText(channel.calls().back().args.at(0)), std::to_string(total - 1));
}

// Runs the whole program on a script; gives its exit status and output.
int runScript(const std::string& script, std::string& output) {
  const auto path = std::filesystem::temp_directory_path() / ("bg-host-record-" + std::to_string(::getpid()) + ".scn");
  std::ofstream(path) << script;
  std::ostringstream captured;
  std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
  const std::string file = path.string();
  const char* argv[] = {"ballgames", "--store", ":memory:", "--script", file.c_str()};
  const int status = runProgram(5, argv, registerContent);
  std::cout.rdbuf(old);
  std::filesystem::remove(path);
  output = captured.str();
  return status;
}

TEST(HostRecord, ExpectationsSeeEveryCallOfALongRun) {
  // The toast goes out first; hundreds of calls later it is long gone from
  // the channel's history, and the counts run past its size.
  const int ads = int(HostChannel::kCallHistory) + 44;
  std::string script = "send \"Main Camera\" CallShowToast \"first toast\"\n";
  for (int i = 0; i < ads; ++i) script += "send \"Main Camera\" CallShowAds\n";
  script += "expect host showToast \"first toast\"\n";
  script += "expect host get_Show_Video_Button\n";
  script += "expect count show_Inter_Ad " + std::to_string(ads) + "\n";
  script += "expect count get_Show_Cm_Button 1\n";
  script += "expect count ZQ_MoreGame 0\n";
  // And what did not happen still fails.
  script += "expect host showToast \"other toast\"\n";
  script += "expect count show_Inter_Ad " + std::to_string(ads + 1) + "\n";
  std::string output;
  EXPECT_EQ(runScript(script, output), 1);
  const auto failedAt = [&](int line) {
    return output.find("\"event\":\"failed\",\"line\":" + std::to_string(line) + ",") != std::string::npos;
  };
  const int first = ads + 2;  // the line of the first expectation
  for (int line = first; line < first + 5; ++line) EXPECT_FALSE(failedAt(line)) << line;
  EXPECT_TRUE(failedAt(first + 5));
  EXPECT_TRUE(failedAt(first + 6));
}

}  // namespace
}  // namespace bg
