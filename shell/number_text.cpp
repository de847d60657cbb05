#include "shell/number_text.h"

#include <fmt/format.h>

#include "platform/operations.h"

namespace bg {

std::string intText(int value) { return fmt::format("{}", value); }

// fmt never consults the locale unless asked to ('L'), unlike printf.
std::string floatText(float value) { return fmt::format("{:.7g}", value); }

std::optional<int> parseIntText(std::string_view text) { return parseInt(text); }

std::optional<float> parseFloatText(std::string_view text) { return parseFloat(text); }

}  // namespace bg
