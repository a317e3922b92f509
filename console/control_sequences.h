#pragma once
// The control sequences the renderer sends, each built from where the
// terminal stands, where it is to go and what it can do, and each with its
// length, so that one way of drawing can be weighed against another before a
// byte is sent: SGR for the colours, the cursor moves, ECH and REP. Pure: they
// append to a buffer on the stack.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/palette.h"
#include "console/screen.h"
#include "console/terminal_caps.h"

namespace console {

// A few output bytes built on the stack. The longest sequence built, a reset
// and a colour change in truecolor, needs 40; what would not fit is dropped.
class sequence {
 public:
  void add(char c) {
    if (size_ < bytes_.size()) bytes_[size_++] = c;
  }
  void add(std::string_view s) {
    for (char c : s) add(c);
  }
  // A number of up to four digits in decimal.
  void add_number(int n) {
    char digits[4];
    int k = 0;
    do {
      digits[k++] = static_cast<char>('0' + n % 10);
      n /= 10;
    } while (n > 0 && k < 4);
    while (k > 0) add(digits[--k]);
  }
  // A control sequence with one parameter, left out when it is the default 1.
  void add_control(int n, char final_byte) {
    add("\x1b[");
    if (n != 1) add_number(n);
    add(final_byte);
  }

  std::size_t size() const { return size_; }
  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  std::array<char, 64> bytes_{};
  std::size_t size_ = 0;
};

// The terminal's colours as the renderer knows them: each a colour number 0
// to 15, unknown_colour, or default_colour, the terminal's own after a reset.
inline constexpr int unknown_colour = -1;
inline constexpr int default_colour = 16;
struct colour_pair {
  int text = unknown_colour;
  int background = unknown_colour;
  friend bool operator==(colour_pair, colour_pair) = default;
};

// The SGR that changes the colours from `from` to `to` (colour numbers), only
// in the parts that differ; nothing when none does. From unknown colours it
// resets the other attributes first. Exact colours in truecolor, otherwise
// the nearest of the sixteen ANSI colours (30-37, 90-97 and 40-47, 100-107).
// The Linux console shows 90-97 by turning bold on with the colour, and 30-37
// leave bold as it is: there a normal text colour after a bright one turns
// bold off first (22), or resets (0) where the background changes too. The
// colour still follows, for an emulator that takes TERM=linux and shows 90-97
// as colours of their own.
void add_colours(colour_pair from, colour_pair to, const terminal_caps& caps, sequence& s);

// Whether going from `from` to `to` needs bold turned off on the way (above).
constexpr bool bold_to_turn_off(colour_pair from, colour_pair to, const terminal_caps& caps) {
  return caps.linux_console && !caps.truecolor && from.text >= 8 && from.text < 16 && to.text < 8 &&
         from.background != unknown_colour;
}

// Whether the change starts with a reset (0), after which both colours are
// set: from unknown colours, and where bold is to go off and both colours
// change anyway, since 0 is then a byte shorter than 22.
constexpr bool resets_first(colour_pair from, colour_pair to, const terminal_caps& caps) {
  return from.text == unknown_colour || from.background == unknown_colour ||
         (bold_to_turn_off(from, to, caps) && to.background != from.background);
}

namespace detail {
constexpr int digits(std::uint32_t n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }
// The parameters 38;2;r;g;b (or 48;2;...) of each colour number.
constexpr std::array<int, 16> rgb_parameters_size = [] {
  std::array<int, 16> sizes{};
  for (std::size_t c = 0; c < 16; ++c) {
    const std::uint32_t rgb = text_mode_palette[c];
    sizes[c] = 7 + digits(rgb >> 16) + digits((rgb >> 8) & 0xFF) + digits(rgb & 0xFF);
  }
  return sizes;
}();
}  // namespace detail

// The length of what add_colours adds, worked out without building it.
inline int colours_size(colour_pair from, colour_pair to, const terminal_caps& caps) {
  const bool reset = resets_first(from, to, caps);
  const bool text = reset || to.text != from.text;
  const bool background = reset || to.background != from.background;
  if (!text && !background) return 0;
  int size = 3 + (reset ? 2 : 0);  // CSI, m, and the reset
  if (!reset && bold_to_turn_off(from, to, caps)) size += 3;
  if (text) size += caps.truecolor ? detail::rgb_parameters_size[to.text] : 2;
  if (background)
    size += (text ? 1 : 0) + (caps.truecolor      ? detail::rgb_parameters_size[to.background]
                              : to.background < 8 ? 2
                                                  : 3);
  return size;
}

// The terminal's cursor as the renderer knows it.
struct cursor_place {
  position at;
  bool known = false;
};

// The shortest move of the terminal's cursor from `from` to `to`: CUP, or
// when the cursor is known relative steps; nothing when it stands there. With
// output post-processing off, CR and LF only move the cursor; LF never
// scrolls as long as `to` is a visible row.
void add_move(cursor_place from, position to, sequence& s);

// The length of what add_move adds, worked out without building it, for
// weighing many moves against each other.
int move_size(cursor_place from, position to);

// ECH: n cells from the cursor on erased, the cursor left where it is.
inline void add_erase(int n, sequence& s) { s.add_control(n, 'X'); }

// REP: the character before it n times more.
inline void add_repeat(int n, sequence& s) { s.add_control(n, 'b'); }

// The bytes of CUF n, and so of stepping right over n cells.
constexpr int step_size(int n) { return n == 1 ? 3 : n < 10 ? 4 : 5; }

}  // namespace console
