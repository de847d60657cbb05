#pragma once
// The fifty level maps, carried in the program (made at build time from
// content/maze/levels/N.txt), and their parsed form.

#include <string_view>

#include "maze/level_map.h"

namespace bg::maze_levels {

inline constexpr int kCount = 50;
extern const std::string_view kTexts[kCount];

// The map text of level n (1 to 50).
inline std::string_view text(int level) { return kTexts[level - 1]; }
// Level n parsed; a map that does not parse gives its error, line and column.
maze::ParseResult parse(int level);

}  // namespace bg::maze_levels
