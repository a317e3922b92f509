#pragma once
// What the two screenshot tools draw alike: a terminal's cells as SVG, the
// same size and font in docs/ohms.svg and docs/resistor.svg.

#include <string>
#include <string_view>

namespace screenshot {

constexpr int cell_width = 10;
constexpr int cell_height = 20;
constexpr int font_size = 16;
constexpr int baseline = 15;  // from the top of a cell
constexpr std::string_view font_family = "DejaVu Sans Mono, Liberation Mono, Consolas, monospace";

// Appends `utf8` to `out` as SVG text: the characters that mark up escaped.
inline void append_escaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
}

}  // namespace screenshot
