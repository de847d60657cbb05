/*
 * Turns a level number into its parsed map or an error.
 */
#include "content/maze/maze_levels.h"

namespace bg::maze_levels {

maze::ParseResult parse(int level) {
  // text() indexes unchecked, so 0 or 51 must stop here.
  if (level < 1 || level > kCount) return {{}, maze::MapError{0, 0, "no such level"}};
  return maze::parseLevelMap(text(level));
}

}  // namespace bg::maze_levels
