#pragma once
// The number texts of saved values: one fixed form on every machine, never the
// locale's, so a text written on one device reads back the same on any other.
//   ints:   plain decimal, a leading '-' for negatives ("-12")
//   floats: at most 7 significant digits, '.' as the decimal point, exponent
//           form for very large or very small magnitudes ("0.25", "1e+10", "1.5e-05")

#include <optional>
#include <string>
#include <string_view>

namespace bg {

std::string intText(int value);
std::string floatText(float value);

// Surrounding white space and a leading sign are allowed; anything else fails.
std::optional<int> parseIntText(std::string_view text);
std::optional<float> parseFloatText(std::string_view text);

}  // namespace bg
