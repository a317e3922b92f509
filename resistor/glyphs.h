#pragma once
// The symbols of the text output: UTF-8 where the locale says so, plain
// ASCII otherwise, so that a terminal that cannot show Ω shows "ohm".

#include <string_view>

namespace resistor {

struct glyphs {
  std::string_view ohm;         // after a space and an SI prefix: "4.7 kΩ"
  std::string_view plus_minus;  // "±5 %"
  std::string_view times;       // "×100"
  std::string_view lead;        // a resistor's wire in the preview
  std::string_view parallel;    // parts in parallel: "10 kΩ ∥ 10 kΩ"
  std::string_view about;       // for "=" before a rounded value: "≈ 4.69792 kΩ"
};

inline constexpr glyphs utf8_glyphs{"\u03a9", "\u00b1", "\u00d7", "\u2501", "\u2225", "\u2248"};
inline constexpr glyphs ascii_glyphs{"ohm", "+/-", "x", "-", "||", "~="};

// UTF-8 when the first of LC_ALL, LC_CTYPE and LANG that is set and not empty
// names a UTF-8 character set; ASCII otherwise (no such variable, "C", "POSIX").
const glyphs& glyphs_for(const char* lc_all, const char* lc_ctype, const char* lang);

}  // namespace resistor
