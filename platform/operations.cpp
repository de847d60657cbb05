/*
 * Looks up operations by name and converts their arguments to the kind they take. convertArg()
 * passes on a value that already fits and sends text through parseInt() or parseFloat(), which
 * accept a text just when the whole of it, apart from outer spaces and one plus sign, is a number.
 * Failures come back as nullopt or null, so the caller has to check before use.
 */
#include "platform/operations.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace bg {

namespace {
std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Drops one leading '+', which from_chars does not take. False when a second
// sign follows it ("+-5"), which from_chars would otherwise read as negative.
bool dropPlus(std::string_view& text) {
  if (text.empty() || text.front() != '+') return true;
  text.remove_prefix(1);
  return text.empty() || (text.front() != '-' && text.front() != '+');
}
}  // namespace

std::string_view argKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "nothing";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Text: return "a text";
  }
  return "nothing";
}

std::optional<int> parseInt(std::string_view text) {
  text = trim(text);
  // The empty test comes after dropPlus() so that a lone "+" is refused too.
  if (!dropPlus(text) || text.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use, so "12px" yields 12 with end at the "p";
  // comparing end refuses it. A number too large for int is refused through ec.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<float> parseFloat(std::string_view text) {
  text = trim(text);
  if (!dropPlus(text) || text.empty()) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars reads "nan" and "inf"; no game value wants them.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> parseBool(std::string_view text) {
  text = trim(text);
  // Just the text is lowered, so word must be given in lower case.
  auto equalsNoCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
  };
  if (equalsNoCase("true")) return true;
  if (equalsNoCase("false")) return false;
  return std::nullopt;
}

std::optional<Arg> convertArg(const Arg& arg, ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      // Host callbacks always carry a text; an operation without argument ignores it.
      if (std::holds_alternative<std::monostate>(arg) || std::holds_alternative<std::string>(arg)) return Arg{};
      return std::nullopt;
    case ArgKind::Int:
      // A float is not cut down to an int; it ends in nullopt below. The other way round, an int
      // is taken where a float is wanted.
      if (auto* i = std::get_if<int>(&arg)) return Arg{*i};
      if (auto* s = std::get_if<std::string>(&arg)) {
        // Text that isn't a number falls through to nullopt instead of becoming 0.
        if (auto v = parseInt(*s)) return Arg{*v};
      }
      return std::nullopt;
    case ArgKind::Float:
      if (auto* f = std::get_if<float>(&arg)) return Arg{*f};
      if (auto* i = std::get_if<int>(&arg)) return Arg{float(*i)};
      if (auto* s = std::get_if<std::string>(&arg)) {
        if (auto v = parseFloat(*s)) return Arg{*v};
      }
      return std::nullopt;
    case ArgKind::Text:
      if (auto* s = std::get_if<std::string>(&arg)) return Arg{*s};
      return std::nullopt;
  }
  return std::nullopt;
}

// With duplicate names the first entry wins. The pointer leads into the table, so the table must
// outlive it.
const Operation* findOperation(const OperationTable& table, std::string_view name) {
  for (const Operation& o : table)
    if (o.name == name) return &o;
  return nullptr;
}

}  // namespace bg
