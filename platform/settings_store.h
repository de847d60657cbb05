#pragma once
// The settings store: ints, floats and texts by key, kept in one SQLite file.
//
// Reads come from memory. Writes are collected and committed in one transaction
// by commitFrame() (the engine calls it at the end of every frame) and by save(),
// so a crash loses at most the current frame and never corrupts the file. The
// WAL checkpoint runs off the frame loop, on a background connection.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace bg {

class Log;

using StoreValue = std::variant<int, float, std::string>;

class SettingsStore {
 public:
  // ":memory:" keeps nothing on disk. A file that cannot be opened or fails its
  // integrity check is moved aside and the store starts empty. A file that
  // cannot be written, or whose folder cannot be, is read as it is: the values
  // saved so far play on in memory and nothing more is saved. Each says so
  // once through the log.
  static constexpr std::string_view kMemory = ":memory:";
  SettingsStore(std::string path, const Log& log);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A key of another type reads as the caller's default.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  std::optional<StoreValue> get(std::string_view key) const;

  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Commits the pending writes now.
  void save();
  // Commits the writes of the frame that ends; the engine calls it.
  void commitFrame();
  // Asks the background connection to fold the WAL into the file soon; the
  // engine calls it at every scene load. Never waits.
  void checkpointSoon();

  // All values, sorted by key (for dumps and tests).
  const std::map<std::string, StoreValue, std::less<>>& values() const { return values_; }
  // True when the values live only in memory (by choice or after a failure).
  bool inMemory() const;
  const std::string& path() const { return path_; }

 private:
  struct Backend;
  void write(std::string_view key, StoreValue value);
  void openReadOnly(const std::string& why);

  std::string path_;
  const Log& log_;
  std::map<std::string, StoreValue, std::less<>> values_;
  std::unique_ptr<Backend> backend_;
};

// Renders a stored value as text: ints in decimal, floats in the shortest form
// that reads back exactly, texts as they are.
std::string storeValueText(const StoreValue& value);

// The default file: $XDG_DATA_HOME/ballgames/settings.db, or
// ~/.local/share/ballgames/settings.db.
std::string defaultStorePath();

}  // namespace bg
