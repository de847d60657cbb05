#pragma once
// PrefsExtend: whole arrays and 3D vectors as one text under one key of the
// settings store, and single flags as the int 1 or 0. Stateless.
//
// Texts written (under the caller's key, no suffix, no length prefix):
//   int array    "0|0|0|0|0|0|1|0|0|0"; one element alone: "5"
//   float array  the floats' fixed text form (number_text.h) joined by "|"
//   bool array   "True|False|True"
//   text array   the elements joined by one separator, "\n" by default; no
//                escaping, so an element holding the separator reads back as two
//   vector       a float array of x, y, z
//
// Reads of a missing key give an empty array (or the default array, which is
// not stored). A stored text with a piece that does not parse gives no array at
// all (nullopt): callers decide what a damaged value means to them.
// An empty array is never written: the Set forms give false and leave the key.
// Nor is a float array or vector holding infinity or NaN, which no read could
// give back: SetFloatArray and SetVector3 give false and leave the key.

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bg {

class SettingsStore;

class PrefsExtend {
 public:
  static constexpr char kDefaultSeparator = '\n';

  static bool SetIntArray(SettingsStore& store, std::string_view key, const std::vector<int>& intArray);
  static std::optional<std::vector<int>> GetIntArray(const SettingsStore& store, std::string_view key);
  static std::optional<std::vector<int>> GetIntArray(const SettingsStore& store, std::string_view key,
                                                     int defaultValue, int defaultSize);

  static bool SetFloatArray(SettingsStore& store, std::string_view key, const std::vector<float>& floatArray);
  static std::optional<std::vector<float>> GetFloatArray(const SettingsStore& store, std::string_view key);
  static std::optional<std::vector<float>> GetFloatArray(const SettingsStore& store, std::string_view key,
                                                         float defaultValue, int defaultSize);

  static bool SetBoolArray(SettingsStore& store, std::string_view key, const std::vector<bool>& boolArray);
  static std::optional<std::vector<bool>> GetBoolArray(const SettingsStore& store, std::string_view key);
  static std::optional<std::vector<bool>> GetBoolArray(const SettingsStore& store, std::string_view key,
                                                       bool defaultValue, int defaultSize);

  static bool SetStringArray(SettingsStore& store, std::string_view key, char separator,
                             const std::vector<std::string>& stringArray);
  static bool SetStringArray(SettingsStore& store, std::string_view key, const std::vector<std::string>& stringArray);
  static std::vector<std::string> GetStringArray(const SettingsStore& store, std::string_view key, char separator);
  static std::vector<std::string> GetStringArray(const SettingsStore& store, std::string_view key);
  static std::vector<std::string> GetStringArray(const SettingsStore& store, std::string_view key, char separator,
                                                 std::string_view defaultValue, int defaultSize);
  static std::vector<std::string> GetStringArray(const SettingsStore& store, std::string_view key,
                                                 std::string_view defaultValue, int defaultSize);

  static bool SetVector3(SettingsStore& store, std::string_view key, glm::vec3 vector);
  // Fewer than three stored elements (a missing key too) give the zero vector;
  // further elements are ignored.
  static std::optional<glm::vec3> GetVector3(const SettingsStore& store, std::string_view key);

  static bool SetBool(SettingsStore& store, std::string_view key, bool value);
  // True iff the int under the key is 1.
  static bool GetBool(const SettingsStore& store, std::string_view key);
};

}  // namespace bg
