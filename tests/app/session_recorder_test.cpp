// The session recorder on a headless engine: what it writes, with which frame,
// in which order, and what happens when the file cannot be written.
#include "app/session_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/scenario_script.h"
#include "platform/world.h"

namespace bg {
namespace {

struct Recorded {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  std::vector<std::string> errors;
  SessionRecorder* recorder = nullptr;

  explicit Recorded(const std::string& path) {
    engine->log().setSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error && text.starts_with("record:")) errors.emplace_back(text);
    });
    engine->scenes().add("Room", SceneManager::kNoIndex, [](World& w) { w.create("Main Camera"); });
    engine->store().setInt("Coin", 7);
    auto owned = std::make_unique<SessionRecorder>(*engine, path, SessionStart{"Room", 99, false, "360x640"});
    recorder = owned.get();
    engine->addSubsystem(std::move(owned));
    engine->setClock(recorder->clock(std::make_unique<FixedClock>(0.02)));
    engine->loadScene("Room");
  }
};

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines that are not comments.
std::vector<std::string> commands(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') out.push_back(line);
  return out;
}

class SessionRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("bg_session_recorder_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(SessionRecorderTest, WritesEachThingWithTheFramesThatHadRunInOrder) {
  const std::string path = (dir_ / "s.scn").string();
  {
    Recorded r(path);
    Engine& e = *r.engine;
    e.frame();
    // Between frames 1 and 2, as the window does: a press, a resized picture, a stick.
    InputEvent press{InputEvent::Kind::PointerDown, 0, {12.25f, 30.0f}};
    e.input().queue(press);
    r.recorder->input(press);
    e.screen().setSize(400, 700);
    e.input().setStick({0.5f, -0.25f});
    e.host().answer("GetVideoCallback", "true");
    e.frame();
    // The window loses focus: input is forgotten, the stick with it.
    r.recorder->focusLost();
    e.input().reset();
    e.frame();
    e.frame();
    r.recorder->finish();
    EXPECT_TRUE(r.errors.empty());
  }
  const std::vector<std::string> want = {
      "host answers=recorded",
      "store Coin int 7",
      "start Room 99",
      "times 0.02",
      "at 1 pointer down 0 12.25 30",
      "times 0.02",
      "at 1 reply GetVideoCallback true",
      "at 1 screen 400 700",
      "at 1 stick 0.5 -0.25",
      "at 2 pause",
      "times 0.02*2",
      "at 4",
  };
  const std::string text = read(path);
  EXPECT_EQ(commands(text), want) << text;
  EXPECT_NE(text.find("# window 360x640"), std::string::npos) << text;
  EXPECT_TRUE(parseScenario(text).errors.empty());
}

// The session's last line says how it ended: the window closed (the replay
// just runs to that frame) or the player quit (the replay quits there too).
TEST_F(SessionRecorderTest, EndsWithTheFrameAndWhetherThePlayerQuit) {
  for (const bool quit : {false, true}) {
    const std::string path = (dir_ / "end.scn").string();
    {
      Recorded r(path);
      r.engine->frame();
      if (quit) r.engine->system().quit();  // the exit card's Quit, between frames
      r.engine->frame();
      r.recorder->finish();
    }
    const std::vector<std::string> lines = commands(read(path));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), quit ? "at 2 quit" : "at 2") << quit;
  }
}

TEST_F(SessionRecorderTest, AFileThatCannotBeWrittenIsOneLogLineAndThePlayGoesOn) {
  struct Case {
    std::string path;
    const char* says;
    bool opens;
  };
  const Case cases[] = {
      {(dir_ / "no such folder" / "s.scn").string(), "record: cannot write", false},
      // Opens, then every write fails: the disk is full.
      {"/dev/full", "cannot write /dev/full any more", true},
  };
  for (const Case& c : cases) {
    if (c.opens && !std::filesystem::exists(c.path)) continue;
    Recorded r(c.path);
    for (int i = 0; i < 300; ++i) {
      InputEvent key{InputEvent::Kind::KeyDown, 0, {}, Key::Space};
      r.recorder->input(key);
      r.engine->frame();
    }
    r.recorder->finish();
    ASSERT_EQ(r.errors.size(), 1u) << c.path;
    EXPECT_NE(r.errors[0].find(c.says), std::string::npos) << r.errors[0];
    EXPECT_FALSE(r.recorder->recording());
    EXPECT_EQ(r.engine->frameCount(), 300);
  }
}

}  // namespace
}  // namespace bg
