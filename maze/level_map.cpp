/*
 * Turns the text of a level into a LevelMap, or into the first error found with its place.
 * parseLevelMap works in passes: the header lines up to "grid:", the collecting of rows, the check
 * of their cells, and last the lifts. The lift pass looks at neighbouring cells, so it needs the
 * finished grid with rows and cols set. While parsing, lines and rows are views into the caller's
 * text; the returned map and errors hold their own strings.
 */
#include "maze/level_map.h"

#include <charconv>
#include <fmt/format.h>

namespace bg::maze {

namespace {

constexpr std::string_view kCells = "#.~SG*?PL=";
constexpr float kMinTilt = 5.0f;
constexpr float kMaxTilt = 25.0f;

struct Line {
  int number;
  std::string_view text;
};

// Numbers count from 1 and include blank and comment lines, so errors point into the text as
// written. A carriage return before the line feed is dropped, and a line feed at the very end adds
// no empty line.
std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 1;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back({number++, line});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool blank(std::string_view s) { return trim(s).empty(); }

ParseResult fail(int line, int column, std::string message) { return {{}, MapError{line, column, std::move(message)}}; }

// Keeps the source line beside the cells, because comment lines between rows make a row's index
// differ from its line.
struct GridRow {
  int line;
  std::string_view cells;
};

constexpr CellPos kSteps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

}  // namespace

// Goal, lift and lane cells do not count as floor here, so a caller that accepts them has to test
// for them as well.
bool LevelMap::floorAt(CellPos p) const {
  if (!inside(p)) return false;
  switch (at(p)) {
    case Cell::Floor:
    case Cell::Start:
    case Cell::Diamond:
    case Cell::ChanceDiamond:
      return true;
    default:
      return false;
  }
}

bool LevelMap::solidAt(CellPos p) const {
  if (!inside(p)) return false;
  return at(p) == Cell::Wall || at(p) == Cell::Post;
}

int LevelMap::count(Cell c) const {
  int n = 0;
  for (const std::string& row : grid)
    for (char ch : row) n += ch == char(c);
  return n;
}

std::string MapError::text() const { return fmt::format("line {}, column {}: {}", line, column, message); }

ParseResult parseLevelMap(std::string_view text) {
  LevelMap map;
  std::vector<Line> lines = splitLines(text);
  std::size_t i = 0;
  bool sawGrid = false;
  for (; i < lines.size(); ++i) {
    const Line& l = lines[i];
    if (blank(l.text) || l.text.front() == ';') continue;
    std::size_t colon = l.text.find(':');
    if (colon == std::string_view::npos) return fail(l.number, 1, "expected \"key: value\" or \"grid:\"");
    std::string_view key = trim(l.text.substr(0, colon));
    std::string_view value = trim(l.text.substr(colon + 1));
    // Columns count from 1 and point at the value itself: in "tilt: 30" the colon has index 4 and
    // the value index 5, which gives column 6. An empty value is reported just past the line's
    // end.
    const std::size_t valueAt = l.text.find_first_not_of(" \t", colon + 1);
    const int valueColumn = int(valueAt == std::string_view::npos ? l.text.size() : valueAt) + 1;
    if (key == "grid") {
      if (!value.empty()) return fail(l.number, valueColumn, "nothing may follow \"grid:\" on its line");
      sawGrid = true;
      ++i;
      break;
    }
    if (key == "title") {
      map.title = std::string(value);
    } else if (key == "title.zh") {
      map.titleZh = std::string(value);
    } else if (key == "tilt") {
      float tilt = 0.0f;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), tilt);
      // The number must use up the whole value; "25x" parses as 25 but stops before the x and is
      // refused.
      if (ec != std::errc() || end != value.data() + value.size())
        return fail(l.number, valueColumn, fmt::format("tilt \"{}\" is not a number", value));
      if (tilt < kMinTilt || tilt > kMaxTilt)
        return fail(l.number, valueColumn, fmt::format("tilt {} is outside {} to {} degrees", value, kMinTilt, kMaxTilt));
      map.tilt = tilt;
    } else {
      return fail(l.number, 1, fmt::format("unknown key \"{}\"", key));
    }
  }
  if (!sawGrid) return fail(lines.empty() ? 1 : lines.back().number, 1, "no \"grid:\" line");

  std::vector<GridRow> rows;
  int blankAfter = 0;  // the line of a blank line met inside the grid
  for (; i < lines.size(); ++i) {
    const Line& l = lines[i];
    if (!l.text.empty() && l.text.front() == ';') continue;
    if (blank(l.text)) {
      // A blank line is only remembered here, since it may simply follow the last row. It becomes
      // an error when another row comes after it, and is reported at its own line.
      if (!rows.empty() && blankAfter == 0) blankAfter = l.number;
      continue;
    }
    if (blankAfter != 0) return fail(blankAfter, 1, "blank line inside the grid");
    // Rows are kept untrimmed, so a space at either end counts as a cell and is refused later.
    rows.push_back({l.number, l.text});
  }
  if (rows.size() < 3) return fail(rows.empty() ? lines.back().number : rows.back().line, 1,
                                   "the grid needs at least 3 rows");
  const std::size_t width = rows.front().cells.size();
  if (width < 3) return fail(rows.front().line, 1, "the grid needs at least 3 columns");

  bool haveStart = false, haveGoal = false;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const GridRow& row = rows[r];
    // The column is that of the first missing or surplus cell: against a width of 9, a row of 7 is
    // reported at column 8 and a row of 11 at column 10.
    if (row.cells.size() != width)
      return fail(row.line, int(std::min(row.cells.size(), width)) + 1,
                  fmt::format("row is {} cells wide, the first row {}", row.cells.size(), width));
    for (std::size_t c = 0; c < width; ++c) {
      const char ch = row.cells[c];
      const int column = int(c) + 1;
      if (kCells.find(ch) == std::string_view::npos)
        return fail(row.line, column, fmt::format("unknown cell '{}'", ch));
      if (ch == 'S') {
        if (haveStart) return fail(row.line, column, "a second start 'S'");
        haveStart = true;
        map.start = {int(r), int(c)};
      } else if (ch == 'G') {
        if (haveGoal) return fail(row.line, column, "a second goal 'G'");
        haveGoal = true;
        map.goal = {int(r), int(c)};
      }
    }
    map.grid.emplace_back(row.cells);
  }
  map.rows = int(rows.size());
  map.cols = int(width);
  auto lineOf = [&](CellPos p) { return rows[std::size_t(p.row)].line; };
  if (!haveStart) return fail(rows.front().line, 1, "no start 'S'");
  if (!haveGoal) return fail(rows.front().line, 1, "no goal 'G'");

  // Lifts: each 'L' runs along one straight lane of '=' to a cell of floor.
  std::vector<std::vector<bool>> laneUsed(std::size_t(map.rows), std::vector<bool>(std::size_t(map.cols), false));
  for (int r = 0; r < map.rows; ++r) {
    for (int c = 0; c < map.cols; ++c) {
      const CellPos from{r, c};
      if (map.at(from) != Cell::Lift) continue;
      std::optional<CellPos> step;
      // Exactly one neighbour may be a lane cell, as that neighbour alone gives the lift its
      // direction.
      for (CellPos s : kSteps) {
        const CellPos n{r + s.row, c + s.col};
        if (!map.inside(n) || map.at(n) != Cell::Lane) continue;
        if (step) return fail(lineOf(from), c + 1, "a lift with lanes in two directions");
        step = s;
      }
      if (!step) return fail(lineOf(from), c + 1, "a lift without a lane of '='");
      // Follows the lane until the next cell is no lane, leaving p on the last one. A lift in
      // column 3 with lanes in columns 4 and 5 ends at column 5 and has its exit in column 6.
      CellPos p = from;
      while (map.inside({p.row + step->row, p.col + step->col}) &&
             map.at({p.row + step->row, p.col + step->col}) == Cell::Lane) {
        p = {p.row + step->row, p.col + step->col};
        laneUsed[std::size_t(p.row)][std::size_t(p.col)] = true;
      }
      const CellPos exit{p.row + step->row, p.col + step->col};
      // The bounds test comes before at(), which does not check its indices; a lane may run up to
      // the map's edge.
      if (!map.floorAt(exit) && !(map.inside(exit) && map.at(exit) == Cell::Goal))
        return fail(lineOf(from), c + 1, "the lift's lane does not end at floor");
      map.lifts.push_back({from, p, exit});
    }
  }
  // Lifts mark only straight runs, so a stray lane cell or the part of a lane beyond a bend is
  // still unmarked and is reported here.
  for (int r = 0; r < map.rows; ++r)
    for (int c = 0; c < map.cols; ++c)
      if (map.at({r, c}) == Cell::Lane && !laneUsed[std::size_t(r)][std::size_t(c)])
        return fail(lineOf({r, c}), c + 1, "a lane '=' that no lift runs on");
  return {std::move(map), {}};
}

}  // namespace bg::maze
