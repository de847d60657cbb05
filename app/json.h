#pragma once
// A JSON line under construction: the scenario runner's output format. Keys keep
// the order they are added in, so the same run prints the same bytes.

#include <string>
#include <string_view>
#include <vector>

namespace bg {

std::string jsonString(std::string_view text);

class JsonObject {
 public:
  JsonObject& add(std::string_view key, std::string_view text);
  JsonObject& add(std::string_view key, const char* text) { return add(key, std::string_view(text)); }
  JsonObject& add(std::string_view key, const std::string& text) { return add(key, std::string_view(text)); }
  JsonObject& add(std::string_view key, long long number);
  JsonObject& add(std::string_view key, int number) { return add(key, static_cast<long long>(number)); }
  JsonObject& add(std::string_view key, bool flag);
  JsonObject& addFloat(std::string_view key, double number);
  // A value that is already JSON (an array or an object).
  JsonObject& addRaw(std::string_view key, std::string_view json);
  std::string str() const { return body_ + "}"; }

 private:
  void key(std::string_view k);
  std::string body_ = "{";
  bool first_ = true;
};

// A JSON array of values that are already JSON.
std::string jsonArray(const std::vector<std::string>& items);

// Shortest text that reads back as the same float; never "nan" or "inf" (JSON has none).
std::string jsonNumber(double number);

}  // namespace bg
