#include "console/renderer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "console/control_sequences.h"
#include "console/cp437.h"

namespace console {
namespace {

constexpr std::uint8_t full_block = 219;

// What a pseudo-terminal passes on to the terminal in one piece: an update
// no longer than this goes out in one write, is read at once and so shows at
// once. A longer one may be read in pieces, so it is framed as synchronized
// output, which terminals that know it show whole.
constexpr std::size_t read_at_once = 4095;

constexpr std::string_view sync_begin = "\x1b[?2026h";
constexpr std::string_view sync_end = "\x1b[?2026l";
// Colours reset, then the whole terminal, also what lies beyond our 80 by 25,
// erased in its default colours.
constexpr std::string_view default_clear = "\x1b[m\x1b[2J";
constexpr std::string_view reset_colours = "\x1b[m";
constexpr std::string_view erase_display = "\x1b[2J";
constexpr std::string_view erase_below = "\x1b[J";   // from the cursor to the end
constexpr std::string_view erase_above = "\x1b[1J";  // from the top-left to the cursor, inclusive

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

bool same_row(const cell* a, const cell* b) { return std::memcmp(a, b, columns * sizeof(cell)) == 0; }

// The first and the last column (0-based) where two rows that differ differ.
std::pair<int, int> changed_span(const cell* now, const cell* was) {
  int first = 0;
  while (first < columns - 1 && now[first] == was[first]) ++first;
  int last = columns - 1;
  while (last > first && now[last] == was[last]) --last;
  return {first, last};
}

// How a cell appears on the terminal: the character sent, by the first byte
// sent as the same bytes, its text colour and its background (up to 15 for
// a full block shown as a space on its text colour). Two cells that look
// the same compare equal whatever their bytes in the model.
class look {
 public:
  look() = default;
  look(std::uint8_t glyph, int text, int background)
      : code_(static_cast<std::uint32_t>(glyph << 8 | text << 4 | background)) {}
  // The glyph << 8 | text << 4 | background the renderer's tables hold.
  static look coded(std::uint32_t code) {
    look l;
    l.code_ = code;
    return l;
  }
  // What no cell of a screen shows: the terminal's own colours, or anything.
  static look foreign() { return {}; }

  std::uint8_t glyph() const { return static_cast<std::uint8_t>(code_ >> 8); }
  int text() const { return static_cast<int>(code_ >> 4) & 15; }
  int background() const { return static_cast<int>(code_) & 15; }
  int colours() const { return static_cast<int>(code_) & 0xFF; }  // text * 16 + background
  colour_pair colour_numbers() const { return {text(), background()}; }
  bool blank() const { return (code_ >> 8) == ' '; }
  friend bool operator==(look, look) = default;

 private:
  std::uint32_t code_ = 1U << 16;
};

using row_looks = std::array<look, columns>;  // how the cells of a row appear
using row_mask = std::array<bool, columns>;   // the cells of a row still to be drawn

// A stretch of one row's cells to draw, all in one pair of colours: what an
// update is planned in. Columns 0-based; `first` moves on as its cells are
// drawn, by it or by another piece's erase or repeat.
struct piece {
  int y;
  int first;
  int last;
  int colours;  // as look::colours()
};

}  // namespace

// The screen diff: what the terminal shows and how, its cursor and colours,
// and the tables of how each character and attribute looks, from which it
// builds the update that brings the terminal to the model.
class renderer::diff {
 public:
  explicit diff(terminal_caps caps);

  void set_terminal_size(int terminal_columns, int terminal_rows);
  void render(const screen& model, int visible_rows, std::string& out);
  void invalidate();
  bool in_default_colours() const { return text_ == default_colour && background_ == default_colour; }

 private:
  look look_of(cell c) const;
  void looks_of(const cell* row, row_looks& looks, int first, int last) const;
  std::optional<cell> most_common_blank(const screen& model, int shown_rows) const;
  bool clear_whole(const screen& model, int shown_rows, bool unknown, bool most, std::optional<cell>& blank);
  bool clearing_pays(const screen& model, int shown_rows, const cell& blank) const;
  void clear_in_default_colours(position cursor_to);
  void plan_row(int y, row_looks& before, int first_changed, int last_changed);
  void draw_pieces(const screen& model);
  int approach(const cell* row, int x, int y, const look* next, bool& rewrite) const;
  void draw_piece(const cell* row, int y, int first, int last);
  int erasable(const row_looks& now, const row_mask& need, int x) const;
  int run_of(const row_looks& now, const row_mask& need, int x) const;
  void draw_run(const look& l, int n);
  void put(const look& l);
  void reach(const cell* row, int x, int y, const look* next);
  void rewrite_to(const cell* row, int x, int y);
  void set_colours(const look& to);
  cursor_place cursor() const { return {cursor_, cursor_known_}; }

  terminal_caps caps_;
  int terminal_columns_ = columns;
  int terminal_rows_ = rows;
  std::array<std::string_view, 256> glyphs_;          // the bytes sent for each character
  std::array<std::uint32_t, 256> glyph_code_;         // its look's character, the first one sent alike
  std::array<std::uint32_t, 256> colour_code_;        // an attribute's look's colours
  std::array<std::uint32_t, 256> solid_colour_code_;  // ... when the character is solid
  std::array<bool, 256> solid_;                       // shown as a space on its text colour
  std::array<int, 256> space_{};                      // 1 for a character shown as a space
  screen shown_;                                      // what the terminal shows in rows 1 to shown_rows_
  std::array<row_looks, rows> shown_looks_;           // ... and how each of its cells looks
  row_looks now_;                                     // how a changed row looks now; reused
  std::array<row_mask, rows> need_{};                 // the cells of each row still to be drawn
  std::vector<piece> pieces_;                         // the update, before it is drawn; reused
  std::array<bool, rows> changed_{};                  // the rows of a render that differ from shown_
  bool default_cleared_ = false;                      // cleared in its own colours, nothing drawn since
  int shown_rows_ = 0;                                // 0 while the terminal's contents are unknown
  position cursor_;                                   // the terminal's cursor, when cursor_known_
  bool cursor_known_ = false;
  int text_ = unknown_colour;  // the terminal's current colours
  int background_ = unknown_colour;
  std::string body_;  // one update before it is framed; reused
};

renderer::diff::diff(terminal_caps caps) : caps_(caps) {
  // Characters sent as the same bytes look the same: each is known by the
  // first one sent so, every blank as a space. Only one-byte forms are
  // shared; each UTF-8 form is one character's own.
  std::array<int, 256> first_sent_as{};
  first_sent_as.fill(-1);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    glyphs_[byte] = caps_.utf8 ? cp437_utf8(byte) : std::string_view(&stand_ins()[byte], 1);
    // Without UTF-8 the full block can still be shown exactly: a space whose
    // background is the text colour.
    solid_[byte] = !caps_.utf8 && byte == full_block;
    int glyph = b;
    if (solid_[byte] || glyphs_[byte] == " ") {
      glyph = ' ';
    } else if (glyphs_[byte].size() == 1) {
      int& first = first_sent_as[static_cast<std::uint8_t>(glyphs_[byte][0])];
      if (first < 0) first = b;
      glyph = first;
    }
    glyph_code_[byte] = static_cast<std::uint32_t>(glyph) << 8;
    colour_code_[byte] = static_cast<std::uint32_t>(text_colour(byte) << 4 | background_colour(byte));
    solid_colour_code_[byte] = static_cast<std::uint32_t>(text_colour(byte) << 4 | text_colour(byte));
    space_[byte] = glyph == ' ' && !solid_[byte];
  }
  body_.reserve(16 * 1024);
}

void renderer::diff::set_terminal_size(int terminal_columns, int terminal_rows) {
  if (terminal_columns == terminal_columns_ && terminal_rows == terminal_rows_) return;
  terminal_columns_ = terminal_columns;
  terminal_rows_ = terminal_rows;
  invalidate();
}

void renderer::diff::invalidate() {
  shown_rows_ = 0;
  default_cleared_ = false;
  cursor_known_ = false;
  text_ = background_ = unknown_colour;
}

void renderer::diff::render(const screen& model, int visible_rows, std::string& out) {
  const int shown_rows = std::clamp(visible_rows, 1, rows);
  const bool cleared = default_blank(model, shown_rows);
  // After a clear in its own colours the terminal shows none of the model's.
  const bool unknown = shown_rows != shown_rows_ || (default_cleared_ && !cleared);
  body_.clear();

  int changes = 0;
  for (int y = 1; y <= shown_rows; ++y)
    changes += changed_[y - 1] = unknown || !same_row(&model.at(1, y), &shown_.at(1, y));

  // Every row starts from `base` when the terminal was just cleared, from
  // what it shows otherwise.
  std::optional<look> base;
  std::optional<cell> blank;  // the model's blank that the clear left everywhere
  if (cleared) {
    if (unknown || !default_cleared_) clear_in_default_colours(model.cursor);
  } else if (changes > 0 && clear_whole(model, shown_rows, unknown, changes * 2 > shown_rows, blank)) {
    base = blank ? look_of(*blank) : look::foreign();
  }
  default_cleared_ = cleared;

  row_looks& now = now_;
  pieces_.clear();
  for (int y = 1; y <= shown_rows; ++y) {
    const cell* row = &model.at(1, y);
    cell* was = &shown_.at(1, y);
    row_looks& before = shown_looks_[y - 1];
    if (cleared) {
      // The next screen drawn on it is drawn whole.
      if (changed_[y - 1]) std::memcpy(was, row, columns * sizeof(cell));
      continue;
    }
    if (base) {
      before.fill(*base);
      if (blank && std::all_of(row, row + columns, [&](cell c) { return c == *blank; })) {
        std::memcpy(was, row, columns * sizeof(cell));
        continue;
      }
      looks_of(row, now, 0, columns - 1);
      plan_row(y, before, 0, columns - 1);
    } else if (changed_[y - 1]) {
      // Only the cells from the first that differs to the last can look
      // otherwise; the rest look as the terminal shows them.
      const auto [first, last] = changed_span(row, was);
      looks_of(row, now, first, last);
      plan_row(y, before, first, last);
    } else {
      continue;
    }
    std::memcpy(was, row, columns * sizeof(cell));
  }
  shown_rows_ = shown_rows;
  draw_pieces(model);

  // A cursor below the visible rows stands at the nearest visible cell.
  const int x = std::clamp(model.cursor.x, 1, columns);
  const int y = std::clamp(model.cursor.y, 1, shown_rows);
  reach(cleared ? nullptr : &model.at(1, y), x, y, nullptr);

  if (body_.empty()) return;
  const bool framed = body_.size() > read_at_once;
  if (framed) out += sync_begin;
  out += body_;
  if (framed) out += sync_end;
}

// Resets the colours and erases the whole terminal in its own. Where the
// cursor is to stand at the top-left, as on the programs' closing screen, it
// goes there first: erasing from there to the end is the whole display too,
// and a byte shorter.
void renderer::diff::clear_in_default_colours(position cursor_to) {
  body_ += reset_colours;
  text_ = background_ = default_colour;
  if (cursor_to != position{1, 1}) {
    body_ += erase_display;
    return;
  }
  reach(nullptr, 1, 1, nullptr);
  body_ += erase_below;
}

look renderer::diff::look_of(cell c) const {
  return look::coded(glyph_code_[c.ch] | (solid_[c.ch] ? solid_colour_code_[c.attr] : colour_code_[c.attr]));
}

void renderer::diff::looks_of(const cell* row, row_looks& looks, int first, int last) const {
  if (caps_.utf8) {  // nothing is solid
    for (int x = first; x <= last; ++x)
      looks[x] = look::coded(glyph_code_[row[x].ch] | colour_code_[row[x].attr]);
  } else {
    for (int x = first; x <= last; ++x) looks[x] = look_of(row[x]);
  }
}

// The blank that most cells of the visible screen show, by its colours, and
// the first cell that shows it; empty when no cell is blank.
std::optional<cell> renderer::diff::most_common_blank(const screen& model, int shown_rows) const {
  // Counted by attribute; a solid character is a blank of its text colour.
  std::array<int, 256> spaces{};
  std::array<int, 16> solids{};
  for (int y = 1; y <= shown_rows; ++y) {
    const cell* row = &model.at(1, y);
    for (int x = 0; x < columns; ++x) spaces[row[x].attr] += space_[row[x].ch];
    if (!caps_.utf8)
      for (int x = 0; x < columns; ++x) solids[text_colour(row[x].attr)] += solid_[row[x].ch];
  }
  std::array<int, 256> count{};  // by a look's colours
  for (int attribute = 0; attribute < 256; ++attribute) count[colour_code_[attribute]] += spaces[attribute];
  for (int colour = 0; colour < 16; ++colour) count[colour * 16 + colour] += solids[colour];
  const auto best = std::max_element(count.begin(), count.end());
  if (*best == 0) return std::nullopt;
  const int colours = static_cast<int>(best - count.begin());
  for (int y = 1; y <= shown_rows; ++y) {
    for (int x = 1; x <= columns; ++x) {
      const look l = look_of(model.at(x, y));
      if (l.blank() && l.colours() == colours) return model.at(x, y);
    }
  }
  return std::nullopt;
}

// Clears the terminal before the rows are drawn, when its contents are
// unknown or when that is likely shorter than drawing the changes: in the
// colours of the screen's most common `blank`, so that only what differs from
// it is drawn. Erasing the whole display paints the whole terminal, so in a
// colour only on a terminal of exactly the screen's size; an 80-column one
// with more rows is erased above the screen's last cell instead, and a wider
// one in its own colours (`blank` empty). A known terminal is cleared only
// when `most` rows change. False when nothing was cleared.
bool renderer::diff::clear_whole(const screen& model, int shown_rows, bool unknown, bool most,
                                 std::optional<cell>& blank) {
  const bool coloured = caps_.erase_fills_background && terminal_columns_ == columns;
  const bool exact = coloured && terminal_rows_ == shown_rows;
  const bool below = coloured && terminal_rows_ > shown_rows;
  if (!unknown) {
    if (!exact || !most) return false;
    blank = most_common_blank(model, shown_rows);
    if (!blank || !clearing_pays(model, shown_rows, *blank)) return false;
  } else if (exact || below) {
    blank = most_common_blank(model, shown_rows);
  }

  if (blank && exact) {
    set_colours(look_of(*blank));
    body_ += erase_display;
    return true;
  }
  body_ += default_clear;
  text_ = background_ = default_colour;
  if (blank) {
    set_colours(look_of(*blank));
    sequence s;
    add_move(cursor(), {columns, shown_rows}, s);
    body_ += s.view();
    cursor_ = {columns, shown_rows};
    cursor_known_ = true;
    body_ += erase_above;
  }
  return true;
}

// Whether clearing in the colours of `blank` and then drawing what differs
// from it is likely shorter than drawing what differs from what the terminal
// shows. Both ways are weighed alike: a byte for each character to draw that
// is not a blank, an erase for each stretch of blanks of one look, a move for
// each stretch of cells to draw.
bool renderer::diff::clearing_pays(const screen& model, int shown_rows, const cell& blank) const {
  constexpr int erase_weight = 5;
  constexpr int move_weight = 4;
  struct weight {
    int bytes = 0;
    look last = look::foreign();  // of the cell before, when it is to be drawn
    bool drawing = false;

    void add(bool drawn, const look& l) {
      if (drawn) {
        if (!drawing) bytes += move_weight;
        if (!l.blank())
          ++bytes;
        else if (!drawing || l != last)
          bytes += erase_weight;
      }
      drawing = drawn;
      last = l;
    }
  };
  const look base = look_of(blank);
  weight drawing;
  weight clearing;
  clearing.bytes = 16;  // the clear itself
  for (int y = 1; y <= shown_rows; ++y) {
    const cell* row = &model.at(1, y);
    const row_looks& was = shown_looks_[y - 1];
    const bool changed = changed_[y - 1];
    drawing.drawing = clearing.drawing = false;
    for (int x = 0; x < columns; ++x) {
      const look l = look_of(row[x]);
      drawing.add(changed && l != was[x], l);
      clearing.add(l != base, l);
    }
  }
  return clearing.bytes < drawing.bytes;
}

// Notes which cells of row y (0-based columns first_changed to last_changed)
// look otherwise than the terminal shows them (`before`, which then takes
// their looks from now_), and adds them to the update as pieces: each
// stretch of the row in one pair of colours, from the first cell in it to
// draw to the last. Cells between that show right already are stepped over
// or rewritten as the cursor goes, so that one piece is drawn left to right
// in one go, as a text that changed in a few letters is.
void renderer::diff::plan_row(int y, row_looks& before, int first_changed, int last_changed) {
  row_mask& need = need_[y - 1];
  need.fill(false);
  const row_looks& now = now_;
  bool open = false;  // the last piece may take in the next cell of its colours
  for (int x = first_changed; x <= last_changed; ++x) {
    const int colours = now[x].colours();
    if (open && colours != pieces_.back().colours) open = false;
    if (now[x] == before[x]) continue;
    need[x] = true;
    if (open)
      pieces_.back().last = x;
    else
      pieces_.push_back({y, x, x, colours});
    open = true;
  }
  std::copy(now.begin() + first_changed, now.begin() + last_changed + 1, before.begin() + first_changed);
}

// Draws the pieces of the update, always next the one that is cheapest to
// start from where the terminal stands: the move there and the colours it
// needs. Pieces in the colours the terminal has come first wherever they are,
// so that a screen goes out colour by colour rather than row by row, and of
// two alike the one higher up and further left.
void renderer::diff::draw_pieces(const screen& model) {
  for (;;) {
    piece* best = nullptr;
    int best_cost = 0;
    for (piece& p : pieces_) {
      const row_mask& need = need_[p.y - 1];
      while (p.first <= p.last && !need[p.first]) ++p.first;
      if (p.first > p.last) continue;
      const cell* row = &model.at(1, p.y);
      bool rewrite = false;
      int cost = approach(row, p.first + 1, p.y, &shown_looks_[p.y - 1][p.first], rewrite);
      // A piece that starts where the cursor stands costs a move to come
      // back to when it is left for later.
      if (cursor_known_ && cursor_ == position{p.first + 1, p.y}) cost -= move_size({}, cursor_);
      if (!best || cost < best_cost) {
        best = &p;
        best_cost = cost;
      }
    }
    if (!best) return;
    draw_piece(&model.at(1, best->y), best->y, best->first, best->last);
    best->first = best->last + 1;
  }
}

// Draws the cells of row y still to be drawn from column first to last
// (0-based), all in the colours of the first, left to right: a stretch of
// blanks of one look as one erase, which may run on over cells of other
// looks that are drawn anyway, a run of one character as the character and
// a repeat count.
void renderer::diff::draw_piece(const cell* row, int y, int first, int last) {
  const row_looks& now = shown_looks_[y - 1];
  row_mask& need = need_[y - 1];
  int x = first;
  while (x <= last) {
    if (!need[x]) {
      ++x;
      continue;
    }
    const look l = now[x];
    if (const int n = erasable(now, need, x); n > 0) {
      reach(row, x + 1, y, &l);
      set_colours(l);
      sequence s;
      add_erase(n, s);
      body_ += s.view();
      // The erase leaves the cursor where it was, on the first cell erased.
      for (int c = x; c < x + n; ++c)
        if (now[c] == l) need[c] = false;
      continue;
    }
    const int n = run_of(now, need, x);
    reach(row, x + 1, y, &l);
    draw_run(l, n);
    std::fill(need.begin() + x, need.begin() + x + n, false);
    x += n;
    // The characters that follow in the same colours need neither a move nor
    // colours, only their bytes, as long as no repeat or erase would do.
    while (x <= last && need[x] && cursor_known_ && !(now[x].blank() && caps_.erase_fills_background) &&
           run_of(now, need, x) == 1) {
      put(now[x]);
      need[x] = false;
      ++x;
    }
  }
}

// How many cells from x on (0-based) to erase in the look of the blank there,
// or 0 when writing spaces is as short. The erase runs on to the last cell of
// that look still to be drawn, over cells of other looks as long as they are
// to be drawn anyway; those are drawn after it.
int renderer::diff::erasable(const row_looks& now, const row_mask& need, int x) const {
  const look l = now[x];
  if (!caps_.erase_fills_background || !l.blank()) return 0;
  int last = x;
  for (int c = x + 1; c < columns; ++c) {
    if (now[c] == l) {
      if (need[c]) last = c;
    } else if (!need[c]) {
      break;
    }
  }
  bool more = false;
  for (int c = last + 1; c < columns && !more; ++c) more = need[c];

  // Both ways start at x in the colours of the blank. Writing sends every
  // cell up to `last` (stepping over a stretch of the blank that needs none);
  // erasing sends only the cells of other looks and steps over the stretches
  // of the blank between them, and over the last one too when more follows.
  int writing = 0;
  int erasing = 0;
  int writing_text = l.text(), writing_background = l.background();
  int erasing_text = l.text(), erasing_background = l.background();
  for (int c = x; c <= last;) {
    if (now[c] != l) {
      const look other = now[c];
      const int bytes = static_cast<int>(glyphs_[other.glyph()].size());
      writing += colours_size({writing_text, writing_background}, other.colour_numbers(), caps_) + bytes;
      erasing += colours_size({erasing_text, erasing_background}, other.colour_numbers(), caps_) + bytes;
      writing_text = erasing_text = other.text();
      writing_background = erasing_background = other.background();
      ++c;
      continue;
    }
    const int start = c;
    bool needed = false;
    for (; c <= last && now[c] == l; ++c) needed = needed || need[c];
    const int length = c - start;
    const bool in_colour = erasing_text == l.text() && erasing_background == l.background();
    if (needed) {
      writing += colours_size({writing_text, writing_background}, l.colour_numbers(), caps_) + length;
      writing_text = l.text();
      writing_background = l.background();
    } else {
      writing += step_size(length);
    }
    if (c <= last || more) erasing += in_colour ? std::min(length, step_size(length)) : step_size(length);
  }
  const int n = last - x + 1;
  sequence erase;
  add_erase(n, erase);
  return static_cast<int>(erase.size()) + erasing < writing ? n : 0;
}

// How many cells from x on (0-based) to send as one run of the look there: up
// to the last of them still to be drawn; with a repeat count the run may pass
// over cells that already show the same.
int renderer::diff::run_of(const row_looks& now, const row_mask& need, int x) const {
  const look l = now[x];
  int n = 1;
  for (int c = x + 1; c < columns && now[c] == l; ++c) {
    if (need[c])
      n = c - x + 1;
    else if (!caps_.repeat)
      break;
  }
  return n;
}

// Draws one cell in the colours the terminal has, at its cursor.
void renderer::diff::put(const look& l) {
  body_ += glyphs_[l.glyph()];
  // Past the last column terminals disagree on where the cursor is.
  if (cursor_.x == columns)
    cursor_known_ = false;
  else
    ++cursor_.x;
}

// Draws n cells of look `l` from the terminal's cursor, which must be known:
// the character once and then a repeat count where that is shorter.
void renderer::diff::draw_run(const look& l, int n) {
  set_colours(l);
  const std::string_view bytes = glyphs_[l.glyph()];
  body_ += bytes;
  if (n > 1) {
    sequence repeat;
    add_repeat(n - 1, repeat);
    if (caps_.repeat && repeat.size() < static_cast<std::size_t>(n - 1) * bytes.size()) {
      body_ += repeat.view();
    } else if (bytes.size() == 1) {
      body_.append(static_cast<std::size_t>(n - 1), bytes[0]);
    } else {
      for (int i = 1; i < n; ++i) body_ += bytes;
    }
  }
  // Past the last column terminals disagree on where the cursor is.
  if (cursor_.x + n - 1 >= columns)
    cursor_known_ = false;
  else
    cursor_.x += n;
}

// What bringing the terminal's cursor to column x of row y costs, with the
// colours of `next` set there when there is one (null when nothing follows):
// a move, or rewriting the cells on the way, which then show the model's
// `row`, where that is shorter (`rewrite`). Without a `row` (the terminal
// shows something else) only a move.
int renderer::diff::approach(const cell* row, int x, int y, const look* next, bool& rewrite) const {
  rewrite = false;
  const int colours = next ? colours_size({text_, background_}, next->colour_numbers(), caps_) : 0;
  if (cursor_known_ && cursor_ == position{x, y}) return colours;
  const int budget = move_size(cursor(), {x, y}) + colours;
  if (!row || !cursor_known_ || cursor_.y != y || cursor_.x >= x) return budget;
  int cost = 0;
  int text = text_;
  int background = background_;
  for (int c = cursor_.x; c < x && cost < budget; ++c) {
    const look l = look_of(row[c - 1]);
    cost += colours_size({text, background}, l.colour_numbers(), caps_) +
            static_cast<int>(glyphs_[l.glyph()].size());
    text = l.text();
    background = l.background();
  }
  if (next && cost < budget) cost += colours_size({text, background}, next->colour_numbers(), caps_);
  rewrite = cost < budget;
  return rewrite ? cost : budget;
}

// Brings the terminal's cursor to column x of row y the cheaper way
// (approach); `next` is what will be drawn there.
void renderer::diff::reach(const cell* row, int x, int y, const look* next) {
  if (cursor_known_ && cursor_ == position{x, y}) return;
  bool rewrite = false;
  approach(row, x, y, next, rewrite);
  if (rewrite) {
    rewrite_to(row, x, y);
    return;
  }
  sequence move;
  add_move(cursor(), {x, y}, move);
  body_ += move.view();
  cursor_ = {x, y};
  cursor_known_ = true;
}

// Moves the cursor right to column x of row y by writing the model's cells
// on the way, which need drawing no more.
void renderer::diff::rewrite_to(const cell* row, int x, int y) {
  row_mask& need = need_[y - 1];
  for (int c = cursor_.x; c < x; ++c) {
    const look l = look_of(row[c - 1]);
    set_colours(l);
    body_ += glyphs_[l.glyph()];
    need[c - 1] = false;
  }
  cursor_.x = x;
}

void renderer::diff::set_colours(const look& to) {
  if (to.text() == text_ && to.background() == background_) return;
  sequence s;
  add_colours({text_, background_}, to.colour_numbers(), caps_, s);
  body_ += s.view();
  text_ = to.text();
  background_ = to.background();
}

renderer::renderer(terminal_caps caps) : diff_(std::make_unique<diff>(caps)) {}

renderer::~renderer() = default;
renderer::renderer(renderer&&) noexcept = default;
renderer& renderer::operator=(renderer&&) noexcept = default;

void renderer::set_terminal_size(int terminal_columns, int terminal_rows) {
  diff_->set_terminal_size(terminal_columns, terminal_rows);
}

void renderer::render(const screen& model, int visible_rows, std::string& out) {
  diff_->render(model, visible_rows, out);
}

void renderer::invalidate() { diff_->invalidate(); }

bool renderer::in_default_colours() const { return diff_->in_default_colours(); }

}  // namespace console
