#pragma once
// The colours of the preview on a terminal: which colours the terminal takes,
// the paint of each band, and the escape sequences that set them.

#include <cstdint>
#include <string>

#include "codes/colour.h"

namespace resistor {

enum class colour_mode { none, ansi16, ansi256, truecolor };

struct colour_setting {
  bool stdout_is_terminal = false;
  bool no_color_option = false;     // --no-color
  const char* no_color = nullptr;   // NO_COLOR
  const char* term = nullptr;       // TERM
  const char* colorterm = nullptr;  // COLORTERM
  bool force_color_option = false;  // --color always
};

// None when standard output is no terminal, with --no-color, when NO_COLOR
// is set to anything but the empty text (no-color.org), or for TERM=dumb,
// unless --color always asks for colour all the same;
// truecolour when COLORTERM is "truecolor" or "24bit"; 256 colours when TERM
// names a 256-colour terminal; the 16 ANSI colours otherwise.
colour_mode colour_mode_for(const colour_setting& s);

struct rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend constexpr bool operator==(rgb, rgb) = default;
};

// The paint of a band colour, as sRGB.
rgb paint_of(codes::colour c);

// The resistor's body behind its bands.
rgb body_paint();

// The nearest of the 240 fixed colours of a 256-colour terminal (16 to 255:
// the 6×6×6 cube and the 24 greys), and of the 16 ANSI colours as xterm
// shows them.
int nearest_256(rgb c);
int nearest_16(rgb c);

// The sequence that sets the background to `c` in `mode` (nearest colour
// where the mode has fewer); empty for colour_mode::none.
std::string background(colour_mode mode, rgb c);
inline constexpr const char* reset_colours = "\x1b[0m";

}  // namespace resistor
