// The screen kit: where its placements land in the 720 x 1280 reference frame,
// and what its makers leave on the objects that the games rely on.
#include <gtest/gtest.h>

#include "content/screen_kit.h"
#include "platform/engine.h"
#include "platform/ui_layout.h"
#include "platform/world.h"
#include "shell/button_effect.h"

namespace bg {
namespace {

// The origin is the lower-left corner and y grows upwards, so the top edge is y = 1280 and offsets
// down from it are negative.
constexpr glm::vec2 kScreen{720, 1280};

// The framework builds a new fixture for each test, so objects and scales left on one canvas never
// reach another test.
class ScreenKit : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_ = world().create("Canvas");
    canvas_.addComponent<Canvas>();
  }
  World& world() { return engine_.world(); }

  // The object's rect on a 720 x 1280 screen, with its scale and turn applied.
  UiRect screenRect(GameObject o) {
    // Takes two opposite corners through the element's matrix and sorts them per axis, since a
    // turn can swap which is lower. With a quarter turn, (-100, -50) and (100, 50) become (50,
    // -100) and (-50, 100), sorted to (-50, -100) and (50, 100). Two corners are enough for scales
    // and quarter turns; at a slant they would not bound the rect.
    UiElement e;
    EXPECT_TRUE(findUiElement(world(), kScreen, o, e)) << o.name();
    glm::vec4 a = e.toScreen * glm::vec4(e.rect.min, 0.0f, 1.0f);
    glm::vec4 b = e.toScreen * glm::vec4(e.rect.max, 0.0f, 1.0f);
    return {glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b))};
  }

  Engine engine_;
  GameObject canvas_;
};

// The tolerance of a hundredth of a unit absorbs float rounding in the matrices; the text tells
// which case failed.
void expectRect(const UiRect& got, const UiRect& want, const char* what) {
  EXPECT_NEAR(got.min.x, want.min.x, 0.01f) << what;
  EXPECT_NEAR(got.min.y, want.min.y, 0.01f) << what;
  EXPECT_NEAR(got.max.x, want.max.x, 0.01f) << what;
  EXPECT_NEAR(got.max.y, want.max.y, 0.01f) << what;
}

TEST_F(ScreenKit, PlacementsLandWhereADesignerMeasuresThem) {
  struct Case {
    const char* what;
    kit::Place place;
    UiRect want;
  };
  // With at(), the rect's own matching edge or corner is placed: a top offset of -150 puts the
  // upper edge at 1280 - 150 = 1130 and the lower one at 1130 - 130 = 1000. With centred(), the
  // offset places the middle: 1280 - 70 = 1210, give or take 30. onGrid() takes the centre
  // measured from the lower-left corner: 188 - 156 = 32.
  const Case cases[] = {
      {"hangs from the top edge", kit::at(kit::kTop, {0, -150}, {600, 130}), {{60, 1000}, {660, 1130}}},
      {"sits in the lower-left corner", kit::at(kit::kBottomLeft, {20, 30}, {100, 50}), {{20, 30}, {120, 80}}},
      {"tucks into the top-right corner", kit::at(kit::kTopRight, {-110, -60}, {180, 64}),
       {{430, 1156}, {610, 1220}}},
      {"rests on the bottom edge", kit::at(kit::kBottom, {0, 320}, {280, 280}), {{220, 320}, {500, 600}}},
      {"centred below the top", kit::centred(kit::kTop, {0, -70}, {220, 60}), {{250, 1180}, {470, 1240}}},
      {"centred beside the right edge", kit::centred(kit::kRight, {-100, 0}, {80, 40}), {{580, 620}, {660, 660}}},
      {"by its centre on the grid", kit::onGrid({188, 845}, {312, 240}), {{32, 725}, {344, 965}}},
  };
  // All the cases hang on one canvas, so this also shows that siblings do not move each other.
  for (const Case& c : cases) expectRect(screenRect(kit::rect(world(), canvas_, c.what, c.place)), c.want, c.what);
}

TEST_F(ScreenKit, ChildrenMeasureFromTheirParentsRect) {
  GameObject card = kit::shape(world(), canvas_, "Card", Shape::RoundedRect,
                               kit::at(kit::kCenter, {0, 40}, {560, 640}), {Color(1.0f)});
  // The card spans y 360 to 1000, so the title's upper edge is at 1000 - 80 = 920, not 1280 - 80.
  // The grid of the corner rect likewise starts at the card's lower-left corner, (80, 360).
  GameObject title = kit::rect(world(), card, "Title", kit::at(kit::kTop, {0, -80}, {500, 90}));
  GameObject corner = kit::rect(world(), card, "Corner", kit::onGrid({10, 10}, {20, 20}));
  expectRect(screenRect(card), {{80, 360}, {640, 1000}}, "card");
  expectRect(screenRect(title), {{110, 830}, {610, 920}}, "title on the card's top edge");
  expectRect(screenRect(corner), {{80, 360}, {100, 380}}, "corner of the card");
}

TEST_F(ScreenKit, ScalingAndTurningKeepThePivotStill) {
  // A centred rect pulses around its centre; one hung from the top keeps its top edge.
  GameObject pulsing = kit::rect(world(), canvas_, "Pulsing", kit::centred(kit::kCenter, {0, 0}, {100, 100}));
  // The extra 20 units are shared by both sides of the centre: 310 to 410 becomes 300 to 420.
  pulsing.setLocalScale({1.2f, 1.2f, 1.0f});
  expectRect(screenRect(pulsing), {{300, 580}, {420, 700}}, "centred, scaled");
  GameObject hanging = kit::rect(world(), canvas_, "Hanging", kit::at(kit::kTop, {0, -100}, {100, 100}));
  // The pivot is on the upper edge, so y = 1180 stays and the doubled height of 200 all goes
  // downwards, to 980; the width still grows evenly around x = 360.
  hanging.setLocalScale({2.0f, 2.0f, 1.0f});
  expectRect(screenRect(hanging), {{260, 980}, {460, 1180}}, "hung from the top, scaled");
  GameObject turned = kit::turn(kit::rect(world(), canvas_, "Turned", kit::centred(kit::kCenter, {}, {200, 100})), 90);
  expectRect(screenRect(turned), {{310, 540}, {410, 740}}, "centred, turned a quarter");
}

TEST_F(ScreenKit, ButtonsTakeThePointerAndBindOnlyWhatTheyAreGiven) {
  GameObject target = world().create("Target");
  // The false in the fill asks for no pointer, which a button must override. The last argument
  // binds one click call.
  GameObject bound = kit::button(world(), canvas_, "Play", kit::at(kit::kCenter, {}, {300, 100}), Shape::RoundedRect,
                                 {Color(1.0f), 0.45f, false}, {target, "SetGame", Arg{3}});
  // An empty operation leaves the click list empty, and Feedback::None leaves out the effect that
  // the first button gets by default.
  GameObject open = kit::button(world(), canvas_, "VideoBtn", kit::at(kit::kBottom, {0, 90}, {180, 90}),
                                Shape::RoundedRect, {Color(1.0f)}, {target, ""}, kit::Feedback::None);
  // A face takes the pointer whatever its fill says: a button that lets presses through is none.
  EXPECT_TRUE(bound.getComponent<Image>()->raycastTarget);
  EXPECT_FLOAT_EQ(bound.getComponent<Image>()->sprite.radius, 0.45f);
  // The next line reads the first binding, so an empty list must end the test here.
  ASSERT_EQ(bound.getComponent<Button>()->onClick.size(), 1u);
  EXPECT_EQ(bound.getComponent<Button>()->onClick[0].operation, "SetGame");
  EXPECT_TRUE(bound.getComponent<ButtonEffect>());
  EXPECT_TRUE(open.getComponent<Button>()->onClick.empty()) << "left for the game to bind";
  EXPECT_FALSE(open.getComponent<ButtonEffect>());

  // The caption fills the button unless given a size, and never takes the pointer.
  Text& label = kit::caption(world(), bound, "开始", {42, Color(1.0f), true});
  EXPECT_EQ(label.gameObject().name(), "Label");
  expectRect(screenRect(label.gameObject()), screenRect(bound), "caption over its button");
  EXPECT_FALSE(label.raycastTarget);
  // A caption with a size is centred on its button: this one spans y 90 to 180, so its middle is
  // 135 and a height of 40 gives 115 to 155.
  Text& small = kit::caption(world(), open, "+500", {30}, {120, 40});
  expectRect(screenRect(small.gameObject()), {{300, 115}, {420, 155}}, "caption of a given size");
}

TEST_F(ScreenKit, DecorationsLetThePointerThroughAndDimmingStopsIt) {
  GameObject card = kit::shape(world(), canvas_, "Card", Shape::RoundedRect, kit::at(kit::kCenter, {}, {400, 400}),
                               {Color(1.0f), 0.1f, true});
  // The offset is from the parent's centre to the icon's centre: 360 + 100 = 460, and half of 50
  // each way gives 435 to 485. The card below does take the pointer, so the icon does not simply
  // follow its parent.
  GameObject star = kit::icon(world(), card, "Star", Shape::Star, {50, 50}, Color(1.0f), {100, 0});
  EXPECT_FALSE(star.getComponent<Image>()->raycastTarget);
  EXPECT_EQ(star.getComponent<Image>()->sprite.name, "Star") << "sprites are named after their objects";
  expectRect(screenRect(star), {{435, 615}, {485, 665}}, "icon offset from the card's centre");

  // Made after the card, as a later child of the same canvas. The point pressed below, (360, 640),
  // is also inside the card, which takes the pointer too, so the result depends on this order.
  GameObject dim = kit::dim(world(), canvas_, Color(0.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_TRUE(dim.getComponent<Image>()->raycastTarget);
  expectRect(screenRect(dim), {{0, 0}, kScreen}, "dim over the whole screen");
  EXPECT_EQ(uiRaycast(world(), kScreen, {360, 640}), dim) << "the dim is drawn last and takes the press";
}

}  // namespace
}  // namespace bg
