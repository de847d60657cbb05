// libFuzzer target: the tilt maze's level maps, as a damaged or hand-edited
// map file would reach the parser. A map is either taken whole, with every
// fact the game relies on holding, or refused with a line and column inside
// the text; the solver takes any map the parser gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "maze/level_map.h"
#include "maze/level_solver.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bg::maze::ParseResult result = bg::maze::parseLevelMap(text);
  check(result.map.has_value() != result.error.has_value());
  if (result.error) {
    const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
    check(result.error->line >= 1 && result.error->line <= lines + 1);
    check(result.error->column >= 1 && !result.error->message.empty());
    (void)result.error->text();
    return 0;
  }
  const bg::maze::LevelMap& map = *result.map;
  check(map.rows >= 3 && map.cols >= 3 && int(map.grid.size()) == map.rows);
  for (const auto& row : map.grid) check(int(row.size()) == map.cols);
  check(map.inside(map.start) && map.inside(map.goal));
  check(map.at(map.start) == bg::maze::Cell::Start && map.at(map.goal) == bg::maze::Cell::Goal);
  for (const bg::maze::LiftLane& lift : map.lifts)
    check(map.inside(lift.from) && map.inside(lift.to) && map.inside(lift.exit));
  const bg::maze::Solution solution = bg::maze::solveLevel(map);
  if (solution.solved) {
    check(!solution.path.empty());
    check(solution.path.front().cell == map.start && solution.path.back().cell == map.goal);
  }
  return 0;
}
