// The level loop: the layout of the course, the recycling of its items, the
// leftmost and rightmost of a list, and the segment check.
#include <cmath>

#include "hop_fixture.h"
#include "hop/line_vertical.h"

namespace hop_test {
namespace {

// Positions are checked as distances from the waiting ball, in multiples of lineWidth, so the
// expected numbers do not depend on how wide a segment is. One frame is enough, because the start
// steps lay out the whole course.
TEST_F(HopGame, TheCourseIsLaidOutAheadOfTheBall) {
  play();
  Looper& l = looper();
  ASSERT_EQ(l.ListLines().size(), 6u);
  ASSERT_EQ(l.ListLinesVertical().size(), 3u);
  ASSERT_EQ(l.ListCircles().size(), 3u);
  ASSERT_EQ(l.listAcorns.size(), 3u);
  const float w = l.lineWidth;
  const float p = game().Player.position().x;
  EXPECT_FLOAT_EQ(game().LineWidth, w);
  EXPECT_FLOAT_EQ(l.gameItemsDistance, 1.2f * w);
  // Neighbouring vertical lines stand one gameItemsDistance apart: 1.7w + 1.2w = 2.9w, and 2.9w +
  // 1.2w = 4.1w.
  const float lines[] = {p + 1.7f * w, p + 2.9f * w, p + 4.1f * w};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(l.ListLinesVertical()[i].position().x, lines[i], 1e-4f);
    EXPECT_NEAR(l.ListCircles()[i].position().x, lines[i] - 2.5f, 1e-4f);
    EXPECT_NEAR(l.listAcorns[i].position().x, lines[i] - 4.0f, 1e-4f);
    // Heights are held to a range and not to one value, unlike the x positions, which follow
    // exactly from the line's place.
    EXPECT_GE(l.ListCircles()[i].position().y, -0.9f);
    EXPECT_LE(l.ListCircles()[i].position().y, 2.0f);
    EXPECT_GE(l.listAcorns[i].position().y, -1.01f);
    EXPECT_LE(l.listAcorns[i].position().y, 1.01f);
    // Circle i opens vertical line i.
    EXPECT_EQ(l.ListCircles()[i].getComponent<Circle>()->LinkedLineVertical, l.ListLinesVertical()[i]);
  }
  // At 2.0w the trigger lies past the first vertical line (1.7w) and before the second (2.9w), so
  // the leftmost line is already behind the ball when it is recycled.
  EXPECT_NEAR(l.loopColliderItems.position().x, p + 2.0f * w, 1e-4f);
  // Copies of a template T are T1, T2, ...
  EXPECT_EQ(l.ListLines()[5].name(), "Line5");
  EXPECT_EQ(l.listAcorns[2].name(), "Acorn2");
}

TEST_F(HopGame, EnteringTheLoopTriggerMovesTheLeftmostItemsBeyondTheRightmost) {
  play();
  Looper& l = looper();
  const float d = l.gameItemsDistance;
  const float trigger = l.loopColliderItems.position().x;
  GameObject firstLine = l.ListLinesVertical()[0];
  GameObject firstCircle = l.ListCircles()[0];
  GameObject firstAcorn = l.listAcorns[0];
  // Read before the trigger is entered: this line is the rightmost now, and the recycled items are
  // measured from it.
  const float lastLine = l.ListLinesVertical()[2].position().x;
  // Opening the line for ten frames gives the recycling something to undo: it has to clear the
  // flag and also put the moved upper piece back at lineUpPosY.
  firstLine.getComponent<LineVertical>()->CanMoveAway = true;
  run(10);
  enter(l.loopColliderItems);
  EXPECT_FLOAT_EQ(l.loopColliderItems.position().x, trigger + d);
  EXPECT_FLOAT_EQ(firstLine.position().x, lastLine + d);
  EXPECT_FALSE(firstLine.getComponent<LineVertical>()->CanMoveAway);
  EXPECT_FLOAT_EQ(firstLine.child(0).localPosition().y, firstLine.getComponent<LineVertical>()->lineUpPosY);
  EXPECT_FLOAT_EQ(firstCircle.position().x, lastLine - 2.5f + d);
  EXPECT_TRUE(firstCircle.activeSelf());
  EXPECT_FLOAT_EQ(firstAcorn.position().x, lastLine - 4.0f + d);
  // Again and again: the rows keep their offsets.
  for (int i = 0; i < 7; ++i) enter(l.loopColliderItems);
  // After eight entries over three items, a list index no longer tells which item is in front, so
  // both ends are looked up by x.
  auto [left, right] = l.DefineLastFirst(l.ListLinesVertical());
  auto [leftCircle, rightCircle] = l.DefineLastFirst(l.ListCircles());
  // Three items one step apart span two steps. The tolerance is wider here because rounding adds
  // up over repeated moves.
  EXPECT_NEAR(right.position().x - left.position().x, 2.0f * d, 1e-3f);
  EXPECT_NEAR(right.position().x - rightCircle.position().x, 2.5f, 1e-3f);
}

TEST_F(HopGame, LeftmostAndRightmostByX) {
  play();
  World& w = engine.world();
  auto at = [&](float x) {
    GameObject o = w.create("Probe");
    o.setPosition({x, 0.0f, 0.0f});
    return o;
  };
  struct Case {
    std::vector<float> xs;
    int left, right;  // indices, -1: none
  };
  // The last three cases pin the search's limits: an item at 100000 is not taken as leftmost and
  // one at -100000 is not taken as rightmost, so a list that has items can still give an empty
  // handle.
  const Case cases[] = {
      {{3.0f, -1.0f, 7.0f}, 1, 2},
      {{2.0f, 2.0f}, 0, 0},  // equal x: the earlier wins
      {{100000.0f, 5.0f}, 1, 0},
      {{-100000.0f}, 0, -1},  // never rightmost
      {{100000.0f}, -1, 0},   // never leftmost
  };
  for (const Case& c : cases) {
    std::vector<GameObject> list;
    for (float x : c.xs) list.push_back(at(x));
    auto [left, right] = looper().DefineLastFirst(list);
    EXPECT_EQ(left, c.left < 0 ? GameObject() : list[std::size_t(c.left)]);
    EXPECT_EQ(right, c.right < 0 ? GameObject() : list[std::size_t(c.right)]);
  }
}

TEST_F(HopGame, TheSegmentCheckMovesOneSegmentOnceTheBallIsFarPast) {
  play();
  Looper& l = looper();
  auto [left, right] = l.DefineLastFirst(l.ListLines());
  const float leftX = left.position().x;
  const float rightX = right.position().x;
  seconds(2.1f);  // the ball waits near the leftmost segment: nothing moves
  EXPECT_FLOAT_EQ(left.position().x, leftX);
  // Far past it: the next check moves it beyond the rightmost, and only it.
  game().Player.setPosition({leftX + 2.0f * l.lineWidth + 0.5f, 1.0f, -0.43f});
  // The ball is still kinematic and stays where it was put. The moved segment was 2w + 0.5 behind
  // it; the next one is w + 0.5 behind and has to stay.
  seconds(2.0f);
  EXPECT_FLOAT_EQ(left.position().x, rightX + l.lineWidth);
  auto [newLeft, newRight] = l.DefineLastFirst(l.ListLines());
  EXPECT_EQ(newRight, left);
  EXPECT_NEAR(newLeft.position().x, leftX + l.lineWidth, 1e-4f);
}

TEST_F(HopGame, AtGameOverLinesOpenCirclesShrinkAcornsGoAndSegmentsStay) {
  play();
  Looper& l = looper();
  // Switched on first, so that finding them inactive below shows that the game over hid them.
  for (GameObject a : l.listAcorns) a.setActive(true);
  player().GameOver();
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(l.ListLinesVertical()[i].getComponent<LineVertical>()->CanMoveAway);
    EXPECT_FALSE(l.listAcorns[i].activeSelf());
  }
  seconds(0.5f);
  EXPECT_LT(l.ListCircles()[0].localScale().x, 0.1f);
  auto [left, right] = l.DefineLastFirst(l.ListLines());
  const float leftX = left.position().x;
  game().Player.setPosition({leftX + 100.0f, 1.0f, 0.0f});
  // Twice the wait that was enough for a move in the segment test, so a segment that stands still
  // means the check no longer acts.
  seconds(4.0f);
  EXPECT_FLOAT_EQ(left.position().x, leftX);
}

}  // namespace
}  // namespace hop_test
