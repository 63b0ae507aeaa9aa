#pragma once
// Upper case for HUD labels. Only Latin letters change: the texts are mostly
// Chinese, and a byte-wise upper-casing must not touch UTF-8 sequences.
#include <string>
#include <string_view>

inline std::string ToUpperLatin(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}
