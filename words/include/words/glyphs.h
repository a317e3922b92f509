#pragma once
// The symbols of the words for people: UTF-8, or plain ASCII for a terminal
// whose locale cannot show Ω ("ohm").

#include <string_view>

namespace words {

struct glyphs {
  std::string_view ohm;         // after a space and an SI prefix: "4.7 kΩ"
  std::string_view plus_minus;  // "±5 %"
  std::string_view times;       // "×100"
  std::string_view lead;        // a resistor's wire in a picture of it
  std::string_view parallel;    // parts in parallel: "10 kΩ ∥ 10 kΩ"
  std::string_view about;       // for "=" before a rounded value: "≈ 4.69792 kΩ"
};

inline constexpr glyphs utf8_glyphs{"\u03a9", "\u00b1", "\u00d7", "\u2501", "\u2225", "\u2248"};
inline constexpr glyphs ascii_glyphs{"ohm", "+/-", "x", "-", "||", "~="};

}  // namespace words
