#pragma once
// Turns the screen model into terminal output: ECMA-48/xterm sequences that
// bring the terminal from what it shows to what the model holds, sending only
// the cells that changed. Pure: it appends bytes to a string and does no I/O.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/terminal_caps.h"

namespace console {

class renderer {
 public:
  explicit renderer(terminal_caps caps);

  // The terminal's size in cells, as its host reads it; 80 by 25 until told.
  // Only a terminal of exactly the visible screen's size is ever cleared whole
  // in a colour; on a larger one nothing outside the screen is painted. A
  // new size counts as a change of everything (as invalidate()).
  void set_terminal_size(int terminal_columns, int terminal_rows);

  // Appends the bytes that make the terminal show rows 1 to `visible_rows` of
  // `model` (24 or 25) and the cursor at model.cursor. After construction or
  // invalidate() the terminal's contents count as unknown and everything is drawn.
  // A screen cleared light gray on black, the text mode's default, is shown
  // as the terminal cleared in its own default colours, which follow the
  // user's theme.
  void render(const screen& model, int visible_rows, std::string& out);

  // Forget what the terminal shows (after a resize, a stop and continue, a
  // message drawn over the screen): the next render redraws it whole.
  void invalidate();

 private:
  // How a cell appears on the terminal: the character sent, by the first byte
  // sent as the same bytes, its text colour and its background (up to 15 for
  // a full block shown as a space on its text colour). Two cells that look
  // the same compare equal whatever their bytes in the model.
  class look {
   public:
    look() = default;
    look(std::uint8_t glyph, int text, int background)
        : code_(static_cast<std::uint32_t>(glyph << 8 | text << 4 | background)) {}
    // What no cell of a screen shows: the terminal's own colours, or anything.
    static look foreign() { return {}; }

    std::uint8_t glyph() const { return static_cast<std::uint8_t>(code_ >> 8); }
    int text() const { return static_cast<int>(code_ >> 4) & 15; }
    int background() const { return static_cast<int>(code_) & 15; }
    int colours() const { return static_cast<int>(code_) & 0xFF; }  // text * 16 + background
    bool blank() const { return (code_ >> 8) == ' '; }
    friend bool operator==(look, look) = default;

   private:
    friend class renderer;
    std::uint32_t code_ = 1U << 16;
  };
  class sequence;  // a few output bytes built on the stack, to weigh one way against another

  using row_looks = std::array<look, columns>;  // how the cells of a row appear
  using row_mask = std::array<bool, columns>;   // the cells of a row still to be drawn

  look look_of(cell c) const;
  void looks_of(const cell* row, row_looks& looks, int first, int last) const;
  std::optional<cell> most_common_blank(const screen& model, int shown_rows) const;
  bool clear_whole(const screen& model, int shown_rows, bool unknown, bool most, std::optional<cell>& blank);
  bool clearing_pays(const screen& model, int shown_rows, const cell& blank) const;
  struct terminal_state;  // the renderer's idea of the terminal's cursor and colours
  terminal_state state() const;
  void restore(const terminal_state& s);
  void draw_row(const cell* row, const row_looks& now, const row_looks& before, int y, int first_changed,
                int last_changed);
  void draw_cells(const cell* row, const row_looks& now, row_mask need, int y);
  void draw_over_erase(const cell* row, const row_looks& now, row_mask need, int y, const look& blank);
  int erasable(const row_looks& now, const row_mask& need, int x) const;
  int run_of(const row_looks& now, const row_mask& need, int x) const;
  void draw_run(const look& l, int n);
  void put(const look& l);
  void reach(const cell* row, int x, int y, const look* next);
  void add_colours(int from_text, int from_background, const look& to, sequence& s) const;
  int colours_size(int from_text, int from_background, const look& to) const;
  void set_colours(const look& to);
  void add_move(int x, int y, sequence& s) const;

  terminal_caps caps_;
  int terminal_columns_ = columns;
  int terminal_rows_ = rows;
  std::array<std::string_view, 256> glyphs_;          // the bytes sent for each character
  std::array<std::uint32_t, 256> glyph_code_;         // its look's character, the first one sent alike
  std::array<std::uint32_t, 256> colour_code_;        // an attribute's look's colours
  std::array<std::uint32_t, 256> solid_colour_code_;  // ... when the character is solid
  std::array<bool, 256> solid_;                       // shown as a space on its text colour
  std::array<int, 256> space_{};                      // 1 for a character shown as a space
  std::array<int, 16> text_size_{};                   // the SGR parameters that set each text colour
  std::array<int, 16> background_size_{};             // ... and each background
  screen shown_;                                      // what the terminal shows in rows 1 to shown_rows_
  std::array<row_looks, rows> shown_looks_;           // ... and how each of its cells looks
  row_looks now_;                                     // how the row being drawn looks now; reused
  std::array<bool, rows> changed_{};                  // the rows of a render that differ from shown_
  bool default_cleared_ = false;                      // cleared in its own colours, nothing drawn since
  int shown_rows_ = 0;                                // 0 while the terminal's contents are unknown
  position cursor_;                                   // the terminal's cursor, when cursor_known_
  bool cursor_known_ = false;
  int text_ = -1;  // the terminal's current colours, -1 when unknown
  int background_ = -1;
  std::string body_;      // one update before it is framed; reused
  std::string best_row_;  // the shorter way found to draw a row; reused
};

}  // namespace console
