/*
 * Turns the events and values of a session into single lines of script text, each returned without
 * a line break. The functions keep no state and write nothing themselves: the caller passes the
 * frame number in and puts the lines in order. Free text goes through scenarioWord, and fractional
 * numbers go through exactText, which formats them with shortest.
 */
#include "app/session_lines.h"

#include <fmt/format.h>

#include <charconv>

#include "app/scenario_script.h"

namespace bg {

namespace {

// std::to_chars without a precision gives the fewest digits that read back to the same value of
// type T. A float must therefore stay a float: 0.1f gives "0.1", but widened to double it would
// give "0.10000000149011612".
template <class T>
std::string shortest(T value) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

const char* pointerWord(InputEvent::Kind kind) {
  switch (kind) {
    case InputEvent::Kind::PointerDown: return "down";
    case InputEvent::Kind::PointerMove: return "move";
    // Key events never get here, as inputLine returns for them first.
    default: return "up";
  }
}

}  // namespace

std::string exactText(double value) { return shortest(value); }
std::string exactText(float value) { return shortest(value); }

std::string startLine(std::string_view scene, std::uint64_t seed, bool bot) {
  return fmt::format("start {} {}{}", scenarioWord(scene), seed, bot ? " bot" : "");
}

std::string storeLine(std::string_view key, const StoreValue& value) {
  if (auto* i = std::get_if<int>(&value)) return fmt::format("store {} int {}", scenarioWord(key), *i);
  if (auto* f = std::get_if<float>(&value)) return fmt::format("store {} float {}", scenarioWord(key), exactText(*f));
  return fmt::format("store {} text {}", scenarioWord(key), scenarioWord(std::get<std::string>(value)));
}

std::string timesLine(const FrameLengths& lengths) {
  std::string out = "times";
  for (const auto& [seconds, frames] : lengths) {
    out += ' ' + exactText(seconds);
    // A single frame has no count: 0.016 three times and then 0.02 once gives "times 0.016*3
    // 0.02".
    if (frames > 1) out += fmt::format("*{}", frames);
  }
  return out;
}

std::string inputLine(long long frame, const InputEvent& e) {
  if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp)
    return fmt::format("at {} {} {}", frame, e.kind == InputEvent::Kind::KeyDown ? "keydown" : "keyup", keyName(e.key));
  return fmt::format("at {} pointer {} {} {} {}", frame, pointerWord(e.kind), e.pointerId, exactText(e.position.x),
                     exactText(e.position.y));
}

std::string stickLine(long long frame, glm::vec2 stick) {
  return fmt::format("at {} stick {} {}", frame, exactText(stick.x), exactText(stick.y));
}

std::string screenLine(long long frame, int width, int height) {
  return fmt::format("at {} screen {} {}", frame, width, height);
}

std::string replyLine(long long frame, const HostAnswer& a) {
  std::string line = fmt::format("at {} reply {}", frame, scenarioWord(a.operation));
  // An empty text adds no word, so the line ends with the operation.
  if (!a.text.empty()) line += ' ' + scenarioWord(a.text);
  return line;
}

std::string pauseLine(long long frame) { return fmt::format("at {} pause", frame); }

std::string atLine(long long frame) { return fmt::format("at {}", frame); }

std::string quitLine(long long frame) { return fmt::format("at {} quit", frame); }

}  // namespace bg
