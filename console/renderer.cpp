#include "console/renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "console/cp437.h"
#include "console/palette.h"

namespace console {
namespace {

constexpr std::uint8_t full_block = 219;

// The colour among the eight of SGR 30-37 (and of 90-97 for the bright ones).
constexpr int ansi_base(int colour) { return ansi_index(colour) & 7; }

// Longer updates are framed as synchronized output so that they appear at once.
constexpr std::size_t large_update = 256;

// Reset the colours first: the clear paints the whole terminal, also what lies
// beyond our 80 by 25, in its default colours.
constexpr std::string_view redraw_start = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view sync_begin = "\x1b[?2026h";
constexpr std::string_view sync_end = "\x1b[?2026l";

// Rows are compared and copied as bytes.
static_assert(std::has_unique_object_representations_v<cell>);

// The ASCII stand-ins, each a one-byte string that stays put.
const std::array<char, 256>& stand_ins() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = cp437_ascii(static_cast<std::uint8_t>(b));
    return t;
  }();
  return table;
}

// A screen of spaces in light gray on black, the text mode's own cleared
// screen, as the programs leave it when they end.
bool default_blank(const screen& model, int shown_rows) {
  for (int y = 1; y <= shown_rows; ++y)
    for (int x = 1; x <= columns; ++x)
      if (model.at(x, y) != cell{}) return false;
  return true;
}

}  // namespace

struct renderer::look {
  std::string_view bytes;
  int text;
  int background;  // 0 to 7, or up to 15 for a full block painted as a space

  bool blank() const { return bytes == " "; }
};

class renderer::sequence {
 public:
  void add(char c) { bytes_[size_++] = c; }
  void add(std::string_view s) {
    for (char c : s) add(c);
  }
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
  void add_control(int n, char final) {
    add("\x1b[");
    if (n != 1) add_number(n);
    add(final);
  }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {bytes_.data(), size_}; }

 private:
  // The longest sequence built, a colour change in truecolor, needs 36.
  std::array<char, 48> bytes_{};
  std::size_t size_ = 0;
};

renderer::renderer(terminal_caps caps) : caps_(caps) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    glyphs_[byte] = caps_.utf8 ? cp437_utf8(byte) : std::string_view(&stand_ins()[byte], 1);
  }
  body_.reserve(16 * 1024);
}

void renderer::invalidate() {
  shown_rows_ = 0;
  default_cleared_ = false;
  cursor_known_ = false;
  text_ = background_ = -1;
}

void renderer::render(const screen& model, int visible_rows, std::string& out) {
  const int shown_rows = std::clamp(visible_rows, 1, rows);
  const bool whole = shown_rows != shown_rows_;
  const bool cleared = default_blank(model, shown_rows);
  body_.clear();
  if (whole || (cleared && !default_cleared_)) {
    body_ += redraw_start;
    text_ = background_ = -1;
    cursor_ = {1, 1};
    cursor_known_ = true;
  }
  default_cleared_ = cleared;
  for (int y = 1; y <= shown_rows; ++y) {
    const cell* now = &model.at(1, y);
    cell* before = &shown_.at(1, y);
    if (!cleared && !whole && std::memcmp(now, before, columns * sizeof(cell)) == 0) continue;
    if (!cleared) draw_row(now, before, y, whole);
    std::memcpy(before, now, columns * sizeof(cell));
  }
  shown_rows_ = shown_rows;

  // A cursor below the visible rows stands at the nearest visible cell.
  const int x = std::clamp(model.cursor.x, 1, columns);
  const int y = std::clamp(model.cursor.y, 1, shown_rows);
  reach(&model.at(1, y), nullptr, x, y, nullptr);

  if (body_.empty()) return;
  const bool framed = whole || body_.size() > large_update;
  if (framed) out += sync_begin;
  out += body_;
  if (framed) out += sync_end;
}

renderer::look renderer::look_of(cell c) const {
  const int text = text_colour(c.attr);
  // Without UTF-8 the full block can still be shown exactly: a space whose
  // background is the text colour.
  if (!caps_.utf8 && c.ch == full_block) return {" ", text, text};
  return {glyphs_[c.ch], text, background_colour(c.attr)};
}

struct renderer::terminal_state {
  position cursor;
  bool cursor_known;
  int text;
  int background;
};

renderer::terminal_state renderer::state() const { return {cursor_, cursor_known_, text_, background_}; }

void renderer::restore(const terminal_state& s) {
  cursor_ = s.cursor;
  cursor_known_ = s.cursor_known;
  text_ = s.text;
  background_ = s.background;
}

// Sends the cells of one row that differ from what the terminal shows (all of
// them when `whole`), in the shortest of a few ways: cell by cell, or first
// one erase over the stretch that holds the changed blanks of one look and
// then the rest on top. A row of a few words on a coloured background, as
// after a clear, is mostly such blanks.
void renderer::draw_row(const cell* now, const cell* before, int y, bool whole) {
  row_mask need{};
  row_looks looks;
  for (int x = 1; x <= columns; ++x) {
    need[x - 1] = whole || now[x - 1] != before[x - 1];
    looks[x - 1] = look_of(now[x - 1]);
  }
  const std::size_t start = body_.size();
  const terminal_state entry = state();
  draw_cells(looks, need, y);
  if (!caps_.erase_fills_background) return;

  // The looks of the blanks to be drawn, each tried once; rows hold few.
  constexpr int most_blanks = 4;
  std::array<look, most_blanks> blanks{};
  int kinds = 0;
  for (int x = 1; x <= columns && kinds < most_blanks; ++x) {
    const look& l = looks[x - 1];
    if (!need[x - 1] || !l.blank()) continue;
    bool known = false;
    for (int i = 0; i < kinds && !known; ++i)
      known = blanks[i].text == l.text && blanks[i].background == l.background;
    if (!known) blanks[kinds++] = l;
  }
  if (kinds == 0) return;

  best_row_.assign(body_, start);
  terminal_state best = state();
  for (int i = 0; i < kinds; ++i) {
    body_.resize(start);
    restore(entry);
    draw_over_erase(looks, need, y, blanks[i]);
    if (body_.size() - start < best_row_.size()) {
      best_row_.assign(body_, start);
      best = state();
    }
  }
  body_.resize(start);
  body_ += best_row_;
  restore(best);
}

// Sends the cells of `need` in row y, left to right.
void renderer::draw_cells(const row_looks& now, const row_mask& need, int y) {
  int x = 1;
  while (true) {
    while (x <= columns && !need[x - 1]) ++x;
    if (x > columns) return;
    const look& first = now[x - 1];
    reach(nullptr, &now, x, y, &first);
    if (const int n = erasable(now, need, x, first); n > 0) {
      sequence s;
      add_colours(text_, background_, first, s);
      s.add_control(n, 'X');
      body_ += s.view();
      text_ = first.text;
      background_ = first.background;
      x += n;  // the erase leaves the cursor where it was
    } else {
      put(first);
      ++x;
    }
  }
}

// Erases from the first to the last cell of `need` that is a blank looking
// like `blank`, then sends what else the row needs, including what the erase
// wiped out in between.
void renderer::draw_over_erase(const row_looks& now, row_mask need, int y, const look& blank) {
  auto covered = [&](int x) {
    const look& l = now[x - 1];
    return l.blank() && l.text == blank.text && l.background == blank.background;
  };
  int first = 1;
  while (!(need[first - 1] && covered(first))) ++first;
  int last = columns;
  while (!(need[last - 1] && covered(last))) --last;

  reach(nullptr, &now, first, y, &blank);
  sequence s;
  add_colours(text_, background_, blank, s);
  s.add_control(last - first + 1, 'X');
  body_ += s.view();
  text_ = blank.text;
  background_ = blank.background;
  for (int x = first; x <= last; ++x) need[x - 1] = !covered(x);
  draw_cells(now, need, y);
}

// Brings the terminal's cursor to column x of row y: by a move, or by
// rewriting the unchanged cells up to it when that is shorter. The row is
// given as its cells `now`, or as their `looks` where those are worked out
// already (the other one null). `next` is what will be drawn there, whose
// colours the rewrite may bring closer; null when nothing follows.
void renderer::reach(const cell* now, const row_looks* looks, int x, int y, const look* next) {
  if (cursor_known_ && cursor_ == position{x, y}) return;
  auto look_at = [&](int c) { return looks ? (*looks)[c - 1] : look_of(now[c - 1]); };
  sequence move;
  add_move(x, y, move);
  if (cursor_known_ && cursor_.y == y && cursor_.x < x) {
    sequence colours;
    if (next) add_colours(text_, background_, *next, colours);
    const std::size_t budget = move.size() + colours.size();
    std::size_t cost = 0;
    int text = text_;
    int background = background_;
    for (int c = cursor_.x; c < x && cost < budget; ++c) {
      const look l = look_at(c);
      sequence s;
      add_colours(text, background, l, s);
      cost += s.size() + l.bytes.size();
      text = l.text;
      background = l.background;
    }
    if (next && cost < budget) {
      sequence s;
      add_colours(text, background, *next, s);
      cost += s.size();
    }
    if (cost < budget) {
      for (int c = cursor_.x; c < x; ++c) put(look_at(c));
      return;
    }
  }
  body_ += move.view();
  cursor_ = {x, y};
  cursor_known_ = true;
}

// How many cells from column x on may be sent as one erase instead of spaces:
// the blanks that look like `first` up to the last one that needs drawing, or
// 0 when spaces are as short.
int renderer::erasable(const row_looks& now, const row_mask& need, int x, const look& first) const {
  if (!caps_.erase_fills_background || !first.blank()) return 0;
  int end = x;
  while (end < columns) {
    const look& l = now[end];
    if (!l.blank() || l.text != first.text || l.background != first.background) break;
    ++end;
  }
  int last = end;
  while (last > x && !need[last - 1]) --last;
  bool more = false;
  for (int c = last + 1; !more && c <= columns; ++c) more = need[c - 1];

  const int n = last - x + 1;
  sequence erase;
  erase.add_control(n, 'X');
  if (more) erase.add_control(n, 'C');  // roughly what stepping over the blanks costs
  return erase.size() < static_cast<std::size_t>(n) ? n : 0;
}

// Draws one cell at the terminal's cursor, which must be known.
void renderer::put(const look& l) {
  sequence s;
  add_colours(text_, background_, l, s);
  body_ += s.view();
  body_ += l.bytes;
  text_ = l.text;
  background_ = l.background;
  // Past the last column terminals disagree on where the cursor is.
  if (cursor_.x == columns)
    cursor_known_ = false;
  else
    ++cursor_.x;
}

// The SGR that changes the colours from the given ones to those of `to`, only
// in the parts that differ; nothing when none does.
void renderer::add_colours(int from_text, int from_background, const look& to, sequence& s) const {
  const bool text = to.text != from_text;
  const bool background = to.background != from_background;
  if (!text && !background) return;
  auto add_rgb = [&s](std::uint32_t rgb) {
    s.add(';');
    s.add_number(static_cast<int>(rgb >> 16));
    s.add(';');
    s.add_number(static_cast<int>((rgb >> 8) & 0xFF));
    s.add(';');
    s.add_number(static_cast<int>(rgb & 0xFF));
  };
  s.add("\x1b[");
  if (text) {
    if (caps_.truecolor) {
      s.add("38;2");
      add_rgb(text_mode_palette[to.text]);
    } else {
      s.add_number((to.text < 8 ? 30 : 90) + ansi_base(to.text));
    }
  }
  if (background) {
    if (text) s.add(';');
    if (caps_.truecolor) {
      s.add("48;2");
      add_rgb(text_mode_palette[to.background]);
    } else {
      s.add_number((to.background < 8 ? 40 : 100) + ansi_base(to.background));
    }
  }
  s.add('m');
}

// The shortest move of the terminal's cursor to column x of row y: CUP, or
// when the cursor is known relative steps. With output post-processing off,
// CR and LF only move the cursor; LF never scrolls since y is a visible row.
void renderer::add_move(int x, int y, sequence& s) const {
  sequence absolute;
  absolute.add("\x1b[");
  if (x != 1 || y != 1) absolute.add_number(y);
  if (x != 1) {
    absolute.add(';');
    absolute.add_number(x);
  }
  absolute.add('H');
  if (!cursor_known_) {
    s.add(absolute.view());
    return;
  }
  if (cursor_ == position{x, y}) return;

  sequence relative;
  const int down = y - cursor_.y;
  if (down > 0 && down <= 3) {
    for (int i = 0; i < down; ++i) relative.add('\n');
  } else if (down > 0) {
    relative.add_control(down, 'B');
  } else if (down < 0) {
    relative.add_control(-down, 'A');
  }
  const int right = x - cursor_.x;
  if (right != 0 && x == 1) {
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
    sequence over;  // from the first column
    over.add('\r');
    over.add_control(x - 1, 'C');
    relative.add(back.size() <= over.size() ? back.view() : over.view());
  }
  s.add(relative.size() < absolute.size() ? relative.view() : absolute.view());
}

}  // namespace console
