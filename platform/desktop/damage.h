#pragma once
// Which parts of the window a frame must draw again. The window is cut into
// square tiles; each tile's key is the ordered hash of the keys of what covers
// it (a command's footprint: a box and a key of everything its pixels there
// depend on). A tile whose key differs from the last frame's is dirty, and the
// dirty tiles are merged into a few rects to draw and present. No GL here.

#include <cstdint>
#include <vector>

namespace bg {

// A rect of window pixels from the bottom left, `x1` and `y1` exclusive.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
  bool meets(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool contains(const PixelBox& o) const { return x0 <= o.x0 && y0 <= o.y0 && o.x1 <= x1 && o.y1 <= y1; }
  bool operator==(const PixelBox&) const = default;
};
PixelBox intersection(const PixelBox& a, const PixelBox& b);
PixelBox unionOf(const PixelBox& a, const PixelBox& b);

// Folds `key` into the ordered hash `h`: the same keys in another order give
// another hash.
std::uint64_t foldKey(std::uint64_t h, std::uint64_t key);
// The hash of some bytes.
std::uint64_t hashBytes(const void* data, std::size_t size);

// The tiles are those of the software rasteriser (llvmpipe bins by 64 x 64
// tiles from the window's top left): a rect of whole tiles is drawn as it is
// in a whole frame, where a rect that cuts a tile can round blended pixels
// there a shade apart (the rasteriser shades a wholly covered tile and a
// partly covered one by different code).
class DamageGrid {
 public:
  static constexpr int kTile = 64;
  // Dirty tiles merge into one rect when their union wastes fewer pixels than
  // this: each rect replays every command that meets it, a fixed cost that a
  // few thousand pixels more outweigh.
  static constexpr long long kMergeWaste = 16 * 1024;

  // Starts a frame's keys over a window of `width` x `height` pixels.
  void begin(int width, int height);
  // A footprint, in the order the commands play (clipped to the window).
  void add(const PixelBox& box, std::uint64_t key);
  // Compares the frame's keys with the last frame's (after which they are the
  // last), and returns the rects to draw again; all of the window when
  // everything is dirty (the first frame, a new size, after invalidate()).
  std::vector<PixelBox> finish();
  // The next frame is dirty everywhere (its picture was drawn some other way).
  void invalidate() { valid_ = false; }

 private:
  int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
  std::vector<std::uint64_t> keys_, last_;
  std::vector<std::uint8_t> dirty_;
  bool valid_ = false;
};

// Rects covering the dirty tiles (`dirty` row by row, 1 = dirty) of a
// `columns` x `rows` grid of `tile`-pixel tiles over a window of `width` x
// `height`, in the grid's own frame (from its first row): runs of a row, grown
// on while the next row has the same run, then rects merged while a union
// wastes fewer than `waste` pixels. The rects may overlap; they cover every
// dirty tile.
std::vector<PixelBox> mergeDirtyTiles(const std::vector<std::uint8_t>& dirty, int columns, int rows, int tile,
                                      int width, int height, long long waste);

}  // namespace bg
