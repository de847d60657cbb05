// Which tiles a frame draws again, and how they merge into rects.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/desktop/damage.h"

namespace bg {
namespace {

constexpr int kTile = DamageGrid::kTile;

// One frame of footprints over a 720 x 1280 window.
std::vector<PixelBox> frame(DamageGrid& grid, const std::vector<std::pair<PixelBox, std::uint64_t>>& footprints,
                            int width = 720, int height = 1280) {
  // Footprints go in drawing order, since order counts as well as box and key. Each call leaves
  // its frame as the one the next is compared with, so a call whose result is dropped still
  // matters.
  grid.begin(width, height);
  for (const auto& [box, key] : footprints) grid.add(box, key);
  return grid.finish();
}

// Pixels shared by two rects count twice, so the sum is never below the area really covered.
long long area(const std::vector<PixelBox>& rects) {
  long long a = 0;
  for (const PixelBox& r : rects) a += r.area();
  return a;
}

// Asks whether the rects together hold the box, not whether one of them does. Upper edges are
// exclusive, and an empty box counts as covered.
bool covers(const std::vector<PixelBox>& rects, const PixelBox& box) {
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      bool in = false;
      for (const PixelBox& r : rects) in = in || (r.x0 <= x && x < r.x1 && r.y0 <= y && y < r.y1);
      if (!in) return false;
    }
  return true;
}

// y runs up from the bottom edge.
const PixelBox kWindow{0, 0, 720, 1280};
const PixelBox kBall{100, 100, 140, 140};

TEST(Damage, TheFirstFrameANewSizeAndAnInvalidatedFrameAreDirtyWhole) {
  DamageGrid grid;
  const std::vector<std::pair<PixelBox, std::uint64_t>> still = {{kWindow, 1}, {kBall, 2}};
  EXPECT_EQ(frame(grid, still), std::vector<PixelBox>{kWindow});
  EXPECT_TRUE(frame(grid, still).empty()) << "nothing changed: nothing to draw";
  // The footprints leave the right side of this wider window bare, yet all of it comes back: the
  // dirty area follows the window's new size, not the footprints.
  EXPECT_EQ(frame(grid, still, 1000, 700), (std::vector<PixelBox>{{0, 0, 1000, 700}}));
  EXPECT_TRUE(frame(grid, still, 1000, 700).empty());
  grid.invalidate();
  EXPECT_EQ(frame(grid, still, 1000, 700), (std::vector<PixelBox>{{0, 0, 1000, 700}}));
}

TEST(Damage, AChangedKeyAMovedBoxAndAChangedOrderDirtyOnlyTheirTiles) {
  struct Case {
    const char* what;
    std::vector<std::pair<PixelBox, std::uint64_t>> next;
    std::vector<PixelBox> mustCover;
  };
  const PixelBox other{500, 900, 520, 920};
  const std::vector<std::pair<PixelBox, std::uint64_t>> before = {{kWindow, 1}, {kBall, 2}, {other, 3}};
  const PixelBox moved{300, 600, 340, 640};
  // A box that moves or goes must also dirty the place it left, or its old picture would remain
  // there.
  const Case cases[] = {
      {"a key changed", {{kWindow, 1}, {kBall, 7}, {other, 3}}, {kBall}},
      {"a box moved", {{kWindow, 1}, {moved, 2}, {other, 3}}, {kBall, moved}},
      {"a box gone", {{kWindow, 1}, {other, 3}}, {kBall}},
  };
  // Two boxes that overlap, drawn in the other order: where they overlap.
  const PixelBox over{130, 130, 170, 170};
  const std::vector<std::pair<PixelBox, std::uint64_t>> pair = {{kWindow, 1}, {kBall, 2}, {over, 3}};
  {
    DamageGrid grid;
    frame(grid, pair);
    const std::vector<PixelBox> rects = frame(grid, {{kWindow, 1}, {over, 3}, {kBall, 2}});
    // Boxes and keys are the same as before; the order shows only where the two overlap. With
    // tiles of 128, the overlap lies in the tile that starts at 128, and the ball's corner at 100
    // in the one below, which holds no part of the other box.
    EXPECT_TRUE(covers(rects, {130, 130, 140, 140}));
    EXPECT_FALSE(covers(rects, {100, 100, 101, 101})) << "where only one lies stays";
  }
  for (const Case& c : cases) {
    DamageGrid grid;
    frame(grid, before);
    // A second, unchanged frame, so the change is measured after one with nothing to draw, not
    // straight after the first whole one.
    frame(grid, before);
    const std::vector<PixelBox> rects = frame(grid, c.next);
    ASSERT_FALSE(rects.empty()) << c.what;
    for (const PixelBox& b : c.mustCover) EXPECT_TRUE(covers(rects, b)) << c.what;
    // Only near what changed: well under a tenth of the window.
    EXPECT_LT(area(rects), kWindow.area() / 10) << c.what;
    EXPECT_FALSE(covers(rects, {600, 100, 601, 101})) << c.what << ": far away stays";
  }
}

TEST(Damage, TilesLieFromTheWindowsTopLeftAndReachPastNoEdge) {
  // 710 x 1275: the last column and the bottom row of tiles are cut short.
  DamageGrid grid;
  frame(grid, {{kWindow, 1}}, 710, 1275);
  // Rows are counted down from the top edge, so the top tile has its full height and starts at
  // 1275 - kTile. The footprint runs past both edges and is cut to the window.
  std::vector<PixelBox> rects = frame(grid, {{kWindow, 1}, {{700, 1270, 900, 1400}, 5}}, 710, 1275);
  EXPECT_EQ(rects, (std::vector<PixelBox>{{640, 1275 - kTile, 710, 1275}})) << "the top right tile, clipped";
  // Takes the box away first, or the tile it leaves would show up in the next result too.
  frame(grid, {{kWindow, 1}}, 710, 1275);
  rects = frame(grid, {{kWindow, 1}, {{5, 5, 10, 10}, 5}}, 710, 1275);
  EXPECT_EQ(rects, (std::vector<PixelBox>{{0, 0, kTile, 1275 % kTile}})) << "the bottom left tile, cut short";
}

TEST(Damage, DirtyTilesMergeIntoFewRectsThatCoverThem) {
  // Columns round up so that a last one cut short still counts.
  const int columns = (720 + kTile - 1) / kTile, rows = 1280 / kTile;
  auto grid = [&](std::initializer_list<std::pair<int, int>> tiles) {
    std::vector<std::uint8_t> d(std::size_t(columns * rows), 0);
    for (auto [c, r] : tiles) d[std::size_t(r * columns + c)] = 1;
    return d;
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> dirty;
    std::size_t rects;
  };
  // A merged rect may take in some clean tiles: one between two dirty ones is accepted, most of
  // the window between two corners is not.
  const Case cases[] = {
      {"one tile", grid({{3, 4}}), 1},
      {"a block of rows with one span", grid({{3, 4}, {4, 4}, {3, 5}, {4, 5}, {3, 6}, {4, 6}}), 1},
      {"neighbours a tile apart", grid({{3, 4}, {5, 4}}), 1},
      {"opposite corners", grid({{0, 0}, {columns - 1, rows - 1}}), 2},
  };
  for (const Case& c : cases) {
    const auto rects = mergeDirtyTiles(c.dirty, columns, rows, kTile, 720, 1280, DamageGrid::kMergeWaste);
    EXPECT_EQ(rects.size(), c.rects) << c.what;
  }
  // Scattered damage: every dirty tile covered, by a bounded number of rects.
  std::mt19937 random(7);
  // Each tile is dirty with this chance in percent; the fixed seed gives the same patterns on
  // every run.
  for (int density : {5, 20, 60}) {
    std::vector<std::uint8_t> dirty(std::size_t(columns * rows));
    for (auto& d : dirty) d = int(random() % 100) < density;
    const auto rects = mergeDirtyTiles(dirty, columns, rows, kTile, 720, 1280, DamageGrid::kMergeWaste);
    EXPECT_LE(rects.size(), 64u) << density;
    for (int r = 0; r < rows; ++r)
      for (int col = 0; col < columns; ++col)
        if (dirty[std::size_t(r * columns + col)]) {
          // A tile in a cut-short last column reaches past the window, so it is clipped first: the
          // rects must stay inside, as checked below.
          ASSERT_TRUE(covers(rects, intersection(kWindow, {col * kTile, r * kTile, col * kTile + kTile, r * kTile + kTile})))
              << density << "% dirty: tile " << col << ", " << r;
        }
    for (const PixelBox& b : rects) EXPECT_TRUE(kWindow.contains(b));
  }
}

}  // namespace
}  // namespace bg
