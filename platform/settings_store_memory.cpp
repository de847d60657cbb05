// Interim in-memory store until the SQLite back end lands.
#include "platform/settings_store.h"

#include <cstdlib>
#include <fmt/format.h>

#include "platform/log.h"

namespace bg {

// Empty, yet it has to be defined before the constructor and destructor below: both may destroy
// the unique_ptr<Backend> member, and deleting through it needs a complete type.
struct SettingsStore::Backend {};

SettingsStore::SettingsStore(std::string path, const Log& log) : path_(std::move(path)), log_(log) {}
SettingsStore::~SettingsStore() = default;

// Hands out a copy, so the result stays valid when the key is later overwritten or deleted.
std::optional<StoreValue> SettingsStore::get(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}
// The stored type must match exactly and nothing is converted: after setFloat("x", 2.0f),
// getInt("x", 7) gives 7, not 2.
int SettingsStore::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}
float SettingsStore::getFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}
std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(fallback);
}
// Replaces the whole value, its type included: setInt and then setString on one key leaves a text,
// and getInt on it gives the fallback from then on.
void SettingsStore::write(std::string_view key, StoreValue value) { values_.insert_or_assign(std::string(key), std::move(value)); }
void SettingsStore::setInt(std::string_view key, int value) { write(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { write(key, value); }
// The text is built explicitly because a string_view doesn't convert to std::string, and so to
// StoreValue, by itself.
void SettingsStore::setString(std::string_view key, std::string_view value) { write(key, std::string(value)); }
bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void SettingsStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  // A missing key is left alone, since erasing at end() is undefined.
  if (it != values_.end()) values_.erase(it);
}
void SettingsStore::deleteAll() { values_.clear(); }
void SettingsStore::save() {}
void SettingsStore::commitFrame() {}
bool SettingsStore::inMemory() const { return true; }

// Tries int, then float, which leaves text for the last line. With "{}" fmt writes the shortest
// digits that read back: 0.1f gives "0.1".
std::string storeValueText(const StoreValue& value) {
  if (auto* i = std::get_if<int>(&value)) return fmt::format("{}", *i);
  if (auto* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
  return std::get<std::string>(value);
}

// An empty XDG_DATA_HOME counts as unset. Without HOME the path becomes relative:
// "./.local/share/ballgames/settings.db".
std::string defaultStorePath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/ballgames/settings.db";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/ballgames/settings.db";
}

}  // namespace bg
