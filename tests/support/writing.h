#pragma once
// Which writing a player text is in, for the tests that no screen mixes languages.

#include <string>

namespace bg {

inline bool hasLatinLetter(const std::string& s) {
  for (unsigned char c : s)
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return false;
}

// Chinese characters and full-width signs: UTF-8 lead bytes E3 to E9 and EF.
inline bool hasChinese(const std::string& s) {
  for (unsigned char c : s)
    if ((c >= 0xE3 && c <= 0xE9) || c == 0xEF) return true;
  return false;
}

}  // namespace bg
