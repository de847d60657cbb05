// One language at a time: with the default every text of the hub, the hop,
// tower, splash, road ball and tilt maze games is Chinese (the collection's own texts
// exact), with the setting "Language" = "en" every one is English, and no
// screen mixes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/backends.h"
#include "content/content.h"
#include "platform/engine.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "tests/support/writing.h"

namespace bg {
namespace {

// Every text of the scene, shown or not, with the object's name; not the road
// ball menu's "Letters" (the next screen's letters, drawn unseen so their
// glyphs are ready: no one reads them).
void collect(GameObject o, std::vector<std::pair<std::string, std::string>>& out) {
  if (const Text* t = o.getComponent<Text>(); t && o.name() != "Letters") out.emplace_back(o.name(), t->text);
  for (GameObject c : o.children()) collect(c, out);
}

struct Shown {
  std::vector<std::pair<std::string, std::string>> texts;
  std::string text(const std::string& name) const {
    for (const auto& [n, t] : texts)
      if (n == name) return t;
    return "<none>";
  }
};

Shown load(const char* scene, const char* language) {
  Engine engine;
  installBackends(engine, BackendOptions(true));
  registerContent(engine);
  if (language) engine.store().setString("Language", language);
  EXPECT_TRUE(engine.loadScene(scene));
  engine.frame();  // the games set their labels at start
  Shown shown;
  for (GameObject root : engine.world().roots()) collect(root, shown.texts);
  return shown;
}

// The splash title, the road ball's loading screen and game (its start card,
// the countdown and distances), and three maze screens: its menu, the level select, a
// first level (with the hint) and the last one.
constexpr const char* kScenes[] = {"Mainmenu", "game3", "Main", "game2", "Menu", "Game", "MainMenu1", "LevelSelection", "1", "50"};

// The texts a game must show as they are: the splash game's name, and the
// road ball's countdown "时间：" + seconds + "s".
bool literal(const std::string& text) {
  const std::string countdown = "时间：";
  if (text.rfind(countdown, 0) == 0 && text.size() > countdown.size() + 1 && text.back() == 's') {
    const std::string seconds = text.substr(countdown.size(), text.size() - countdown.size() - 1);
    return seconds.find_first_not_of("0123456789") == std::string::npos;
  }
  return text == "Zorbalo";
}

TEST(Languages, ByDefaultEveryTextIsChinese) {
  for (const char* scene : kScenes) {
    Shown shown = load(scene, nullptr);
    EXPECT_FALSE(shown.texts.empty()) << scene;
    for (const auto& [name, text] : shown.texts) {
      if (literal(text)) continue;
      EXPECT_FALSE(hasLatinLetter(text)) << scene << ": " << name << " \"" << text << "\"";
    }
  }
}

TEST(Languages, InEnglishNoChineseIsLeft) {
  for (const char* scene : kScenes) {
    Shown shown = load(scene, "en");
    for (const auto& [name, text] : shown.texts) EXPECT_FALSE(hasChinese(text)) << scene << ": " << name << " \"" << text << "\"";
  }
}

TEST(Languages, TheHopGamesOwnTextsAreExactAndFollowTheChoice) {
  struct Case {
    const char* language;
    const char* best;
    const char* tap;
    const char* over;
  };
  const Case cases[] = {{nullptr, "最高分: 0", "点击屏幕 跳跃", "游戏结束"},
                        {"zh", "最高分: 0", "点击屏幕 跳跃", "游戏结束"},
                        {"en", "Best: 0", "Tap to jump", "Game Over"},
                        {"fr", "最高分: 0", "点击屏幕 跳跃", "游戏结束"}};  // an unknown choice keeps the default
  for (const Case& c : cases) {
    Shown shown = load("game3", c.language);
    const char* which = c.language ? c.language : "default";
    EXPECT_EQ(shown.text("bestScoreGame"), c.best) << which;
    EXPECT_EQ(shown.text("tapToJump"), c.tap) << which;
    EXPECT_EQ(shown.text("Title"), c.over) << which;  // the end panel's title comes first
  }
}

TEST(Languages, TheSplashAndMazeTextsFollowTheChoice) {
  struct Case {
    const char* language;
    const char* levelTitle;
    const char* complete;
    const char* tagline;
  };
  const Case cases[] = {{nullptr, "第一滚", "第 1 关 完成", "五十关 一颗球"},
                        {"en", "First roll", "Level 1 complete", "Fifty boards. One ball."}};
  for (const Case& c : cases) {
    const char* which = c.language ? c.language : "default";
    EXPECT_EQ(load("game2", c.language).text("gameName"), "Zorbalo") << which;  // the game's own name, in both
    Shown level = load("1", c.language);
    EXPECT_EQ(level.text("LevelTitle"), c.levelTitle) << which;
    EXPECT_EQ(level.text("Sub"), c.complete) << which;  // the win panel's comes first
    EXPECT_EQ(load("MainMenu1", c.language).text("Subtitle"), c.tagline) << which;
  }
}

}  // namespace
}  // namespace bg
