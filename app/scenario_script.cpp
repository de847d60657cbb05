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

std::optional<std::vector<std::string>> splitScenarioLine(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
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
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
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

struct Syntax {
  std::string_view name;  // "expect store" for the two-word commands
  Kind kind;
  int minArgs;
  int maxArgs;  // -1: any
  std::string_view usage;
};

constexpr Syntax kSyntax[] = {
    {"seed", Kind::Seed, 1, 1, "seed N"},
    {"host", Kind::Host, 1, 3, "host video=0|1 rating=0|1 answers=auto|manual"},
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
};

std::optional<long long> wholeNumber(std::string_view s, long long min, long long max) {
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return std::nullopt;
  return v;
}

// Fills in the numbers of a command; returns an error text or nothing.
std::optional<std::string> check(ScenarioCommand& c) {
  const auto& a = c.args;
  switch (c.kind) {
    case Kind::Seed: {
      auto v = wholeNumber(a[0], 0, std::numeric_limits<long long>::max());
      if (!v) return fmt::format("seed takes a whole number, not \"{}\"", a[0]);
      c.count = *v;
      break;
    }
    case Kind::Host:
      for (const std::string& w : a) {
        auto eq = w.find('=');
        std::string_view key = std::string_view(w).substr(0, eq);
        std::string_view value = eq == std::string::npos ? std::string_view() : std::string_view(w).substr(eq + 1);
        if (key == "video" && (value == "0" || value == "1")) c.hostVideo = value == "1";
        else if (key == "rating" && (value == "0" || value == "1")) c.hostRating = value == "1";
        else if (key == "answers" && (value == "auto" || value == "manual")) c.hostAuto = value == "auto";
        else return fmt::format("host: \"{}\" is not video=0|1, rating=0|1 or answers=auto|manual", w);
      }
      break;
    case Kind::Load:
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
      if (!keyFromName(a[0])) return fmt::format("key: unknown key \"{}\" (G, D, Space, Escape, A..Z, 0..9, ...)", a[0]);
      break;
    case Kind::Dump:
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
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace

Scenario parseScenario(std::string_view text) {
  Scenario out;
  int lineNo = 0;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(start, nl - start);
    start = nl + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto words = splitScenarioLine(line);
    if (!words) {
      out.errors.push_back({lineNo, "a quoted text is not closed"});
      continue;
    }
    if (words->empty()) continue;
    std::string name = (*words)[0];
    std::size_t skip = 1;
    if (name == "expect" && words->size() >= 2) {
      name += " " + (*words)[1];
      skip = 2;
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
    ScenarioCommand c;
    c.kind = syntax->kind;
    c.line = lineNo;
    c.args.assign(words->begin() + std::ptrdiff_t(skip), words->end());
    int n = int(c.args.size());
    if (n < syntax->minArgs || (syntax->maxArgs >= 0 && n > syntax->maxArgs)) {
      out.errors.push_back({lineNo, fmt::format("usage: {}", syntax->usage)});
      continue;
    }
    if (auto error = check(c)) {
      out.errors.push_back({lineNo, *error});
      continue;
    }
    out.commands.push_back(std::move(c));
  }
  return out;
}

bool checksHostCalls(const Scenario& scenario) {
  for (const ScenarioCommand& c : scenario.commands)
    if (c.kind == ScenarioCommand::Kind::ExpectHost || c.kind == ScenarioCommand::Kind::ExpectCount) return true;
  return false;
}

}  // namespace bg
