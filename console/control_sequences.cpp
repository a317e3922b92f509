/*
 * Writes the shortest bytes it knows for changing a terminal's colours or moving its cursor,
 * appended to the caller's sequence. Colour changes become a single SGR whose reset and bold
 * handling come from the header's predicates, which colours_size uses as well. A move is built
 * both as an absolute position and as relative steps, and the shorter is kept. move_size repeats
 * that choice in arithmetic alone, so it and add_move have to change together.
 */
#include "console/control_sequences.h"

#include <algorithm>

namespace console {
namespace {

// The colour among the eight of SGR 30-37 (and of 90-97 for the bright ones).
constexpr int ansi_base(int colour) { return ansi_index(colour) & 7; }

void add_rgb(std::uint32_t rgb, sequence& s) {
  s.add(';');
  s.add_number(static_cast<int>(rgb >> 16));
  s.add(';');
  s.add_number(static_cast<int>((rgb >> 8) & 0xFF));
  s.add(';');
  s.add_number(static_cast<int>(rgb & 0xFF));
}

// The bytes of a control sequence with one parameter n, left out when it is 1.
constexpr int control_size(int n) { return n == 1 ? 3 : 3 + detail::digits(static_cast<std::uint32_t>(n)); }

}  // namespace

void add_colours(colour_pair from, colour_pair to, const terminal_caps& caps, sequence& s) {
  const bool reset = resets_first(from, to, caps);
  const bool text = reset || to.text != from.text;
  const bool background = reset || to.background != from.background;
  // Leaves before anything is added, because an SGR without parameters is itself a reset.
  if (!text && !background) return;
  s.add("\x1b[");
  // The trailing semicolon is right in both branches: a reset forces both colours out, and bold
  // goes off only where the text colour changes.
  if (reset)
    s.add("0;");
  else if (bold_to_turn_off(from, to, caps))
    s.add("22;");
  if (text) {
    if (caps.truecolor) {
      s.add("38;2");
      add_rgb(text_mode_palette[to.text], s);
    } else {
      s.add_number((to.text < 8 ? 30 : 90) + ansi_base(to.text));
    }
  }
  if (background) {
    if (text) s.add(';');
    if (caps.truecolor) {
      s.add("48;2");
      add_rgb(text_mode_palette[to.background], s);
    } else {
      s.add_number((to.background < 8 ? 40 : 100) + ansi_base(to.background));
    }
  }
  s.add('m');
}

void add_move(cursor_place from, position to, sequence& s) {
  sequence absolute;
  absolute.add("\x1b[");
  // Parameters of 1 can be left out from the end: (1, 1) gives ESC[H and (1, 7) gives ESC[7H, but
  // (5, 1) needs its row, ESC[1;5H.
  if (to.x != 1 || to.y != 1) absolute.add_number(to.y);
  if (to.x != 1) {
    absolute.add(';');
    absolute.add_number(to.x);
  }
  absolute.add('H');
  if (!from.known) {
    s.add(absolute.view());
    return;
  }
  if (from.at == to) return;

  sequence relative;
  const int down = to.y - from.at.y;
  // Three line feeds take 3 bytes against 4 for ESC[3B; from four rows on they save nothing.
  if (down > 0 && down <= 3) {
    for (int i = 0; i < down; ++i) relative.add('\n');
  } else if (down > 0) {
    relative.add_control(down, 'B');
  } else if (down < 0) {
    relative.add_control(-down, 'A');
  }
  const int right = to.x - from.at.x;
  if (right != 0 && to.x == 1) {
    relative.add('\r');
  } else if (right > 0) {
    relative.add_control(right, 'C');
  } else if (right < 0) {
    sequence back;  // backspaces, or CUB
    if (-right <= 3) {
      for (int i = 0; i < -right; ++i) back.add('\b');
    } else {
      back.add_control(-right, 'D');
    }
    // From column 12 to 2 this is 4 bytes, a carriage return and ESC[C, against 5 for ESC[10D.
    // Column 1 was handled above, so the count here is at least 1.
    sequence over;  // from the first column
    over.add('\r');
    over.add_control(to.x - 1, 'C');
    relative.add(back.size() <= over.size() ? back.view() : over.view());
  }
  s.add(relative.size() < absolute.size() ? relative.view() : absolute.view());
}

int move_size(cursor_place from, position to) {
  // The 3 is ESC, [ and H. For column 30, row 14 it adds 2 for the row and 3 for the semicolon and
  // column, 8 in all.
  const int absolute = 3 + (to.x != 1 || to.y != 1 ? detail::digits(static_cast<std::uint32_t>(to.y)) : 0) +
                       (to.x != 1 ? 1 + detail::digits(static_cast<std::uint32_t>(to.x)) : 0);
  if (!from.known) return absolute;
  if (from.at == to) return 0;
  const int down = to.y - from.at.y;
  int relative = down > 0 && down <= 3 ? down : down != 0 ? control_size(down > 0 ? down : -down) : 0;
  const int right = to.x - from.at.x;
  if (right != 0 && to.x == 1) {
    relative += 1;
  } else if (right > 0) {
    relative += control_size(right);
  } else if (right < 0) {
    const int back = -right <= 3 ? -right : control_size(-right);
    relative += std::min(back, 1 + control_size(to.x - 1));
  }
  return std::min(relative, absolute);
}

}  // namespace console
