// RowLayout: the rows of a card stay centred whatever the game shows or hides.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "shell/row_layout.h"

namespace bg {
namespace {

class RowLayoutTest : public ::testing::Test {
 protected:
  GameObject item(const char* name, float width) {
    GameObject o = engine.world().create(name, card);
    o.addComponent<RectTransform>().place({0.5f, 0.5f}, {999, 999}, {width, 80});
    return o;
  }
  float x(GameObject o) { return o.getComponent<RectTransform>()->anchoredPosition.x; }
  float y(GameObject o) { return o.getComponent<RectTransform>()->anchoredPosition.y; }

  Engine engine;
  GameObject card = engine.world().create("Card");
};

TEST_F(RowLayoutTest, ShownItemsAreCentredAndHiddenOnesLeaveNoHole) {
  GameObject a = item("A", 200), b = item("B", 100), c = item("C", 200);
  GameObject lone = item("Lone", 220), hidden = item("Hidden", 220);
  auto& layout = card.addComponent<RowLayout>();
  layout.gap = 20;
  layout.rows = {{{a, b, c}, -140}, {{lone, hidden}, -240}};
  hidden.setActive(false);
  engine.frame();
  EXPECT_FLOAT_EQ(x(a), -170);
  EXPECT_FLOAT_EQ(x(b), 0);
  EXPECT_FLOAT_EQ(x(c), 170);
  EXPECT_FLOAT_EQ(y(c), -140);
  EXPECT_FLOAT_EQ(x(lone), 0) << "a lone button sits in the middle, not at the left";
  EXPECT_FLOAT_EQ(y(lone), -240);

  // The game hides one in play: the next frame closes the gap.
  b.setActive(false);
  engine.frame();
  EXPECT_FLOAT_EQ(x(a), -110);
  EXPECT_FLOAT_EQ(x(c), 110);
}

TEST_F(RowLayoutTest, ARowWithNothingShowingAndMissingObjectsAreLeftAlone) {
  GameObject a = item("A", 200);
  a.setActive(false);
  auto& layout = card.addComponent<RowLayout>();
  layout.rows = {{{a, GameObject()}, -140}};
  engine.frame();
  EXPECT_FLOAT_EQ(x(a), 999);
}

TEST_F(RowLayoutTest, TheCardEndsBelowTheLowestRowThatShows) {
  GameObject a = item("A", 200), b = item("B", 200), c = item("C", 200);
  GameObject back = engine.world().create("Back", card);
  back.addComponent<RectTransform>().place({0.5f, 0.5f}, {0, 0}, {560, 640});
  auto& layout = card.addComponent<RowLayout>();
  layout.rows = {{{a}, -140}, {{b, c}, -240}};
  layout.backdrop = back;
  layout.margin = 40;
  const RectTransform& r = *back.getComponent<RectTransform>();
  struct Step {
    bool b, c, a;
    float height, y;  // the card's: its top stays at 320
  };
  const Step steps[] = {
      {true, true, true, 640, 0},     // every row: the card as built
      {false, true, true, 640, 0},    // one button of the lower row still shows
      {false, false, true, 540, 50},  // the lower row hidden: the card ends 40 below the upper one
      {true, false, true, 640, 0},    // shown again: the card grows back
      {true, true, false, 640, 0},    // an empty row above a shown one keeps its place
  };
  for (const Step& s : steps) {
    a.setActive(s.a);
    b.setActive(s.b);
    c.setActive(s.c);
    engine.frame();
    EXPECT_FLOAT_EQ(r.sizeDelta.y, s.height) << s.a << s.b << s.c;
    EXPECT_FLOAT_EQ(r.anchoredPosition.y, s.y) << s.a << s.b << s.c;
    EXPECT_FLOAT_EQ(r.sizeDelta.x, 560);
  }
}

}  // namespace
}  // namespace bg
