#include "resistor/terminal_colour.h"

#include <array>
#include <string_view>

namespace resistor {

namespace {

// The paint of each band colour as it looks on a resistor, in the order of
// codes::colour. Red is a bright red and violet leans to red, so that the
// nearest of the 16 ANSI colours keeps them apart from brown and blue.
constexpr std::array<rgb, codes::colour_count> paints = {{
    {0xFF, 0x8F, 0xB0},  // pink
    {0xC0, 0xC0, 0xC0},  // silver
    {0xD4, 0xAF, 0x37},  // gold
    {0x00, 0x00, 0x00},  // black
    {0x8B, 0x45, 0x13},  // brown
    {0xFF, 0x10, 0x10},  // red
    {0xFF, 0x80, 0x00},  // orange
    {0xFF, 0xE0, 0x00},  // yellow
    {0x00, 0xA0, 0x40},  // green
    {0x20, 0x50, 0xE0},  // blue
    {0x90, 0x30, 0xC0},  // violet
    {0x80, 0x80, 0x80},  // grey
    {0xFF, 0xFF, 0xFF},  // white
}};

// A carbon-film body, beige.
constexpr rgb body{0xE0, 0xC8, 0x9A};
// Beige has no near neighbour among the 16 ANSI colours but light grey,
// which silver takes; cyan, which no band takes, stands in for it there.
constexpr int body_16 = 6;

// xterm's default 16 colours.
constexpr std::array<rgb, 16> ansi = {{
    {0x00, 0x00, 0x00},
    {0xCD, 0x00, 0x00},
    {0x00, 0xCD, 0x00},
    {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE},
    {0xCD, 0x00, 0xCD},
    {0x00, 0xCD, 0xCD},
    {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};

// The six levels of each axis of the 256-colour cube.
constexpr std::array<int, 6> cube_levels = {0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF};

int distance(rgb a, rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

bool set_and_not_empty(const char* s) { return s != nullptr && *s != '\0'; }

void append_number(std::string& out, int n) { out += std::to_string(n); }

}  // namespace

colour_mode colour_mode_for(const colour_setting& s) {
  const std::string_view term = s.term ? s.term : "";
  if (!s.force_color_option &&
      (!s.stdout_is_terminal || s.no_color_option || set_and_not_empty(s.no_color) || term == "dumb"))
    return colour_mode::none;
  const std::string_view colorterm = s.colorterm ? s.colorterm : "";
  if (colorterm == "truecolor" || colorterm == "24bit") return colour_mode::truecolor;
  if (term.find("256") != std::string_view::npos) return colour_mode::ansi256;
  return colour_mode::ansi16;
}

rgb paint_of(codes::colour c) { return paints[static_cast<std::size_t>(c)]; }

rgb body_paint() { return body; }

int nearest_256(rgb c) {
  int best = 16;
  int best_distance = distance(c, {0, 0, 0});
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) {
        const rgb candidate{static_cast<std::uint8_t>(cube_levels[static_cast<std::size_t>(r)]),
                            static_cast<std::uint8_t>(cube_levels[static_cast<std::size_t>(g)]),
                            static_cast<std::uint8_t>(cube_levels[static_cast<std::size_t>(b)])};
        const int d = distance(c, candidate);
        if (d < best_distance) {
          best = 16 + 36 * r + 6 * g + b;
          best_distance = d;
        }
      }
  for (int i = 0; i < 24; ++i) {
    const auto level = static_cast<std::uint8_t>(8 + 10 * i);
    const int d = distance(c, {level, level, level});
    if (d < best_distance) {
      best = 232 + i;
      best_distance = d;
    }
  }
  return best;
}

int nearest_16(rgb c) {
  int best = 0;
  for (int i = 1; i < 16; ++i)
    if (distance(c, ansi[static_cast<std::size_t>(i)]) < distance(c, ansi[static_cast<std::size_t>(best)]))
      best = i;
  return best;
}

std::string background(colour_mode mode, rgb c) {
  std::string s;
  switch (mode) {
    case colour_mode::none: break;
    case colour_mode::truecolor:
      s = "\x1b[48;2;";
      append_number(s, c.r);
      s += ';';
      append_number(s, c.g);
      s += ';';
      append_number(s, c.b);
      s += 'm';
      break;
    case colour_mode::ansi256:
      s = "\x1b[48;5;";
      append_number(s, nearest_256(c));
      s += 'm';
      break;
    case colour_mode::ansi16: {
      const int n = c == body ? body_16 : nearest_16(c);
      s = "\x1b[";
      append_number(s, n < 8 ? 40 + n : 100 + n - 8);
      s += 'm';
      break;
    }
  }
  return s;
}

}  // namespace resistor
