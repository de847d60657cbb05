/*
 * Turns script text into checked commands plus errors that carry line numbers. parseScenario cuts
 * the text into lines, splitScenarioLine cuts a line into words, kSyntax gives the command's kind
 * and argument limits, and check converts the words into the typed fields of ScenarioCommand. A
 * bad line adds one error and yields no command while parsing goes on, so a caller has to look at
 * the errors before it trusts the commands to be complete. scenarioWord goes the other way and
 * writes one word so that the splitter reads it back unchanged.
 */
#include "app/scenario_script.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/input.h"
#include "platform/operations.h"

namespace bg {

// Quotes and "#" are special only where a word begins: a#b is one word and keeps its "#", and so
// does a"b with its quote. A closing quote ends the word at once, so "a"b gives the two words a
// and b. An empty pair of quotes gives an empty word, which is how a script passes an empty text.
std::optional<std::vector<std::string>> splitScenarioLine(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // The cast is needed because std::isspace is undefined for negative values, which a plain char
    // can hold for bytes outside ASCII.
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        // A backslash before any other character is kept as it stands, so \t inside quotes stays
        // two characters.
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
        } else if (d == '\\' && i < line.size() && (line[i] == 'n' || line[i] == 'r')) {
          // A word can hold a line break only through this escape, as parseScenario has already
          // cut the text at each real one.
          word += line[i++] == 'n' ? '\n' : '\r';
        } else if (d == '"') {
          closed = true;
          break;
        } else {
          word += d;
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

namespace {

using Kind = ScenarioCommand::Kind;

// One row per command. The limits count only the words after the name, without an "at N" in front.
struct Syntax {
  std::string_view name;  // "expect store" for the two-word commands
  Kind kind;
  int minArgs;
  int maxArgs;  // -1: any
  std::string_view usage;
};

// check() reads a[0], a[1] and so on without testing the size, so minArgs must cover each index it
// uses unconditionally. The "at" row serves only a bare "at N"; with a command behind it,
// parseScenario takes the two words off first.
constexpr Syntax kSyntax[] = {
    {"seed", Kind::Seed, 1, 1, "seed N"},
    {"host", Kind::Host, 1, 3, "host video=0|1 rating=0|1 answers=auto|manual|recorded"},
    {"load", Kind::Load, 1, 1, "load NAME|INDEX"},
    {"frames", Kind::Frames, 1, 1, "frames N"},
    {"seconds", Kind::Seconds, 1, 1, "seconds S"},
    {"tap", Kind::Tap, 2, 2, "tap X Y"},
    {"down", Kind::Down, 2, 2, "down X Y"},
    {"move", Kind::Move, 2, 2, "move X Y"},
    {"up", Kind::Up, 0, 0, "up"},
    {"key", Kind::Key, 1, 1, "key NAME"},
    {"back", Kind::Back, 0, 0, "back"},
    {"click", Kind::Click, 1, 1, "click PATH"},
    {"send", Kind::Send, 2, 3, "send PATH OPERATION [ARG]"},
    {"answer", Kind::Answer, 1, 2, "answer OPERATION [TEXT]"},
    {"dump", Kind::Dump, 1, 2, "dump store|scene|object PATH"},
    {"expect scene", Kind::ExpectScene, 1, 1, "expect scene NAME"},
    {"expect store", Kind::ExpectStore, 2, 2, "expect store KEY VALUE"},
    {"expect missing", Kind::ExpectMissing, 1, 1, "expect missing KEY"},
    {"expect active", Kind::ExpectActive, 2, 2, "expect active PATH true|false"},
    {"expect text", Kind::ExpectText, 2, 2, "expect text PATH TEXT"},
    {"expect host", Kind::ExpectHost, 1, -1, "expect host METHOD [ARG...]"},
    {"expect count", Kind::ExpectCount, 2, 2, "expect count METHOD N"},
    {"expect log", Kind::ExpectLog, 1, 1, "expect log TEXT"},
    {"expect gravity", Kind::ExpectGravity, 3, 3, "expect gravity X Y Z"},
    {"at", Kind::At, 1, 1, "at N [COMMAND]"},
    {"start", Kind::Start, 2, 3, "start SCENE SEED [bot]"},
    {"store", Kind::Store, 3, 3, "store KEY int|float|text VALUE"},
    {"screen", Kind::Screen, 2, 2, "screen WIDTH HEIGHT"},
    {"times", Kind::Times, 1, -1, "times S|S*N ..."},
    {"pointer", Kind::Pointer, 4, 4, "pointer down|move|up ID X Y"},
    {"keydown", Kind::KeyDown, 1, 1, "keydown NAME"},
    {"keyup", Kind::KeyUp, 1, 1, "keyup NAME"},
    {"stick", Kind::Stick, 2, 2, "stick X Y"},
    {"reply", Kind::Reply, 1, 2, "reply OPERATION [TEXT]"},
    {"pause", Kind::Pause, 0, 0, "pause"},
    {"quit", Kind::Quit, 0, 0, "quit"},
};

// The number must fill the whole text and lie within min and max, both included. "12x", "+5" and "
// 12" give nothing, as does a value too large for long long, which from_chars reports through ec.
std::optional<long long> wholeNumber(std::string_view s, long long min, long long max) {
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return std::nullopt;
  return v;
}

// Exact: the shortest text of a float or double reads back as the same value.
template <class T>
std::optional<T> exactNumber(std::string_view s) {
  // from_chars ignores the locale, so the decimal point is a "." on each machine. It also accepts
  // "inf" and "nan", hence the test for a finite value.
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Fills in the numbers of a command; returns an error text or nothing.
std::optional<std::string> check(ScenarioCommand& c) {
  // Expects the argument count to be tested already. On an error the command may be half filled
  // in, so the caller must drop it.
  const auto& a = c.args;
  switch (c.kind) {
    case Kind::Seed: {
      auto v = wholeNumber(a[0], 0, std::numeric_limits<long long>::max());
      if (!v) return fmt::format("seed takes a whole number, not \"{}\"", a[0]);
      c.count = *v;
      break;
    }
    case Kind::Host:
      // Each word sets one field and the ones not named keep their -1. If a key comes twice, the
      // last one wins.
      for (const std::string& w : a) {
        auto eq = w.find('=');
        // Without a "=" eq is npos, so key becomes the whole word and value stays empty; no
        // accepted value is empty, so the word is refused below.
        std::string_view key = std::string_view(w).substr(0, eq);
        std::string_view value = eq == std::string::npos ? std::string_view() : std::string_view(w).substr(eq + 1);
        if (key == "video" && (value == "0" || value == "1")) c.hostVideo = value == "1";
        else if (key == "rating" && (value == "0" || value == "1")) c.hostRating = value == "1";
        else if (key == "answers" && (value == "auto" || value == "manual" || value == "recorded"))
          c.hostAuto = value == "auto" ? 1 : value == "recorded" ? 2 : 0;
        else return fmt::format("host: \"{}\" is not video=0|1, rating=0|1 or answers=auto|manual|recorded", w);
      }
      break;
    case Kind::Load:
      // Only a text made of digits alone is a build index: "12" sets byIndex and count 12, while
      // "game2" and "-1" remain scene names in args.
      if (!a[0].empty() && std::all_of(a[0].begin(), a[0].end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); })) {
        auto v = wholeNumber(a[0], 0, 1 << 20);
        if (!v) return fmt::format("load: build index \"{}\" is out of range", a[0]);
        c.byIndex = true;
        c.count = *v;
      }
      break;
    case Kind::Frames: {
      auto v = wholeNumber(a[0], 0, 10'000'000);
      if (!v) return fmt::format("frames takes a whole number from 0, not \"{}\"", a[0]);
      c.count = *v;
      break;
    }
    case Kind::Seconds: {
      auto v = parseFloat(a[0]);
      // The finite test is not redundant: a NaN compares false with both limits and would pass
      // them.
      if (!v || !std::isfinite(*v) || *v < 0.0f || *v > 100000.0f) return fmt::format("seconds takes a number from 0, not \"{}\"", a[0]);
      c.number = *v;
      break;
    }
    case Kind::Tap:
    case Kind::Down:
    case Kind::Move: {
      auto x = parseFloat(a[0]);
      auto y = parseFloat(a[1]);
      if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y))
        return fmt::format("\"{} {}\" is not two numbers X Y", a[0], a[1]);
      c.x = *x;
      c.y = *y;
      break;
    }
    case Kind::Key:
      // Only checks the name; the key itself is not stored, unlike for keydown and keyup, which
      // fill in c.event.
      if (!keyFromName(a[0])) return fmt::format("key: unknown key \"{}\" (G, D, Space, Escape, A..Z, 0..9, ...)", a[0]);
      break;
    case Kind::Dump:
      // The table allows one or two words for all dumps together, so the exact count for each
      // target is tested here.
      if (a[0] == "store" || a[0] == "scene") {
        if (a.size() != 1) return fmt::format("dump {} takes nothing more", a[0]);
      } else if (a[0] == "object") {
        if (a.size() != 2) return std::string("dump object takes a PATH");
      } else {
        return fmt::format("dump: \"{}\" is not store, scene or object", a[0]);
      }
      break;
    case Kind::ExpectActive:
      if (a[1] != "true" && a[1] != "false") return fmt::format("expect active takes true or false, not \"{}\"", a[1]);
      c.flag = a[1] == "true";
      break;
    case Kind::ExpectGravity: {
      auto x = parseFloat(a[0]), y = parseFloat(a[1]), z = parseFloat(a[2]);
      if (!x || !y || !z || !std::isfinite(*x) || !std::isfinite(*y) || !std::isfinite(*z))
        return fmt::format("\"{} {} {}\" is not three numbers X Y Z", a[0], a[1], a[2]);
      c.x = *x;
      c.y = *y;
      c.z = *z;
      break;
    }
    case Kind::ExpectCount: {
      auto v = wholeNumber(a[1], 0, std::numeric_limits<int>::max());
      if (!v) return fmt::format("expect count takes a whole number, not \"{}\"", a[1]);
      c.count = *v;
      break;
    }
    case Kind::At: {
      auto v = wholeNumber(a[0], 0, std::numeric_limits<int>::max());
      if (!v) return fmt::format("at takes a frame number from 0, not \"{}\"", a[0]);
      c.count = *v;
      break;
    }
    case Kind::Start: {
      // The scene name in a[0] is not looked up here, since the parser knows nothing of the
      // registered scenes.
      auto v = wholeNumber(a[1], 0, std::numeric_limits<long long>::max());
      if (!v) return fmt::format("start: the seed is a whole number, not \"{}\"", a[1]);
      if (a.size() > 2 && a[2] != "bot") return fmt::format("start: \"{}\" is not bot", a[2]);
      c.count = *v;
      // A third word can only be "bot" at this point, so its presence is enough.
      c.flag = a.size() > 2;
      break;
    }
    case Kind::Store:
      // Where the value ends up depends on the type: int in count, float in x, and text only in
      // args[2], which needs no conversion.
      c.storeType = a[1];
      if (a[1] == "int") {
        auto v = wholeNumber(a[2], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!v) return fmt::format("store: \"{}\" is not a whole number", a[2]);
        c.count = *v;
      } else if (a[1] == "float") {
        // Uses the exact reader, so a float written in its shortest form comes back as the same
        // value.
        auto v = exactNumber<float>(a[2]);
        if (!v) return fmt::format("store: \"{}\" is not a number", a[2]);
        c.x = *v;
      } else if (a[1] != "text") {
        return fmt::format("store: the type is int, float or text, not \"{}\"", a[1]);
      }
      break;
    case Kind::Screen: {
      auto w = wholeNumber(a[0], 1, 16384), h = wholeNumber(a[1], 1, 16384);
      if (!w || !h) return fmt::format("screen takes a size in pixels from 1 to 16384, not \"{} {}\"", a[0], a[1]);
      // A float holds whole numbers of this size exactly, so nothing is lost.
      c.x = float(*w);
      c.y = float(*h);
      break;
    }
    case Kind::Times:
      for (const std::string& w : a) {
        // For "0.02*3 0.5" this adds {0.02, 3} and {0.5, 1}. Without a star, substr(0, npos) takes
        // the whole word and the count is 1; "0.02*" is refused because its count is empty.
        const std::size_t star = w.find('*');
        auto seconds = exactNumber<double>(std::string_view(w).substr(0, star));
        auto times = star == std::string::npos ? std::optional<long long>(1)
                                                : wholeNumber(std::string_view(w).substr(star + 1), 1, 100'000'000);
        if (!seconds || *seconds < 0.0 || *seconds > 60.0 || !times)
          return fmt::format("times: \"{}\" is not SECONDS or SECONDS*FRAMES (seconds from 0 to 60)", w);
        c.lengths.emplace_back(*seconds, *times);
      }
      break;
    case Kind::Pointer: {
      using E = InputEvent::Kind;
      if (a[0] == "down") c.event.kind = E::PointerDown;
      else if (a[0] == "move") c.event.kind = E::PointerMove;
      else if (a[0] == "up") c.event.kind = E::PointerUp;
      else return fmt::format("pointer: \"{}\" is not down, move or up", a[0]);
      auto id = wholeNumber(a[1], 0, 1000);
      if (!id) return fmt::format("pointer: the id is a whole number from 0 to 1000, not \"{}\"", a[1]);
      auto x = exactNumber<float>(a[2]), y = exactNumber<float>(a[3]);
      if (!x || !y) return fmt::format("\"{} {}\" is not two numbers X Y", a[2], a[3]);
      c.event.pointerId = int(*id);
      c.event.position = {*x, *y};
      break;
    }
    case Kind::KeyDown:
    case Kind::KeyUp: {
      auto k = keyFromName(a[0]);
      if (!k) return fmt::format("{}: unknown key \"{}\" (G, D, Space, Escape, A..Z, 0..9, ...)",
                                 c.kind == Kind::KeyDown ? "keydown" : "keyup", a[0]);
      c.event.kind = c.kind == Kind::KeyDown ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      c.event.key = *k;
      break;
    }
    case Kind::Stick: {
      auto x = exactNumber<float>(a[0]), y = exactNumber<float>(a[1]);
      // Each axis is limited on its own, so the corner 1 1 is accepted although its length is
      // above 1.
      if (!x || !y || std::abs(*x) > 1.0f || std::abs(*y) > 1.0f)
        return fmt::format("stick takes two numbers from -1 to 1, not \"{} {}\"", a[0], a[1]);
      c.x = *x;
      c.y = *y;
      break;
    }
    default:
      break;
  }
  return std::nullopt;
}

// The commands that may come before "start": they set up the run, none runs a frame.
bool setsUpTheRun(Kind k) { return k == Kind::Store || k == Kind::Host || k == Kind::Screen || k == Kind::Times; }

}  // namespace

Scenario parseScenario(std::string_view text) {
  Scenario out;
  int lineNo = 0;
  int startLine = 0;  // of the "start" line, 0 before one
  // Also becomes true after a valid start, which does no harm: a second start is caught by
  // startLine before this is looked at.
  bool ranBeforeStart = false;
  // With "<=" an empty text or a final line break still gives one last empty line, which adds
  // nothing. The loop ends because from becomes size + 1 after the last line.
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t nl = text.find('\n', from);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(from, nl - from);
    from = nl + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto words = splitScenarioLine(line);
    if (!words) {
      out.errors.push_back({lineNo, "a quoted text is not closed"});
      continue;
    }
    if (words->empty()) continue;
    // "at N COMMAND": the command waits for frame N.
    long long atFrame = -1;
    // Index of the first word not used yet. For "at 30 expect store k 1" it goes 2, 3, 4, which
    // leaves k and 1 as args.
    std::size_t skip = 0;
    // Needs a third word: a bare "at N" falls through and becomes a command of its own.
    if ((*words)[0] == "at" && words->size() > 2) {
      auto v = wholeNumber((*words)[1], 0, std::numeric_limits<int>::max());
      if (!v) {
        out.errors.push_back({lineNo, fmt::format("at takes a frame number from 0, not \"{}\"", (*words)[1])});
        continue;
      }
      atFrame = *v;
      skip = 2;
    }
    std::string name = (*words)[skip];
    ++skip;
    // Joined with one space to match the two-word names in the table. A lone "expect" matches no
    // row and gets the usage text below.
    if (name == "expect" && words->size() > skip) {
      name += " " + (*words)[skip];
      ++skip;
    }
    const Syntax* syntax = nullptr;
    for (const Syntax& s : kSyntax)
      if (s.name == name) syntax = &s;
    if (!syntax && name == "expect") {
      out.errors.push_back({lineNo, "usage: expect scene|store|missing|active|text|host|count|log|gravity ..."});
      continue;
    }
    if (!syntax) {
      out.errors.push_back({lineNo, fmt::format("unknown command \"{}\"", name)});
      continue;
    }
    if (atFrame >= 0 && (syntax->kind == Kind::At || syntax->kind == Kind::Start)) {
      out.errors.push_back({lineNo, fmt::format("\"{}\" cannot wait for a frame (no \"at N\" before it)", name)});
      continue;
    }
    ScenarioCommand c;
    c.kind = syntax->kind;
    c.line = lineNo;
    c.atFrame = atFrame;
    c.args.assign(words->begin() + std::ptrdiff_t(skip), words->end());
    int n = int(c.args.size());
    // Must come before check(), which relies on these limits when it indexes args.
    if (n < syntax->minArgs || (syntax->maxArgs >= 0 && n > syntax->maxArgs)) {
      out.errors.push_back({lineNo, fmt::format("usage: {}", syntax->usage)});
      continue;
    }
    if (auto error = check(c)) {
      out.errors.push_back({lineNo, *error});
      continue;
    }
    if (c.kind == Kind::Start) {
      if (startLine) {
        out.errors.push_back({lineNo, fmt::format("a second start (the first is on line {})", startLine)});
        continue;
      }
      if (ranBeforeStart) {
        out.errors.push_back({lineNo, "start comes first: only store, host, screen and times may come before it"});
        continue;
      }
    } else if (!setsUpTheRun(c.kind) || c.atFrame >= 0) {
      // A setup command behind "at N" counts too, even with N = 0, because it waits for a frame of
      // the run.
      ranBeforeStart = true;
    }
    // Set only once the start is accepted, so a refused one is not named as the first.
    if (c.kind == Kind::Start) startLine = lineNo;
    out.commands.push_back(std::move(c));
  }
  return out;
}

// Looks at the parsed commands only, so it can be asked before the runner is built, whose
// constructor takes the answer.
bool checksHostCalls(const Scenario& scenario) {
  for (const ScenarioCommand& c : scenario.commands)
    if (c.kind == ScenarioCommand::Kind::ExpectHost || c.kind == ScenarioCommand::Kind::ExpectCount) return true;
  return false;
}

// The pointer leads into scenario.commands: it is valid only while that scenario lives and its
// list is not changed. parseScenario lets at most one start through, so the first match is the
// only one there.
const ScenarioCommand* startCommand(const Scenario& scenario) {
  for (const ScenarioCommand& c : scenario.commands)
    if (c.kind == ScenarioCommand::Kind::Start) return &c;
  return nullptr;
}

// An empty text must be quoted, or the word would vanish from the line. The bare test is stricter
// than the splitter, which would keep a"b whole, but quoting more than needed reads back the same.
std::string scenarioWord(std::string_view text) {
  const bool bare = !text.empty() && std::none_of(text.begin(), text.end(), [](char ch) {
    return std::isspace(static_cast<unsigned char>(ch)) || ch == '"' || ch == '#' || ch == '\\';
  });
  if (bare) return std::string(text);
  std::string out = "\"";
  for (char ch : text) {
    // The backslash has to be doubled as well: a text holding a real backslash followed by n would
    // otherwise read back as a line break.
    if (ch == '"' || ch == '\\') out += '\\';
    if (ch == '\n') out += "\\n";
    else if (ch == '\r') out += "\\r";
    else out += ch;
  }
  return out + '"';
}

}  // namespace bg
