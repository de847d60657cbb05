/*
 * Stores arrays, vectors and bools in the settings store under single keys. Arrays become one text
 * of pieces joined by a separator: the setters turn elements into text and share writeArray, while
 * the int, float and bool getters share split and readArray, which parse the pieces back. A
 * missing key and an unreadable text stay distinct: the first gives an empty array or the caller's
 * default, the second an empty optional. String arrays need no parsing, so their getters cannot
 * fail.
 */
#include "shell/prefs_extend.h"

#include "platform/operations.h"
#include "platform/settings_store.h"
#include "shell/number_text.h"

#include <algorithm>
#include <cmath>

namespace bg {

namespace {

// Part of the saved format: changing it would make int, float and bool arrays already stored with
// several elements unreadable.
constexpr char kArraySeparator = '|';

template <class T, class ToText>
bool writeArray(SettingsStore& store, std::string_view key, const std::vector<T>& values, char separator,
                ToText toText) {
  // An empty array is refused because its text would be "", which split reads as one empty piece
  // rather than none. The key keeps its earlier value, so this cannot be used to clear an array.
  if (values.empty()) return false;
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The separator goes before each element but the first, so {3, 5} gives "3|5" with no trailing
    // piece.
    if (i) text += separator;
    text += toText(values[i]);
  }
  // The store keeps the write in memory and commits it at the end of the frame;
  // it has no way to refuse one, so a write that reaches it succeeds.
  store.setString(key, text);
  return true;
}

// Every piece between separators, empty ones kept: "" gives one empty piece.
std::vector<std::string_view> split(std::string_view text, char separator) {
  // The pieces are views into the given text, which has to outlive them. "3||5" gives "3", "" and
  // "5".
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  while (true) {
    std::size_t at = text.find(separator, from);
    pieces.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return pieces;
    // After a trailing separator this equals the text's size, which substr accepts, so "1|" ends
    // with an empty piece.
    from = at + 1;
  }
}

template <class T, class Parse>
std::optional<std::vector<T>> readArray(const SettingsStore& store, std::string_view key, Parse parse) {
  if (!store.hasKey(key)) return std::vector<T>{};
  // Kept in a named local because the pieces are views into it during the loop.
  std::string text = store.getString(key);
  std::vector<T> values;
  for (std::string_view piece : split(text, kArraySeparator)) {
    std::optional<T> v = parse(piece);
    // One bad piece fails the whole array, as skipping it would shift the later elements to wrong
    // indexes.
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  return values;
}

template <class T, class Parse>
std::optional<std::vector<T>> readArrayOr(const SettingsStore& store, std::string_view key, T defaultValue,
                                          int defaultSize, Parse parse) {
  // The default stands in for a missing key only; a stored text that does not parse still gives an
  // empty optional, which the caller must handle.
  if (store.hasKey(key)) return readArray<T>(store, key, parse);
  // A negative size is taken as 0; converted to size_t directly, it would become a huge count.
  return std::vector<T>(defaultSize > 0 ? std::size_t(defaultSize) : 0, defaultValue);
}

std::optional<bool> parseBoolPiece(std::string_view piece) { return parseBool(piece); }

}  // namespace

bool PrefsExtend::SetIntArray(SettingsStore& store, std::string_view key, const std::vector<int>& intArray) {
  return writeArray(store, key, intArray, kArraySeparator, intText);
}
std::optional<std::vector<int>> PrefsExtend::GetIntArray(const SettingsStore& store, std::string_view key) {
  return readArray<int>(store, key, parseIntText);
}
std::optional<std::vector<int>> PrefsExtend::GetIntArray(const SettingsStore& store, std::string_view key,
                                                         int defaultValue, int defaultSize) {
  return readArrayOr<int>(store, key, defaultValue, defaultSize, parseIntText);
}

bool PrefsExtend::SetFloatArray(SettingsStore& store, std::string_view key, const std::vector<float>& floatArray) {
  // The reader takes no "inf" or "nan": such a write would report a success
  // that reads back as nothing, so it is refused and the key keeps its value.
  if (!std::all_of(floatArray.begin(), floatArray.end(), [](float f) { return std::isfinite(f); })) return false;
  // floatText keeps at most 7 significant digits, so a value can come back slightly rounded:
  // 0.123456789 is stored as "0.1234568".
  return writeArray(store, key, floatArray, kArraySeparator, floatText);
}
std::optional<std::vector<float>> PrefsExtend::GetFloatArray(const SettingsStore& store, std::string_view key) {
  return readArray<float>(store, key, parseFloatText);
}
std::optional<std::vector<float>> PrefsExtend::GetFloatArray(const SettingsStore& store, std::string_view key,
                                                             float defaultValue, int defaultSize) {
  return readArrayOr<float>(store, key, defaultValue, defaultSize, parseFloatText);
}

// Writes the words "True" and "False", unlike SetBool, which stores an int; the two forms are not
// interchangeable under one key.
bool PrefsExtend::SetBoolArray(SettingsStore& store, std::string_view key, const std::vector<bool>& boolArray) {
  return writeArray(store, key, boolArray, kArraySeparator,
                    [](bool b) { return std::string(b ? "True" : "False"); });
}
std::optional<std::vector<bool>> PrefsExtend::GetBoolArray(const SettingsStore& store, std::string_view key) {
  return readArray<bool>(store, key, parseBoolPiece);
}
std::optional<std::vector<bool>> PrefsExtend::GetBoolArray(const SettingsStore& store, std::string_view key,
                                                           bool defaultValue, int defaultSize) {
  return readArrayOr<bool>(store, key, defaultValue, defaultSize, parseBoolPiece);
}

// Elements are written without escaping, so they must not contain the separator: with '|', the
// single element "a|b" reads back as two. The reader has to be given the same separator.
bool PrefsExtend::SetStringArray(SettingsStore& store, std::string_view key, char separator,
                                 const std::vector<std::string>& stringArray) {
  return writeArray(store, key, stringArray, separator, [](const std::string& s) { return s; });
}
bool PrefsExtend::SetStringArray(SettingsStore& store, std::string_view key,
                                 const std::vector<std::string>& stringArray) {
  return SetStringArray(store, key, kDefaultSeparator, stringArray);
}
std::vector<std::string> PrefsExtend::GetStringArray(const SettingsStore& store, std::string_view key,
                                                     char separator) {
  if (!store.hasKey(key)) return {};
  std::string text = store.getString(key);
  std::vector<std::string> values;
  // Copies each piece into a string of its own, since the views end with the local text.
  for (std::string_view piece : split(text, separator)) values.emplace_back(piece);
  return values;
}
std::vector<std::string> PrefsExtend::GetStringArray(const SettingsStore& store, std::string_view key) {
  return GetStringArray(store, key, kDefaultSeparator);
}
std::vector<std::string> PrefsExtend::GetStringArray(const SettingsStore& store, std::string_view key,
                                                     char separator, std::string_view defaultValue,
                                                     int defaultSize) {
  if (store.hasKey(key)) return GetStringArray(store, key, separator);
  return std::vector<std::string>(defaultSize > 0 ? std::size_t(defaultSize) : 0, std::string(defaultValue));
}
std::vector<std::string> PrefsExtend::GetStringArray(const SettingsStore& store, std::string_view key,
                                                     std::string_view defaultValue, int defaultSize) {
  return GetStringArray(store, key, kDefaultSeparator, defaultValue, defaultSize);
}

// Stored as a three-element float array, so a vector with an infinite or NaN component is refused
// and the key keeps its value.
bool PrefsExtend::SetVector3(SettingsStore& store, std::string_view key, glm::vec3 vector) {
  return SetFloatArray(store, key, {vector.x, vector.y, vector.z});
}
std::optional<glm::vec3> PrefsExtend::GetVector3(const SettingsStore& store, std::string_view key) {
  std::optional<std::vector<float>> v = GetFloatArray(store, key);
  if (!v) return std::nullopt;
  // A missing key arrives here as an empty array and gives the zero vector, as does a stored array
  // of one or two floats. Elements past the third are ignored.
  if (v->size() < 3) return glm::vec3(0.0f);
  return glm::vec3((*v)[0], (*v)[1], (*v)[2]);
}

bool PrefsExtend::SetBool(SettingsStore& store, std::string_view key, bool value) {
  store.setInt(key, value ? 1 : 0);
  return true;
}
// Only 1 reads as true; a missing key or any other int, such as 2, reads as false.
bool PrefsExtend::GetBool(const SettingsStore& store, std::string_view key) { return store.getInt(key, 0) == 1; }

}  // namespace bg
