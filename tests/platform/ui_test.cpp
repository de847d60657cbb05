// User-interface layout, the user-interface raycast and clicks through a tap, headless.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/backends.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/world.h"

namespace bg {
namespace {

// Pure layout arithmetic: no engine, canvas or scene is needed to turn anchors, pivot, position
// and size into a rectangle.
TEST(UiLayout, RectsFollowAnchorsPivotsAndSizes) {
  const UiRect parent{{0, 0}, {720, 1280}};
  // The wanted rect is given by its two corners, min and max, in the units of the 720 by 1280
  // parent.
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    UiRect want;
  };
  // With both anchors at one point the size is taken as it stands and the pivot lands on that
  // point plus the position. With stretched anchors the size is added to the stretched span. For
  // the margins case the width is 720 - 30 = 690 and the pivot's x is 360 + 5 = 365, so x runs
  // from 365 - 345 = 20 to 710.
  const Case cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {{310, 615}, {410, 665}}},
      {"moved from the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -40}, {100, 50}, {{330, 575}, {430, 625}}},
      {"top-right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 80}, {{610, 1190}, {710, 1270}}},
      {"bottom strip stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}, {{0, 0}, {720, 120}}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-30, -100}, {{20, 50}, {710, 1230}}},
  };
  for (const Case& c : cases) {
    UiRect r = layoutRect(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size, parent);
    // Exact equality works because the cases are built from halves and whole numbers, which floats
    // hold without rounding.
    EXPECT_EQ(r.min, c.want.min) << c.what;
    EXPECT_EQ(r.max, c.want.max) << c.what;
  }
}

TEST(UiLayout, StretchShorthandLeavesTheMargins) {
  RectTransform rt;
  // The margins go left, bottom, right, top: the far corner is 720 - 30 = 690 by 1280 - 40 = 1240.
  rt.stretch(10, 20, 30, 40);
  UiRect r = layoutRect(rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta, {{0, 0}, {720, 1280}});
  EXPECT_EQ(r.min, glm::vec2(10, 20));
  EXPECT_EQ(r.max, glm::vec2(690, 1240));
}

// A canvas with a full-screen backdrop, a button with a label, a picture that
// lets rays through, a group that does not block, an inactive cover and a
// scaled badge.
class UiScene : public ::testing::Test {
 protected:
  // The order of creation matters: a sibling made later lies above an earlier one, so Play wins
  // over Backdrop where they overlap. Glow, Ghost and Cover come later still and are each taken
  // out of the raycast in a different way.
  void SetUp() override {
    installBackends(engine_, {});
    World& w = engine_.world();
    canvas_ = w.create("Canvas");
    canvas_.addComponent<Canvas>();
    backdrop_ = add("Backdrop", canvas_, [](RectTransform& r) { r.stretch(); });
    // Covers x 210 to 510 and y 590 to 690 on a 720 by 1280 screen; the points used in the tests
    // count on this.
    button_ = add("Play", canvas_, [](RectTransform& r) { r.place({0.5f, 0.5f}, {0, 0}, {300, 100}); });
    button_.addComponent<Button>().addListener([this] { ++clicks_; });
    GameObject label = w.create("Label", button_);
    label.addComponent<RectTransform>().stretch();
    label.addComponent<Text>().text = "开始";
    GameObject glow = add("Glow", canvas_, [](RectTransform& r) { r.place({0.5f, 0.5f}, {100, 0}, {100, 100}); });
    // Glow spans x 410 to 510, the right end of Play, and would take the rays there if it stayed a
    // target.
    glow.getComponent<Image>()->raycastTarget = false;
    GameObject group = w.create("Group", canvas_);
    group.addComponent<RectTransform>().stretch();
    // The switch sits on the parent. Ghost's own image is left as it is, so only the group above
    // it lets the rays pass.
    group.addComponent<CanvasGroup>().blocksRaycasts = false;
    add("Ghost", group, [](RectTransform& r) { r.place({0.5f, 0.5f}, {-100, 0}, {100, 100}); });
    GameObject cover = add("Cover", canvas_, [](RectTransform& r) { r.place({0, 0}, {0, 0}, {200, 200}); });
    // Left active, it would lie above Backdrop at (40, 40) and take that point.
    cover.setActive(false);
    badge_ = add("Badge", canvas_, [](RectTransform& r) { r.place({0.5f, 1}, {0, -100}, {50, 50}); });
    // The 50 units doubled reach from x 310 to 410, so a hit at 405 shows that the raycast heeds
    // the scale.
    badge_.setLocalScale({2, 2, 1});
  }

  // Makes a child that can be hit: the callback sets its rectangle, and the Image makes it a
  // raycast target until a test turns that off.
  template <class F>
  GameObject add(const char* name, GameObject parent, F place) {
    GameObject o = engine_.world().create(name, parent);
    place(o.addComponent<RectTransform>());
    o.addComponent<Image>();
    return o;
  }

  // The screen has the canvas's reference size, so points here are canvas units as well. A miss
  // gives a handle that is not alive, and its name is not read.
  std::string hitAt(glm::vec2 p) {
    GameObject o = uiRaycast(engine_.world(), {720, 1280}, p);
    return o.alive() ? o.name() : "";
  }

  // Spans three frames: the press in the first, the move and the release together in the second,
  // and a third without input. Clicks and pointer moments are read only after the last one.
  void tap(glm::vec2 down, glm::vec2 up) {
    engine_.input().queue({InputEvent::Kind::PointerDown, 0, down, Key::Space});
    engine_.frame();
    // A touch ends where it last moved to.
    engine_.input().queue({InputEvent::Kind::PointerMove, 0, up, Key::Space});
    engine_.input().queue({InputEvent::Kind::PointerUp, 0, up, Key::Space});
    engine_.frame();
    engine_.frame();
  }

  Engine engine_;
  GameObject canvas_, backdrop_, button_, badge_;
  int clicks_ = 0;
};

TEST_F(UiScene, RaycastFindsTheTopmostTargetThatTakesRays) {
  struct Case {
    glm::vec2 point;
    const char* want;
  };
  const Case cases[] = {
      {{360, 640}, "Play"},      // the label is no target: the button takes it
      {{460, 640}, "Play"},      // the glow on top lets rays through
      {{260, 640}, "Play"},      // the ghost's group does not block
      {{40, 40}, "Backdrop"},    // the inactive cover is not there
      {{360, 1180}, "Badge"},    // inside the badge
      {{360 + 45, 1180}, "Badge"},  // outside its 50 pixels, inside its double scale
      {{100, 1000}, "Backdrop"},
  };
  for (const Case& c : cases) EXPECT_EQ(hitAt(c.point), c.want) << c.point.x << "," << c.point.y;
  // Backdrop was the last target left at this point, so the ray now finds nothing.
  backdrop_.getComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(hitAt({100, 1000}), "");
}

TEST_F(UiScene, CanvasesStackByTheirSortingOrder) {
  GameObject overlay = engine_.world().create("Overlay");
  // The reference is still used after add() has made more objects, so the test relies on the
  // component staying where it is.
  auto& canvas = overlay.addComponent<Canvas>();
  add("Curtain", overlay, [](RectTransform& r) { r.stretch(); });
  // The first canvas keeps its default order, which lies between -1 and 5. Curtain fills the
  // screen but falls behind at -1, although it was made later, and covers Play at 5.
  canvas.sortingOrder = -1;
  EXPECT_EQ(hitAt({360, 640}), "Play");
  canvas.sortingOrder = 5;
  EXPECT_EQ(hitAt({360, 640}), "Curtain");
  // An inactive canvas drops out even with the highest order.
  overlay.setActive(false);
  EXPECT_EQ(hitAt({360, 640}), "Play");
}

TEST_F(UiScene, CanvasScalesReferencePixelsToTheScreen) {
  UiElement e;
  // Both sides grow by 1.5 (1080 / 720 and 1920 / 1280), so the 300 by 100 button becomes 450 by
  // 150 around (540, 960): its low corner is 540 - 225 = 315 and 960 - 75 = 885.
  ASSERT_TRUE(findUiElement(engine_.world(), {1080, 1920}, button_, e));
  glm::vec4 low = e.toScreen * glm::vec4(e.rect.min, 0, 1), high = e.toScreen * glm::vec4(e.rect.max, 0, 1);
  EXPECT_EQ(glm::vec2(low), glm::vec2(315, 885));
  EXPECT_EQ(glm::vec2(high), glm::vec2(765, 1035));
  EXPECT_EQ(uiRaycast(engine_.world(), {1080, 1920}, {540, 960}), button_);
}

TEST_F(UiScene, TapOnAButtonClicksIt) {
  // The finger drifts 10 pixels each way but stays inside the button, which still counts as a
  // click.
  tap({360, 640}, {370, 650});
  EXPECT_EQ(clicks_, 1);
  // Pressed on the button, released off it: no click.
  tap({360, 640}, {40, 40});
  EXPECT_EQ(clicks_, 1);
  // A group above that refuses interaction.
  canvas_.addComponent<CanvasGroup>().interactable = false;
  // The group was put on the canvas, so its refusal has to reach down to the button below it.
  tap({360, 640}, {360, 640});
  EXPECT_EQ(clicks_, 1);
}

TEST_F(UiScene, GroupThatStopsBlockingLetsTapsThrough) {
  // On the canvas itself the switch takes out the whole tree, the backdrop included, so the tap
  // has no target.
  canvas_.addComponent<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(hitAt({360, 640}), "");
  tap({360, 640}, {360, 640});
  EXPECT_EQ(clicks_, 0);
}

// Records the pointer moments a user-interface object receives.
class PointerLog : public Component {
  BG_COMPONENT(PointerLog)
 public:
  std::vector<std::string> seen;
  void onPointerEnter(const PointerEvent&) override { seen.push_back("enter"); }
  void onPointerDown(const PointerEvent&) override { seen.push_back("down"); }
  void onPointerUp(const PointerEvent&) override { seen.push_back("up"); }
  void onPointerClick(const PointerEvent&) override { seen.push_back("click"); }
  void onPointerLeave(const PointerEvent&) override { seen.push_back("leave"); }
};

TEST_F(UiScene, PointerMomentsReachTheObjectUnderTheFinger) {
  auto& log = button_.addComponent<PointerLog>();
  tap({360, 640}, {360, 650});
  // The finger is lifted over the button, yet a leave follows the click: a touch that has ended is
  // no longer over anything.
  EXPECT_EQ(log.seen, (std::vector<std::string>{"enter", "down", "up", "click", "leave"}));
  log.seen.clear();
  // Dragged off the button: it leaves while held, is released elsewhere.
  engine_.input().queue({InputEvent::Kind::PointerDown, 0, {360, 640}, Key::Space});
  engine_.frame();
  engine_.input().queue({InputEvent::Kind::PointerMove, 0, {40, 40}, Key::Space});
  engine_.frame();
  engine_.input().queue({InputEvent::Kind::PointerUp, 0, {40, 40}, Key::Space});
  engine_.frame();
  // The button took the press, so it still gets the up although the finger is elsewhere; there is
  // no click and no second leave.
  EXPECT_EQ(log.seen, (std::vector<std::string>{"enter", "down", "leave", "up"}));
  EXPECT_FALSE(button_.getComponent<Button>()->held());
  // The one click comes from the tap at the start of the test.
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace bg

namespace bg {
namespace {

TEST_F(UiScene, AMouseOverAButtonEntersAndLeavesWithoutAPress) {
  auto& log = button_.addComponent<PointerLog>();
  // A move with no press before it, which is how hovering reaches the engine.
  engine_.input().queue({InputEvent::Kind::PointerMove, 0, {360, 640}, Key::Space});
  engine_.frame();
  engine_.frame();  // resting over it is no new moment
  engine_.input().queue({InputEvent::Kind::PointerMove, 0, {40, 40}, Key::Space});
  engine_.frame();
  EXPECT_EQ(log.seen, (std::vector<std::string>{"enter", "leave"}));
  EXPECT_EQ(clicks_, 0);
}

}  // namespace
}  // namespace bg

namespace bg {
namespace {

TEST_F(UiScene, APictureOnAButtonPassesItsTapToTheButton) {
  // A picture that takes rays, covering the button, as a card's drawing does.
  GameObject picture = engine_.world().create("Picture", button_);
  picture.addComponent<RectTransform>().stretch();
  // Unlike the label, this child stops the ray itself and has no handler of its own, so the button
  // can only get the tap as its parent.
  picture.addComponent<Image>().raycastTarget = true;
  auto& log = button_.addComponent<PointerLog>();
  tap({360, 640}, {360, 640});
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(log.seen, (std::vector<std::string>{"enter", "down", "up", "click", "leave"}));
}

}  // namespace
}  // namespace bg
