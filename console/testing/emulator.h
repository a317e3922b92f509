#pragma once
// A real terminal emulator (libvterm) that plays the bytes a terminal
// receives, so that the end-to-end tests and the benchmark see characters,
// colours and the cursor as a terminal shows them. No GoogleTest: the
// benchmark is built without the tests.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/testing/screen_text.h"

namespace console::testing {

struct rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(rgb, rgb) = default;
};

// The text-mode palette, colour numbers 0 to 15.
rgb text_mode_rgb(int colour);

// One cell as the emulator holds it, read at once.
struct cell_look {
  char32_t character = U' ';  // U+0020 for a blank cell
  bool continuation = false;  // the right half of a wide character, a blank too
  // The colours as the cell shows them (reverse video taken into account),
  // and whether each is the emulator's default rather than one set by SGR.
  rgb foreground, background;
  bool default_foreground = false, default_background = false;
  bool bold = false, underline = false, italic = false, blink = false, reverse = false, strike = false;
};

// A colour as SGR set it: the emulator's default, an index into its palette
// (30-37, 40-47, 38;5 ...), or an exact colour (38;2, 48;2).
struct set_colour {
  enum class kind { default_colour, palette, exact };
  kind how = kind::default_colour;
  int index = -1;  // for a palette colour
  rgb value;       // for an exact colour
};

enum class cursor_shape { block, underline, bar };
void PrintTo(cursor_shape shape, std::ostream* out);  // for test failures

class emulator {
 public:
  // A terminal of `columns` x `rows` with libvterm's own palette and default
  // colours.
  emulator(int columns, int rows);
  ~emulator();
  emulator(const emulator&) = delete;
  emulator& operator=(const emulator&) = delete;

  // Plays `bytes` as the terminal receives them; a sequence cut between two
  // calls goes on where it stopped.
  void feed(std::string_view bytes);

  // Changes the size, as the window of a terminal does.
  void set_size(int columns, int rows);

  // Shows the 16 ANSI colours as the text mode's (each colour number at its
  // ANSI index), so that a screen in 16 colours reads back in colour numbers.
  void use_text_mode_palette();

  // Shows text in bold in colours 0-7 in their bright forms, 8-15, as the
  // Linux console and other eight-colour terminals show it.
  void show_bold_as_bright();

  // The screen, positions counted from 1.
  std::string text(int x, int y, int length) const;  // UTF-8; blank cells as spaces
  std::string row(int y) const;                      // the whole row, trailing blanks kept
  std::string screen_text() const;                   // every row, one line each, and the cursor
  char32_t character(int x, int y) const;            // U+0020 for a blank cell
  // Everything the cell shows, read once: what a check of every cell asks.
  cell_look look(int x, int y) const;
  // Colours as the cell shows them (reverse video taken into account).
  rgb foreground(int x, int y) const;
  rgb background(int x, int y) const;
  // Whether the colour shown is the emulator's default rather than one set by
  // SGR: the default background is black too, but it is not a black set.
  bool default_foreground(int x, int y) const;
  bool default_background(int x, int y) const;
  // The background the cell shows as SGR set it, before the palette turns it
  // into a colour.
  set_colour background_as_set(int x, int y) const;
  // Whether the cell is drawn without bold, underline, italics or blinking
  // (bold allowed where `bold_allowed`).
  bool plain(int x, int y, bool bold_allowed = false) const;
  // The emulator's colour for ANSI colour index 0 to 15.
  rgb palette(int index) const;
  int cursor_x() const;
  int cursor_y() const;
  bool cursor_visible() const;
  cursor_shape cursor_style() const;
  bool cursor_blinking() const;
  // How many lines have scrolled off the top of the screen so far.
  int scrolled_lines() const;
  // How many times the bell has rung so far.
  int bells() const;

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
};

// The top-left 80 by 25 cells as picture() draws a screen: the characters,
// then the cursor's position.
std::string picture(const emulator& shown);

// Their colours as attribute_picture() draws a screen: each text colour and
// background as the colour number whose text-mode colour it is ('-' for the
// emulator's default, '?' for a colour of neither).
std::string attribute_picture(const emulator& shown, blank_text blanks);

// One cell's colours as that picture draws them.
std::array<char, 2> attribute_pair(const emulator& shown, int x, int y, blank_text blanks);

// Whether `shown` shows `model` in its top-left 80 by 25 cells and the
// cursor: the same pictures of the characters and of the attributes.
bool shows(const screen& model, const emulator& shown, blank_text blanks);

// Where `shown` differs from `model` in its top-left 80 by 25 cells and the
// cursor: both pictures of each, side by side (picture_difference()); empty
// when they agree.
std::string screen_difference(const screen& model, const emulator& shown, blank_text blanks);

}  // namespace console::testing
