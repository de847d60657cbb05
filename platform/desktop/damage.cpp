/*
 * Finds what changed in the window by hashing, per tile, the commands that touch it and comparing
 * the result with the previous frame's. Each frame calls begin, then add for each footprint in
 * drawing order, then finish. Boxes measure y from the bottom while the grid counts rows from the
 * top, so add and finish each flip y; mergeDirtyTiles works in the grid's frame alone.
 */
#include "platform/desktop/damage.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace bg {

PixelBox intersection(const PixelBox& a, const PixelBox& b) {
  // Boxes that do not meet give an inverted box, which empty() reports as empty and area() counts
  // as 0.
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

PixelBox unionOf(const PixelBox& a, const PixelBox& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

std::uint64_t foldKey(std::uint64_t h, std::uint64_t key) {
  // splitmix64's finaliser over the running hash and the key: not symmetric
  // in the two, so the order counts.
  std::uint64_t z = (h ^ key) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t hashBytes(const void* data, std::size_t size) {
  // std::hash is only stable within one run of the program, so these values must not be stored.
  return std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size));
}

void DamageGrid::begin(int width, int height) {
  if (width != width_ || height != height_) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounded up, so a partly filled tile at the edge counts: a width of 1300 gives 21 columns.
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    last_.clear();
    valid_ = false;
  }
  keys_.assign(std::size_t(columns_) * std::size_t(rows_), 0);
}

void DamageGrid::add(const PixelBox& box, std::uint64_t key) {
  const PixelBox b = intersection(box, {0, 0, width_, height_});
  if (b.empty()) return;
  // Rows from the window's top.
  const int c0 = b.x0 / kTile, c1 = (b.x1 - 1) / kTile, r0 = (height_ - b.y1) / kTile,
            r1 = (height_ - 1 - b.y0) / kTile;
  // The exclusive ends explain the - 1 above. At height 128, a box with y from 0 to 64 gives r0 =
  // 64 / 64 and r1 = 127 / 64, both 1: the bottom row alone.
  for (int r = r0; r <= r1; ++r) {
    std::uint64_t* row = keys_.data() + std::size_t(r) * std::size_t(columns_);
    for (int c = c0; c <= c1; ++c) row[c] = foldKey(row[c], key);
  }
}

std::vector<PixelBox> DamageGrid::finish() {
  const bool whole = !valid_ || last_.size() != keys_.size();
  valid_ = true;
  // From here last_ holds this frame's keys and keys_ the previous ones, until begin overwrites
  // them.
  std::swap(keys_, last_);
  if (whole) {
    if (width_ <= 0 || height_ <= 0) return {};
    return {{0, 0, width_, height_}};
  }
  dirty_.resize(last_.size());
  bool any = false;
  for (std::size_t i = 0; i < last_.size(); ++i) {
    dirty_[i] = last_[i] != keys_[i];
    any = any || dirty_[i];
  }
  if (!any) return {};
  std::vector<PixelBox> rects = mergeDirtyTiles(dirty_, columns_, rows_, kTile, width_, height_, kMergeWaste);
  // Back to y from the bottom: at height 720 the top row, 0 to 64, becomes 656 to 720.
  for (PixelBox& r : rects) r = {r.x0, height_ - r.y1, r.x1, height_ - r.y0};
  return rects;
}

std::vector<PixelBox> mergeDirtyTiles(const std::vector<std::uint8_t>& dirty, int columns, int rows, int tile,
                                      int width, int height, long long waste) {
  // Runs of each row, in tiles; a run that has the same span as an open rect
  // of the row below grows it.
  std::vector<PixelBox> done, open, next;
  // `open` holds the rects that reach the end of the previous row, `next` those that reach the end
  // of this one.
  for (int r = 0; r < rows; ++r) {
    next.clear();
    for (int c = 0; c < columns;) {
      if (!dirty[std::size_t(r) * std::size_t(columns) + std::size_t(c)]) {
        ++c;
        continue;
      }
      int end = c;
      while (end < columns && dirty[std::size_t(r) * std::size_t(columns) + std::size_t(end)]) ++end;
      auto same = std::find_if(open.begin(), open.end(), [&](const PixelBox& b) { return b.x0 == c && b.x1 == end; });
      if (same != open.end()) {
        PixelBox grown = *same;
        grown.y1 = r + 1;
        next.push_back(grown);
        open.erase(same);
      } else {
        next.push_back({c, r, end, r + 1});
      }
      c = end;
    }
    // What is left in `open` found no equal run in this row and can grow no further.
    done.insert(done.end(), open.begin(), open.end());
    std::swap(open, next);
  }
  done.insert(done.end(), open.begin(), open.end());
  for (PixelBox& b : done) {
    b = {b.x0 * tile, b.y0 * tile, std::min(b.x1 * tile, width), std::min(b.y1 * tile, height)};
  }
  // Scattered damage: one rect per band of rows first, so the merging below
  // stays quick.
  constexpr std::size_t kManyRects = 64;
  if (done.size() > kManyRects) {
    const int band = 8 * tile;
    std::vector<PixelBox> bands(std::size_t((height + band - 1) / band));
    for (const PixelBox& b : done) {
      // A rect goes by the row it starts in, so a tall one stretches its band's union beyond the
      // band.
      const std::size_t i = std::size_t(b.y0 / band);
      bands[i] = unionOf(bands[i], b);
    }
    done.clear();
    for (const PixelBox& b : bands)
      if (!b.empty()) done.push_back(b);
  }
  // The cheapest merge first, while one wastes less than `waste` pixels (the
  // union's area over both rects', counting an overlap once).
  for (;;) {
    long long best = waste;
    std::size_t bi = 0, bj = 0;
    for (std::size_t i = 0; i < done.size(); ++i)
      for (std::size_t j = i + 1; j < done.size(); ++j) {
        // Two 64 x 64 tiles with one clean tile between them cost 12288 - 8192 = 4096 pixels; side
        // by side they cost 0.
        const long long cost = unionOf(done[i], done[j]).area() - done[i].area() - done[j].area() +
                               intersection(done[i], done[j]).area();
        if (cost < best) {
          best = cost;
          bi = i;
          bj = j;
        }
      }
    // The indices stay equal only when no pair costs less than `waste`.
    if (bi == bj) break;
    done[bi] = unionOf(done[bi], done[bj]);
    done.erase(done.begin() + std::ptrdiff_t(bj));
  }
  return done;
}

}  // namespace bg
