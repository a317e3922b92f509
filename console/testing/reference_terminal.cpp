/*
 * Plays a renderer's output byte by byte onto a grid of cells and records a fault wherever the
 * bytes rely on behaviour that terminals do not share. The byte-level feed() is a state machine
 * that gathers UTF-8 characters and control sequences across calls, then hands them to print(),
 * control() or csi(), which share the cursor, the colours and the pending wrap. Reading goes on
 * after a fault, so a test can feed everything first and then look at cells, counters and faults.
 */
#include "console/testing/reference_terminal.h"

#include <algorithm>
#include <cstddef>

namespace console::testing {
namespace {

// The sixteen ANSI colours as a VGA card shows them, 0xRRGGBB.
constexpr std::uint32_t ansi[16] = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

}  // namespace

// The window must hold at least `columns` by `screen_rows` cells: moves are checked against those
// two bounds, and index() checks nothing itself.
reference_terminal::reference_terminal(window size, int screen_rows, bool utf8, bool erase_fills)
    : size_(size),
      screen_rows_(screen_rows),
      utf8_(utf8),
      erase_fills_(erase_fills),
      cells_(static_cast<std::size_t>(size.columns * size.rows), shell_text) {}

void reference_terminal::feed(std::string_view bytes) {
  for (char c : bytes) feed(static_cast<unsigned char>(c));
}

// Only the first eight are kept. The cursor is read at the call, so callers report before they
// move it.
void reference_terminal::fault(const std::string& what) {
  if (faults_.size() < 8)
    faults_.push_back(what + " (cursor " + std::to_string(x_) + "," + std::to_string(y_) + ")");
}

void reference_terminal::feed(unsigned char b) {
  switch (state_) {
    case state::ground:
      if (b == 0x1b) {
        // Saved because REP's final byte comes several bytes later: in A ESC [ 3 b the ESC would
        // otherwise wipe out that an A came just before.
        printed_before_ = just_printed_;
        just_printed_ = false;
        state_ = state::escape;
      } else if (b < 0x20 || b == 0x7f) {
        just_printed_ = false;
        control(b);
      } else if (b < 0x80) {
        print(b);
      } else if (!utf8_) {
        fault("a byte above ASCII without UTF-8");
      } else if (b >= 0xC2 && b <= 0xDF) {
        code_ = b & 0x1F, left_ = 1, least_ = 0x80, state_ = state::utf8;
      } else if (b >= 0xE0 && b <= 0xEF) {
        // least_ is the smallest code point that needs this many bytes, kept so that an overlong
        // form can be refused once complete: E0 80 80 decodes to 0, below 0x800.
        code_ = b & 0x0F, left_ = 2, least_ = 0x800, state_ = state::utf8;
      } else if (b >= 0xF0 && b <= 0xF4) {
        code_ = b & 0x07, left_ = 3, least_ = 0x10000, state_ = state::utf8;
      } else {
        fault("a malformed UTF-8 lead byte");
      }
      return;
    case state::utf8:
      if ((b & 0xC0) != 0x80) {
        fault("a UTF-8 character cut short");
        // Back to ground before the byte is read again, so that an ESC that cuts a character short
        // still opens its own sequence.
        state_ = state::ground;
        feed(b);
        return;
      }
      code_ = (code_ << 6) | (b & 0x3F);
      if (--left_ > 0) return;
      state_ = state::ground;
      if (code_ < least_ || (code_ >= 0xD800 && code_ <= 0xDFFF) || code_ > 0x10FFFF) {
        fault("a malformed UTF-8 character");
      } else if (code_ < 0xA0) {
        fault("a C1 control");
      } else {
        print(code_);
      }
      return;
    case state::escape:
      if (b == '[') {
        params_.clear();
        state_ = state::csi;
      } else {
        fault("an escape sequence other than CSI");
        state_ = state::ground;
      }
      return;
    case state::csi:
      if (b >= 0x30 && b <= 0x3F) {
        params_ += static_cast<char>(b);
      } else if (b >= 0x40 && b <= 0x7E) {
        state_ = state::ground;
        csi(static_cast<char>(b));
      } else {
        fault("a stray byte inside a control sequence");
        state_ = state::ground;
      }
      return;
  }
}

void reference_terminal::control(unsigned char b) {
  // wrap_pending_ means the last column has been written and the cursor still stands on it.
  // Terminals disagree on where a move starts from then, so the byte is dropped and the cursor
  // stays; only a CUP ends this condition.
  if (wrap_pending_ && (b == '\r' || b == '\n' || b == '\b')) {
    fault("a relative move after the last column");
    return;
  }
  switch (b) {
    case '\r':
      if (x_ == 1) fault("a redundant CR");
      x_ = 1;
      return;
    case '\n':
      if (y_ == screen_rows_)
        fault("a line feed below the screen");
      else
        ++y_;
      return;
    case '\b':
      if (x_ == 1)
        fault("a backspace in the first column");
      else
        --x_;
      return;
    default: fault("control byte " + std::to_string(b));
  }
}

void reference_terminal::print(char32_t c) {
  if (wrap_pending_) {
    fault("a character after the last column");
    return;
  }
  cell_at(x_, y_) = {c, text_, background_};
  last_printed_ = c;
  just_printed_ = true;
  // x_ never goes past `columns`; the flag, not the position, tells a written last column from one
  // just reached.
  if (x_ == columns)
    wrap_pending_ = true;
  else
    ++x_;
}

// The parameters of the sequence just read; -1 for an empty one.
std::vector<int> reference_terminal::numbers(std::string_view p) {
  std::vector<int> n;
  std::string digits;
  // Runs one step past the end so that the last number is stored too. An empty string thus gives a
  // single -1, and "1;;3" gives 1, -1, 3.
  for (std::size_t i = 0; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == ';') {
      n.push_back(digits.empty() ? -1 : std::stoi(digits));
      digits.clear();
    } else if (p[i] >= '0' && p[i] <= '9') {
      digits += p[i];
    } else {
      fault("parameter byte '" + std::string(1, p[i]) + "'");
    }
  }
  return n;
}

void reference_terminal::csi(char final) {
  if (!params_.empty() && params_[0] == '?') {
    const bool on = final == 'h';
    if (params_ != "?2026" || (final != 'h' && final != 'l')) {
      fault("private mode " + params_ + final);
    } else if (synchronized_ == on) {
      fault("synchronized output switched to what it was");
    } else {
      synchronized_ = on;
    }
    return;
  }
  const std::vector<int> n = numbers(params_);
  // A parameter that is missing, empty or 0 counts as 1, so a bare H goes to row 1, column 1 and
  // 5H to row 5, column 1.
  const auto count = [&](std::size_t i) { return i < n.size() && n[i] > 0 ? n[i] : 1; };
  switch (final) {
    case 'H': {
      const int y = count(0);
      const int x = count(1);
      if (n.size() > 2 || x > columns || y > screen_rows_) {
        fault("CUP off the screen: " + params_);
        return;
      }
      // A CUP to the same cell still has a use after the last column, where it clears the pending
      // wrap, and while the cursor is unknown, as it is at the start.
      if (!wrap_pending_ && !cursor_unknown_ && x == x_ && y == y_) fault("a CUP to where the cursor stands");
      x_ = x, y_ = y, wrap_pending_ = false, cursor_unknown_ = false;
      return;
    }
    case 'A': relative(0, -count(0)); return;
    case 'B': relative(0, count(0)); return;
    case 'C': relative(count(0), 0); return;
    case 'D': relative(-count(0), 0); return;
    case 'X': {
      const int k = count(0);
      if (wrap_pending_) fault("ECH after the last column");
      if (x_ + k - 1 > columns) fault("ECH past the screen's last column");
      for (int x = x_; x < x_ + k && x <= size_.columns; ++x) cell_at(x, y_) = erased();
      ++erases_;
      return;
    }
    case 'b': {
      if (!printed_before_) {
        fault("REP that does not follow a character");
        return;
      }
      const int k = count(0);
      if (!wrap_pending_ && x_ + k - 1 > columns) fault("REP past the last column");
      for (int i = 0; i < k; ++i) print(last_printed_);
      // print() has just set the flag; clearing it makes a second REP in a row a fault until
      // another character is printed.
      just_printed_ = false;
      ++repeats_;
      return;
    }
    case 'J': {
      const std::size_t end = cells_.size();
      // Erasing works on the whole window's cells, not just the screen's, and leaves the cursor
      // where it is. ED 1 includes the cursor's cell, hence the + 1; ED 0 starts on it.
      const std::size_t at = index(x_, y_);
      if (params_ == "2")
        std::fill(cells_.begin(), cells_.end(), erased());
      else if (params_ == "1")
        std::fill(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(at + 1), erased());
      else if (params_.empty() || params_ == "0")
        std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(at),
                  cells_.begin() + static_cast<std::ptrdiff_t>(end), erased());
      else
        fault("ED " + params_);
      ++display_erases_;
      return;
    }
    case 'm': sgr(n); return;
    default: fault(std::string("CSI ") + params_ + final);
  }
}

void reference_terminal::relative(int dx, int dy) {
  if (wrap_pending_) {
    fault("a relative move after the last column");
    return;
  }
  // The target is checked before anything moves, so a faulted move leaves the cursor in place
  // instead of stopping at the edge.
  const int x = x_ + dx;
  const int y = y_ + dy;
  if (x < 1 || x > columns || y < 1 || y > screen_rows_) {
    fault("a relative move off the screen");
    return;
  }
  x_ = x, y_ = y;
}

void reference_terminal::sgr(const std::vector<int>& n) {
  if (linux_console_) {
    linux_console_sgr(n);
    return;
  }
  auto set = [&](std::uint32_t& colour, std::uint32_t to) {
    if (colour == to) fault("a colour set to what it was");
    colour = to;
  };
  for (std::size_t i = 0; i < n.size(); ++i) {
    const int p = n[i];
    if (p <= 0) {
      text_ = background_ = own_colour;
    } else if (p >= 30 && p <= 37) {
      set(text_, ansi[p - 30]);
    } else if (p >= 90 && p <= 97) {
      set(text_, ansi[p - 90 + 8]);
    } else if (p >= 40 && p <= 47) {
      set(background_, ansi[p - 40]);
    } else if (p >= 100 && p <= 107) {
      set(background_, ansi[p - 100 + 8]);
    } else if ((p == 38 || p == 48) && i + 4 < n.size() && n[i + 1] == 2) {
      // Red, green and blue are shifted in from the right: 38;2;255;85;0 gives 0xFF5500. A part
      // out of range, or an empty one read as -1, is faulted and then clamped.
      std::uint32_t rgb = 0;
      for (int k = 2; k <= 4; ++k) {
        if (n[i + k] < 0 || n[i + k] > 255) fault("a colour part out of range");
        rgb = (rgb << 8) | static_cast<std::uint32_t>(std::clamp(n[i + k], 0, 255));
      }
      set(p == 38 ? text_ : background_, rgb);
      i += 4;
    } else {
      fault("SGR " + std::to_string(p));
      return;
    }
  }
}

// Keeps the colour number and bold apart and joins them only at the end, because bold outlives a
// colour change: after 91, a 34 shows ansi[12], bright blue, while 22;34 shows ansi[4].
void reference_terminal::linux_console_sgr(const std::vector<int>& n) {
  const std::uint32_t text_before = text_, background_before = background_;
  for (const int p : n) {
    if (p <= 0) {
      text_number_ = -1;
      bold_ = false;
      background_ = own_colour;
    } else if (p == 22) {
      if (!bold_) fault("bold turned off when it was off");
      bold_ = false;
    } else if (p >= 30 && p <= 37) {
      text_number_ = p - 30;
    } else if (p >= 90 && p <= 97) {
      text_number_ = p - 90;
      bold_ = true;
    } else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107)) {
      background_ = ansi[p % 10];
    } else {
      fault("SGR " + std::to_string(p) + " on the Linux console");
      return;
    }
  }
  text_ = text_number_ < 0 ? own_colour : ansi[text_number_ + (bold_ ? 8 : 0)];
  // Redundancy is judged on the sequence as a whole, because 22 ahead of a new colour need not
  // change anything by itself. A reset is exempt only as the first parameter.
  const bool reset = !n.empty() && n.front() <= 0;
  if (!reset && text_ == text_before && background_ == background_before)
    fault("a colour set to what it was");
}

}  // namespace console::testing
