// Colours: the theme drawn per scene load, the splash marks' colours, the
// "color" key, the level entries, and the light and dark colour modes.
#include <array>
#include <set>

#include "platform/camera.h"
#include "splash/game_manager.h"
#include "splash_fixture.h"

namespace splash_test {
namespace {

// Loads "game2" under different seeds and stored values and compares the colours and sprites its
// components end up with. Most tests write the store before the load, so the first frame picks the
// values up; the level entries are also changed while the scene runs. The fixture's engine keeps
// its store and random stream across loads, so repeated visits continue one sequence. Marks are
// read through their first child, which carries the sprite.
Color markColour(GameObject mark) {
  return mark.child(0).getComponent<SpriteRenderer>()->material->color();
}

TEST_F(SplashGame, EachThemeComesUpAndColoursTheSharedMaterialsWithItsFirstColour) {
  std::array<int, 4> seen{};
  // Seeded once, outside the loop: the visits share one stream, so the counts are repeatable while
  // the draws still differ.
  engine.random().reseed(5);
  for (int visit = 0; visit < 200; ++visit) {
    load();
    const choseLevel& c = colours();
    const gameManager::Theme* theme = gameManager::theme(c.color);
    ASSERT_NE(theme, nullptr) << c.color;
    EXPECT_EQ(c.mainColor, *theme);
    EXPECT_EQ(c.textureMaterial->color(), (*theme)[0]);
    EXPECT_EQ(c.splashMaterial->color(), (*theme)[0]);
    // The last character of the theme's name is the index, so a name ending in 3 adds to seen[3].
    // It must stay within 0 to 3.
    ++seen[std::size_t(c.color.back() - '0')];
  }
  // One draw in [0, 4): each theme about a quarter of the time.
  for (int n : seen) {
    // 200 visits over four themes average 50 each, and the bounds allow 20 either way.
    EXPECT_GE(n, 30);
    EXPECT_LE(n, 70);
  }
}

TEST_F(SplashGame, TheFirstMarkTakesTheThemesFirstColourAndEachMarkKeepsItsOwn) {
  load();
  start();
  body().setUseGravity(false);
  // A copy, so the later checks compare against the colours as they stood before any landing.
  const gameManager::Theme theme = colours().mainColor;
  // The mark is created inside this call, so it can be found and checked before another frame
  // runs.
  landOn(player().spawnedObje[0]);
  GameObject first = engine.world().find("splashTexture(Clone)");
  ASSERT_TRUE(first);
  EXPECT_EQ(markColour(first), theme[0]);
  // Drops of the splat take the colour with it.
  EXPECT_EQ(first.child(0).child(0).getComponent<SpriteRenderer>()->material->color(), theme[0]);
  run(1);
  // A later step's colour leaves the first mark as it was.
  colours().randomColor(first, 2);
  EXPECT_EQ(markColour(first), theme[2]);
  EXPECT_EQ(colours().splashMaterial->color(), theme[2]);
  // The template must stay white. Painting a mark may not reach the material of the object it was
  // cloned from, or later clones would start out tinted.
  EXPECT_EQ(player().splashTexture.child(0).getComponent<SpriteRenderer>()->material->color(), Color(1.0f));
}

TEST_F(SplashGame, AShortColourKeyIsStoredAsColor0AndALongerOneKept) {
  struct Case {
    const char* stored;  // null: no key
    const char* after;
  };
  // The limit lies between three and four characters: "abc" is replaced while "blue" is kept, so
  // only the length is tested and not whether the name is a known theme.
  const Case cases[] = {{nullptr, "color0"}, {"abc", "color0"}, {"", "color0"}, {"color3", "color3"}, {"blue", "blue"}};
  for (const Case& c : cases) {
    // A new engine for each case keeps a key stored by one case from reaching the next, which
    // matters most for the case without a key.
    Engine e;
    registerContent(e);
    if (c.stored) e.store().setString("color", c.stored);
    ASSERT_TRUE(e.loadScene("game2"));
    e.frame();
    EXPECT_EQ(e.store().getString("color"), c.after) << (c.stored ? c.stored : "(missing)");
  }
}

TEST_F(SplashGame, WithAnEmptyStoreOnlyTheFirstLevelEntryOpensAndShowsSelected) {
  load();
  choseLevel& c = colours();
  World& w = engine.world();
  for (std::size_t i = 0; i < 4; ++i) {
    GameObject entry = w.create("Level" + std::to_string(i));
    entry.addComponent<Image>().sprite = makeSprite("Locked", Shape::Lock);
    // The lock has to be the entry's first child, because the checks below reach it as child(0).
    w.create("Lock", entry);
    c.level[i] = entry;
  }
  c.level0 = {makeSprite("Open0", Shape::Circle), makeSprite("Selected0", Shape::Star)};
  c.level1 = {makeSprite("Open1", Shape::Circle), makeSprite("Selected1", Shape::Star)};
  // The entries were put in after the scene's first frame, so the list is evaluated by hand here.
  c.checkLevelList();
  run(1);
  EXPECT_EQ(c.level[0].getComponent<Image>()->sprite.name, "Selected0");
  EXPECT_FALSE(c.level[0].child(0).activeSelf());
  EXPECT_EQ(c.level[0].tag(), "level");
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(c.level[i].getComponent<Image>()->sprite.name, "Locked");
    EXPECT_TRUE(c.level[i].child(0).activeSelf());
    EXPECT_NE(c.level[i].tag(), "level");
  }
  // Unlocking while the scene runs takes effect in the next frame without another call to
  // checkLevelList(). The entry then shows its open sprite and not the selected one, as level 0
  // keeps the selection.
  store().setInt("level1", 1);
  run(1);
  EXPECT_EQ(c.level[1].getComponent<Image>()->sprite.name, "Open1");
}

TEST_F(SplashGame, TheColourModeRecoloursTheBackgroundMaterialsTextsAndButtons) {
  struct Mode {
    int lamp;
    Color back, fore;
    const char* lampSprite;
    const char* backSprite;
  };
  const Color white = rgba255(255, 255, 255), black = rgba255(0, 0, 0);
  // Lamp 7 gives the same result as 1: the dark mode is not tied to the exact value 1.
  const Mode modes[] = {{0, white, black, "LampLight", "TurnbackLight"}, {1, black, white, "LampDark", "TurnbackDark"},
                        {7, black, white, "LampDark", "TurnbackDark"}};
  for (const Mode& m : modes) {
    store().setInt("lamp", m.lamp);
    load();
    UI& u = ui();
    EXPECT_EQ(camera().getComponent<Camera>()->backgroundColor, m.back) << "lamp " << m.lamp;
    for (const MaterialPtr& mat : {u.gameObjeMate, u.trailMate, u.gameObjeTextureMate}) EXPECT_EQ(mat->color(), m.fore);
    // This material takes the background's colour, opposite to the three above.
    EXPECT_EQ(u.shopMeta->color(), m.back);
    for (const Ref<Text>& t : {u.splashText, u.gameOverText, u.score}) EXPECT_EQ(t->color, m.fore);
    EXPECT_EQ(u.lampObjes.getComponent<Image>()->sprite.name, m.lampSprite);
    EXPECT_EQ(u.turnbackObjes.getComponent<Image>()->sprite.name, m.backSprite);
    EXPECT_EQ(u.gamebackObjes.getComponent<Image>()->sprite.name, m.backSprite);
    // Compares red, green and blue only, leaving each backdrop free to have its own alpha.
    for (const Ref<Image>& b : u.backdrops) EXPECT_EQ(glm::vec3(b->color), glm::vec3(m.back));
  }
}

}  // namespace
}  // namespace splash_test
