#include "app/json.h"

#include <cmath>
#include <fmt/format.h>

namespace bg {

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) out += fmt::format("\\u{:04x}", c);
        else out += ch;  // UTF-8 passes through as it is
    }
  }
  out += '"';
  return out;
}

std::string jsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    out += items[i];
  }
  return out + "]";
}

std::string jsonNumber(double number) {
  if (!std::isfinite(number)) return "null";
  return fmt::format("{}", number);
}

void JsonObject::key(std::string_view k) {
  if (!first_) body_ += ',';
  first_ = false;
  body_ += jsonString(k);
  body_ += ':';
}

JsonObject& JsonObject::add(std::string_view k, std::string_view text) {
  key(k);
  body_ += jsonString(text);
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, long long number) {
  key(k);
  body_ += std::to_string(number);
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, bool flag) {
  key(k);
  body_ += flag ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::addFloat(std::string_view k, double number) {
  key(k);
  body_ += jsonNumber(number);
  return *this;
}

JsonObject& JsonObject::addRaw(std::string_view k, std::string_view json) {
  key(k);
  body_ += json;
  return *this;
}

}  // namespace bg
