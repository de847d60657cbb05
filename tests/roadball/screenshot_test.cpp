// The screenshot key: the file names and folder, the running number, and a
// folder that cannot be written.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "roadball/screenshot_key.h"
#include "roadball_fixture.h"

namespace roadball_test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts back what was there.
class ScopedEnv {
 public:
  // Only the first lookup of the old value matters: it is copied into a string before the
  // environment changes, because setenv or unsetenv may invalidate the pointer getenv returned. A
  // null value removes the variable for the test, which is different from setting it to an empty
  // text.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  // An empty old_ means the variable did not exist before, so it is removed again. Scopes that
  // nest undo their changes in reverse order.
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Kept as a pointer and not copied, so the name must outlive the object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// The process id keeps test programs that run side by side out of each other's folders. Leftovers
// under the same name are deleted first, so the folder starts empty. Each caller deletes it at its
// own end.
fs::path tempDir(const char* what) {
  fs::path dir = fs::temp_directory_path() / (std::string("bg_roadball_") + what + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(RoadBallScreenshot, FileNamesCarryProductSizeAndNumber) {
  EXPECT_EQ(screenshotFileName("P", "1080X1920", 4), "P_ScreenShot-1080X1920-4.png");
  EXPECT_EQ(screenshotFileName("BallGames", "720X1280", 0), "BallGames_ScreenShot-720X1280-0.png");
}

TEST(RoadBallScreenshot, TheFolderComesFromThePicturesFolderElseHome) {
  {
    ScopedEnv pictures("XDG_PICTURES_DIR", "/data/pics");
    EXPECT_EQ(screenshotFolder(), fs::path("/data/pics/BallGames"));
  }
  {
    ScopedEnv pictures("XDG_PICTURES_DIR", "relative/pics");  // not absolute: ignored
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(screenshotFolder(), fs::path("/home/player/Pictures/BallGames"));
  }
  {
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(screenshotFolder(), std::nullopt);
  }
}

TEST(RoadBallScreenshot, AFolderThatCannotBeMadeIsReported) {
  const fs::path dir = tempDir("blocked");
  // A plain file stands where a parent folder would be needed, so creating the folder fails
  // whatever the user's permissions are, even for root.
  std::ofstream(dir / "file") << "x";
  EXPECT_TRUE(prepareFolder(dir / "file" / "BallGames").has_value());
  EXPECT_EQ(prepareFolder(dir / "ok" / "BallGames"), std::nullopt);
  EXPECT_TRUE(fs::is_directory(dir / "ok" / "BallGames"));
  fs::remove_all(dir);
}

// Down and up go into separate frames, so two calls in a row are two full presses and not one held
// key.
void pressG(Engine& e) {
  e.input().queue({InputEvent::Kind::KeyDown, 0, {}, Key::G});
  e.frame();
  e.input().queue({InputEvent::Kind::KeyUp, 0, {}, Key::G});
  e.frame();
}

TEST_F(RoadBallTest, EachPressSavesTheNextNumberedPicture) {
  const fs::path dir = tempDir("pictures");
  ScopedEnv pictures("XDG_PICTURES_DIR", dir.c_str());
  std::vector<std::string> saved;
  engine.screen().setSize(1080, 1920);
  // The handler only records the path and reports success; no picture is written.
  engine.screen().setCaptureHandler([&](const std::string& path) {
    saved.push_back(path);
    return true;
  });
  loadGame();
  pressG(engine);
  // The store holds the next number to use: the first press saves picture 0 and leaves 1.
  EXPECT_EQ(engine.store().getInt("number", -1), 1);
  pressG(engine);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0], (dir / "BallGames" / "BallGames_ScreenShot-1080X1920-0.png").string());
  EXPECT_EQ(saved[1], (dir / "BallGames" / "BallGames_ScreenShot-1080X1920-1.png").string());
  EXPECT_EQ(object("ScreenShot").getComponent<BtakeScreenShot>()->resolution, "1080X1920");
  EXPECT_EQ(engine.store().getInt("number", -1), 2);
  fs::remove_all(dir);
}

TEST_F(RoadBallTest, AnUnwritableFolderIsALogLineAndKeepsTheNumber) {
  const fs::path dir = tempDir("unwritable");
  std::ofstream(dir / "pictures") << "a file, not a folder";
  ScopedEnv pictures("XDG_PICTURES_DIR", (dir / "pictures").c_str());
  bool captured = false;
  // The assignment yields true, so a capture that did happen would be both noted and reported as a
  // success.
  engine.screen().setCaptureHandler([&](const std::string&) { return captured = true; });
  std::vector<std::string> lines;
  engine.log().setSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
  loadGame();
  pressG(engine);
  EXPECT_FALSE(captured);
  // The key is still absent, so a failed save neither uses up a number nor writes the starting
  // one.
  EXPECT_FALSE(engine.store().hasKey("number"));
  bool logged = false;
  for (const std::string& line : lines)
    logged |= line.find("screenshot: cannot save in " + (dir / "pictures" / "BallGames").string()) == 0;
  EXPECT_TRUE(logged);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace roadball_test
