// The renderer: its output is played on two terminals and what each shows is
// compared with the model, cell by cell, in Unicode and rgb. One is the
// reference terminal (console/testing/), which knows exactly the sequences a
// renderer may send and faults whatever relies on behaviour that terminals do
// not share; the other is libvterm, a real terminal emulator. Both start as
// the terminal host leaves a terminal (autowrap off), may be larger than the
// screen, and hold the shell's text until the renderer draws.

#include "console/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/screen.h"
#include "console/testing/emulator.h"
#include "console/testing/reference_terminal.h"
#include "console/testing/screen_text.h"

namespace console {
namespace {

using testing::own_colour;
using testing::reference_terminal;
using testing::shown_cell;
using testing::window;

// The text-mode palette as a VGA card shows it, 0xRRGGBB.
constexpr std::uint32_t vga[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

constexpr std::string_view sync_begin = "\x1b[?2026h";
constexpr std::string_view sync_end = "\x1b[?2026l";

// A blank in the terminal's own colours.
constexpr shown_cell default_blank_cell{};

// libvterm with the VGA's colours as its sixteen, in the state the terminal
// host leaves a terminal: autowrap off, the shell's text everywhere.
class emulator {
 public:
  explicit emulator(window size) : vt_(size.columns, size.rows) {
    vt_.use_text_mode_palette();
    std::string set_up = "\x1b[?7l";
    for (int y = 1; y <= size.rows; ++y)
      set_up += "\x1b[" + std::to_string(y) + "H" + std::string(static_cast<std::size_t>(size.columns), '$');
    set_up += "\x1b[H";
    feed(set_up);
  }

  void feed(std::string_view bytes) { vt_.feed(bytes); }

  // The cell as shown; a character of U+FFFD for one with an attribute
  // besides its colours (bold, underline, blink, reverse, ...), which the
  // renderer never sets, or for the right half of a wide character, which
  // no character of code page 437 is.
  shown_cell at(int x, int y) const {
    const testing::cell_look c = vt_.look(x, y);
    shown_cell shown;
    const bool odd = c.bold || c.underline || c.italic || c.blink || c.reverse || c.strike || c.continuation;
    shown.ch = odd ? U'\uFFFD' : c.character;
    shown.text = c.default_foreground ? own_colour : packed(c.foreground);
    shown.background = c.default_background ? own_colour : packed(c.background);
    return shown;
  }

  position cursor() const { return {vt_.cursor_x(), vt_.cursor_y()}; }

 private:
  static std::uint32_t packed(testing::rgb c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  }

  testing::emulator vt_;
};

// How a model cell must look on the terminal.
shown_cell expected_look(cell c, bool utf8) {
  const std::uint32_t text = vga[text_colour(c.attr)];
  if (!utf8 && c.ch == 219) return {U' ', text, text};  // the full block, as a space on its colour
  const char32_t ch = utf8 ? cp437_to_unicode(c.ch) : static_cast<char32_t>(cp437_ascii(c.ch));
  return {ch, text, vga[background_colour(c.attr)]};
}

std::string describe(const shown_cell& c) {
  std::ostringstream s;
  s << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(c.ch) << " on ";
  auto colour = [&](std::uint32_t rgb) {
    if (rgb == own_colour)
      s << "default";
    else
      s << rgb;
  };
  colour(c.text);
  s << "/";
  colour(c.background);
  return s.str();
}

// A window of cells as the two pictures of a screen: the characters, and
// each cell's background and text colour as the colour number that shows so
// ('-' for the terminal's own colours, '?' for a colour of neither).
template <class Look>
testing::screen_pictures pictures_of(const Look& look_at, window size) {
  auto digit = [](std::uint32_t rgb) {
    if (rgb == own_colour) return '-';
    const auto* found = std::find(std::begin(vga), std::end(vga), rgb);
    return found == std::end(vga) ? '?' : "0123456789ABCDEF"[found - std::begin(vga)];
  };
  testing::screen_pictures p{"\n", "\n"};
  for (int y = 1; y <= size.rows; ++y) {
    const std::string label = testing::row_label(y);
    p.text += label;
    p.attributes += label;
    for (int x = 1; x <= size.columns; ++x) {
      const shown_cell c = look_at(x, y);
      p.text += testing::utf8_of(c.ch);
      p.attributes += digit(c.background);
      p.attributes += digit(c.text);
    }
    p.text += "|\n";
    p.attributes += "|\n";
  }
  return p;
}

bool cleared_in_defaults(const screen& model, int visible_rows) {
  for (int y = 1; y <= visible_rows; ++y)
    for (int x = 1; x <= columns; ++x)
      if (model.at(x, y) != cell{}) return false;
  return true;
}

// What is wrong with what `t` shows after a complete update, if anything:
// rows 1 to `visible_rows` must show the model (the text mode's cleared
// screen as the terminal's own cleared one), the cursor must stand at the
// model's cursor (the nearest visible cell when that is below), and every
// cell outside the screen must be blank in the terminal's own colours.
template <typename terminal>
std::string differences(const terminal& t, window size, const screen& model, int visible_rows, bool utf8) {
  std::ostringstream why;
  const bool cleared = cleared_in_defaults(model, visible_rows);
  int wrong = 0;
  for (int y = 1; y <= size.rows; ++y) {
    for (int x = 1; x <= size.columns; ++x) {
      const bool inside = x <= columns && y <= visible_rows;
      const shown_cell want = inside && !cleared ? expected_look(model.at(x, y), utf8) : default_blank_cell;
      const shown_cell got = t.at(x, y);
      if (got != want && ++wrong <= 6)
        why << "cell " << x << "," << y << (inside ? "" : " (outside the screen)") << " shows "
            << describe(got) << ", wants " << describe(want) << "\n";
    }
  }
  if (wrong > 6) why << "... " << wrong << " cells wrong\n";
  if (wrong > 0) {
    // The pictures only for a failure: they take far longer than the comparison.
    auto wanted = [&](int x, int y) {
      const bool inside = x <= columns && y <= visible_rows;
      return inside && !cleared ? expected_look(model.at(x, y), utf8) : default_blank_cell;
    };
    why << testing::screen_pictures_difference(pictures_of(wanted, size),
                                               pictures_of([&](int x, int y) { return t.at(x, y); }, size));
  }
  const position cursor{model.cursor.x, std::min(model.cursor.y, visible_rows)};
  if (t.cursor() != cursor)
    why << "cursor at " << t.cursor().x << "," << t.cursor().y << ", wants " << cursor.x << "," << cursor.y
        << "\n";
  return why.str();
}

// One terminal the renderer may draw on: its capabilities, the rows of the
// screen it shows, and its size.
struct setup {
  std::string name;
  terminal_caps caps;
  int visible_rows = rows;
  window size;
};

// A failing case names its terminal.
void PrintTo(const setup& s, std::ostream* out) { *out << s.name; }

// Every combination of the capabilities, and the Linux console, on a
// terminal of the screen's size and on larger ones: taller, wider, and at 24
// rows.
std::vector<setup> all_setups() {
  struct place {
    const char* name;
    int visible_rows;
    window size;
  };
  const place places[] = {
      {"25 rows on 80x25", 25, {80, 25}},   {"25 rows on 80x30", 25, {80, 30}},
      {"25 rows on 100x25", 25, {100, 25}}, {"24 rows on 80x24", 24, {80, 24}},
      {"24 rows on 100x24", 24, {100, 24}},
  };
  std::vector<setup> all;
  for (const place& p : places) {
    for (int mode = 0; mode < 16; ++mode) {
      terminal_caps caps;
      caps.truecolor = mode & 1;
      caps.utf8 = mode & 2;
      caps.erase_fills_background = mode & 4;
      caps.repeat = mode & 8;
      const std::string name = std::string(caps.truecolor ? "truecolor" : "16 colours") +
                               (caps.utf8 ? ", UTF-8" : ", ASCII") +
                               (caps.erase_fills_background ? ", erasing" : ", no erasing") +
                               (caps.repeat ? ", REP" : ", no REP") + ", " + p.name;
      all.push_back({name, caps, p.visible_rows, p.size});
    }
    // The Linux console, whose bright text colours are its normal ones in bold.
    terminal_caps linux_console;
    linux_console.linux_console = true;
    all.push_back({std::string("Linux console, UTF-8, erasing, no REP, ") + p.name, linux_console,
                   p.visible_rows, p.size});
  }
  return all;
}

// The setup on a terminal of the screen's size with the capabilities given.
setup exact(terminal_caps caps, int visible_rows = rows) {
  return {"80x" + std::to_string(visible_rows), caps, visible_rows, {columns, visible_rows}};
}

// A renderer and the two terminals it draws on.
struct rig {
  explicit rig(const setup& s)
      : caps(s.caps),
        visible_rows(s.visible_rows),
        size(s.size),
        r(s.caps),
        term(s.size, s.visible_rows, s.caps.utf8, s.caps.erase_fills_background),
        vt(s.size) {
    r.set_terminal_size(size.columns, size.rows);
    if (s.caps.linux_console) term.read_as_linux_console();
  }

  const std::string& render(const screen& model) {
    out.clear();
    r.render(model, visible_rows, out);
    term.feed(out);
    vt.feed(out);
    return out;
  }
  ::testing::AssertionResult shows(const screen& model) const {
    std::ostringstream why;
    for (const std::string& f : term.faults()) why << "fault: " << f << "\n";
    if (term.mid_sequence()) why << "the update ends inside a sequence\n";
    if (term.synchronized()) why << "synchronized output left on\n";
    if (term.wrap_pending()) why << "the cursor is left after the last column\n";
    if (const std::string d = differences(term, size, model, visible_rows, caps.utf8); !d.empty())
      why << "on the reference terminal:\n" << d;
    if (const std::string d = differences(vt, size, model, visible_rows, caps.utf8); !d.empty())
      why << "on libvterm:\n" << d;
    if (why.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why.str() << "model:" << testing::picture(model);
  }
  // Something else draws over the screen, as a message would.
  void scribble(std::string_view bytes) {
    term.feed(bytes);
    vt.feed(bytes);
  }
  void invalidate() {
    r.invalidate();
    term.forget_cursor();
  }

  terminal_caps caps;
  int visible_rows;
  window size;
  renderer r;
  reference_terminal term;
  emulator vt;
  std::string out;
};

void fill(screen& s, cell c) {
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= columns; ++x) s.at(x, y) = c;
}

// Every byte in many colours, a stretch of blanks, and blocks.
screen busy_screen() {
  screen s;
  for (int y = 1; y <= rows; ++y) {
    for (int x = 1; x <= columns; ++x) {
      const int i = (y - 1) * columns + (x - 1);
      s.at(x, y) = {static_cast<std::uint8_t>(i % 256), make_attribute((i / 7) % 16, (i / 13) % 8)};
    }
  }
  for (int x = 10; x <= 70; ++x) s.at(x, 12) = {' ', make_attribute(15, 1)};
  for (int x = 1; x <= columns; ++x) s.at(x, 25) = {219, make_attribute(x % 16, 1)};
  s.cursor = {33, 25};
  return s;
}

void put_text(screen& s, int x, int y, std::string_view text, std::uint8_t attribute) {
  for (char c : text) s.at(x++, y) = {static_cast<std::uint8_t>(c), attribute};
}

// A screen like the programs' first: blue, a title, an upright resistor of
// full blocks, a prompt with the cursor after it.
screen resistor_screen() {
  screen s;
  fill(s, {' ', make_attribute(7, 1)});
  put_text(s, 32, 1, "* *  OHMS CONVERSION * *", make_attribute(14, 1));
  for (int y = 2; y <= 17; ++y) s.at(21, y) = {219, make_attribute(7, 1)};
  for (int y = 5; y <= 15; ++y)
    for (int x = 15; x <= 26; ++x) s.at(x, y) = {219, make_attribute(7, 1)};
  put_text(s, 28, 20, "Enter resistor value in ohms:", make_attribute(15, 1));
  s.cursor = {58, 20};
  return s;
}

TEST(Renderer, FullRedrawShowsTheModel) {
  for (const screen& model : {busy_screen(), resistor_screen()}) {
    for (const setup& s : all_setups()) {
      SCOPED_TRACE(s.name);
      rig t(s);
      t.render(model);
      EXPECT_TRUE(t.shows(model));

      // Something else draws over the terminal; after invalidate() all of it is redrawn.
      t.scribble("\x1b[0m\x1b[3;3H\x1b[31;44mgarbage\x1b[7;1H\x1b[0m");
      t.invalidate();
      t.render(model);
      EXPECT_TRUE(t.shows(model));
    }
  }
}

TEST(Renderer, NothingChangedSendsNothing) {
  for (const setup& s : all_setups()) {
    SCOPED_TRACE(s.name);
    rig t(s);
    screen model = busy_screen();
    t.render(model);
    EXPECT_EQ(t.render(model), "");
    model.at(5, 5) = {'z', make_attribute(14, 4)};
    EXPECT_NE(t.render(model), "");
    EXPECT_EQ(t.render(model), "");
  }
}

// A screen cleared to white on blue, the cursor at (58, 20) as the value
// prompt leaves it, and drawn: the terminal's cursor and colours are set.
screen prompt_screen(rig& t) {
  screen model;
  fill(model, {' ', make_attribute(15, 1)});
  model.cursor = {58, 20};
  t.render(model);
  return model;
}

TEST(Renderer, ATypedKeyAtTheCursorCostsOnlyItsCharacter) {
  struct row {
    const char* what;
    std::uint8_t byte;
  } rows[] = {{"digit", '7'},         {"point", '.'}, {"Tab's circle", 9},
              {"Escape's arrow", 27}, {"house", 127}, {"half block", 220}};
  for (const setup& s : all_setups()) {
    for (const row& r : rows) {
      SCOPED_TRACE(s.name + ", " + r.what);
      rig t(s);
      screen model = prompt_screen(t);
      model.at(58, 20) = {r.byte, make_attribute(15, 1)};
      model.cursor = {59, 20};
      const std::string want =
          s.caps.utf8 ? std::string(cp437_utf8(r.byte)) : std::string(1, cp437_ascii(r.byte));
      EXPECT_EQ(t.render(model), want);
      EXPECT_TRUE(t.shows(model));
    }
  }
}

TEST(Renderer, CursorOnlyMovesAreShort) {
  struct row {
    const char* what;
    position to;
    std::size_t at_most;
  } rows[] = {
      {"Backspace", {57, 20}, 3}, {"Enter", {1, 20}, 1},
      {"one right", {59, 20}, 3}, {"next row, first column", {1, 21}, 2},
      {"far away", {3, 4}, 6},
  };
  for (const setup& s : all_setups()) {
    for (const row& r : rows) {
      SCOPED_TRACE(s.name + ", " + r.what);
      rig t(s);
      screen model = prompt_screen(t);
      model.cursor = r.to;
      EXPECT_LE(t.render(model).size(), r.at_most) << "sent " << ::testing::PrintToString(t.out);
      EXPECT_TRUE(t.shows(model));
    }
  }
}

TEST(Renderer, ShortGapsAreRewrittenRatherThanSkipped) {
  rig t(exact({}));
  screen model = prompt_screen(t);
  model.at(58, 20) = {'4', make_attribute(15, 1)};
  model.at(60, 20) = {'7', make_attribute(15, 1)};
  model.cursor = {61, 20};
  EXPECT_EQ(t.render(model), "4 7");
  EXPECT_TRUE(t.shows(model));

  // Far apart, moving is shorter than rewriting what lies between.
  model.at(5, 20) = {'a', make_attribute(15, 1)};
  model.at(75, 20) = {'b', make_attribute(15, 1)};
  model.cursor = {76, 20};
  EXPECT_LT(t.render(model).size(), 20u);
  EXPECT_TRUE(t.shows(model));
}

// The first colours set (settings such as "33", "104", "38;2;170;85;0",
// sorted), leaving out the reset that may come with them.
std::vector<std::string> first_colours(const std::string& out) {
  std::vector<std::string> settings;
  for (std::size_t start = out.find("\x1b["); start != std::string::npos && settings.empty();
       start = out.find("\x1b[", start + 1)) {
    std::size_t end = start + 2;
    while (end < out.size() && ((out[end] >= '0' && out[end] <= '9') || out[end] == ';')) ++end;
    if (end == out.size() || out[end] != 'm') continue;
    std::vector<std::string> numbers;
    std::istringstream params(out.substr(start + 2, end - start - 2));
    for (std::string p; std::getline(params, p, ';');) numbers.push_back(p);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      std::string setting = numbers[i];
      if (setting == "0" || setting.empty()) continue;
      if (setting == "38" || setting == "48")
        for (std::size_t k = 1; k <= 4 && i + 1 < numbers.size(); ++k) setting += ";" + numbers[++i];
      settings.push_back(setting);
    }
  }
  std::sort(settings.begin(), settings.end());
  return settings;
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(Renderer, SixteenColourNumbers) {
  struct row {
    const char* what;
    int text;
    int background;
    std::uint8_t ch;
    std::vector<std::string> settings;
  } rows[] = {
      {"black", 0, 0, 'A', {"30", "40"}},
      {"blue", 1, 0, 'A', {"34", "40"}},
      {"green", 2, 0, 'A', {"32", "40"}},
      {"cyan", 3, 0, 'A', {"36", "40"}},
      {"red", 4, 0, 'A', {"31", "40"}},
      {"magenta", 5, 0, 'A', {"35", "40"}},
      {"brown", 6, 0, 'A', {"33", "40"}},
      {"light gray", 7, 0, 'A', {"37", "40"}},
      {"dark gray", 8, 0, 'A', {"40", "90"}},
      {"light blue", 9, 0, 'A', {"40", "94"}},
      {"light green", 10, 0, 'A', {"40", "92"}},
      {"light cyan", 11, 0, 'A', {"40", "96"}},
      {"light red", 12, 0, 'A', {"40", "91"}},
      {"light magenta", 13, 0, 'A', {"40", "95"}},
      {"yellow", 14, 0, 'A', {"40", "93"}},
      {"white", 15, 0, 'A', {"40", "97"}},
      {"on blue", 7, 1, 'A', {"37", "44"}},
      {"on green", 7, 2, 'A', {"37", "42"}},
      {"on cyan", 7, 3, 'A', {"37", "46"}},
      {"on red", 7, 4, 'A', {"37", "41"}},
      {"on magenta", 7, 5, 'A', {"37", "45"}},
      {"on brown", 7, 6, 'A', {"37", "43"}},
      {"on light gray", 0, 7, 'A', {"30", "47"}},
      {"on black", 14, 0, 'A', {"40", "93"}},
      // Without UTF-8 a full block is a space on its text colour, bright ones too.
      {"brown block", 6, 1, 219, {"33", "43"}},
      {"dark gray block", 8, 1, 219, {"90", "100"}},
      {"light blue block", 9, 1, 219, {"94", "104"}},
      {"yellow block", 14, 1, 219, {"93", "103"}},
      {"white block", 15, 1, 219, {"97", "107"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    terminal_caps caps;
    caps.truecolor = false;
    caps.utf8 = false;
    rig t(exact(caps));
    screen model;
    fill(model, {r.ch, make_attribute(r.text, r.background)});
    EXPECT_EQ(first_colours(t.render(model)), sorted(r.settings))
        << ::testing::PrintToString(t.out.substr(0, 40));
    EXPECT_TRUE(t.shows(model));
  }
}

TEST(Renderer, TruecolorSendsTheExactPalette) {
  struct row {
    const char* what;
    int text;
    int background;
    std::vector<std::string> settings;
  } rows[] = {
      {"brown on light gray", 6, 7, {"38;2;170;85;0", "48;2;170;170;170"}},
      {"light gray on brown", 7, 6, {"38;2;170;170;170", "48;2;170;85;0"}},
      {"white on blue", 15, 1, {"38;2;255;255;255", "48;2;0;0;170"}},
      {"dark gray on black", 8, 0, {"38;2;85;85;85", "48;2;0;0;0"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    terminal_caps caps;
    caps.truecolor = true;
    rig t(exact(caps));
    screen model;
    fill(model, {'A', make_attribute(r.text, r.background)});
    EXPECT_EQ(first_colours(t.render(model)), sorted(r.settings));
    EXPECT_TRUE(t.shows(model));
  }
}

TEST(Renderer, TheLastCellOfTheScreenIsWrittenWithoutScrolling) {
  for (const setup& s : all_setups()) {
    SCOPED_TRACE(s.name);
    rig t(s);
    screen model = prompt_screen(t);
    const int bottom = s.visible_rows;
    struct step {
      position cell;
      position cursor;
    } steps[] = {
        {{80, bottom}, {80, bottom}},  // the cursor stays on the cell just written
        {{80, bottom}, {1, 1}},
        {{79, bottom}, {80, bottom}},  // a run that ends in the last cell
        {{80, bottom - 1}, {1, bottom}},
    };
    std::uint8_t ch = 'a';
    for (const step& st : steps) {
      model.at(st.cell.x, st.cell.y) = {ch++, make_attribute(14, 1)};
      if (st.cell.x == 79) model.at(80, st.cell.y) = {ch++, make_attribute(14, 1)};
      model.cursor = st.cursor;
      t.render(model);
      ASSERT_TRUE(t.shows(model));
    }
    // A row of one character to the last column, which a repeat may send.
    for (int x = 40; x <= columns; ++x) model.at(x, 3) = {'=', make_attribute(14, 1)};
    model.cursor = {80, 3};
    t.render(model);
    ASSERT_TRUE(t.shows(model));
  }
}

TEST(Renderer, RowsBelowTheVisibleOnesAreNeverDrawn) {
  for (const window size : {window{80, 24}, window{100, 24}}) {
    SCOPED_TRACE(std::to_string(size.columns) + " columns");
    rig t({"24 rows", {}, 24, size});
    screen model = prompt_screen(t);
    for (int x = 1; x <= columns; ++x) model.at(x, 25) = {'X', make_attribute(14, 4)};
    model.cursor = {12, 25};
    const std::string& out = t.render(model);
    EXPECT_EQ(out.find('X'), std::string::npos);
    EXPECT_TRUE(t.shows(model));  // the cursor on row 24, column 12
    EXPECT_EQ(t.term.cursor(), (position{12, 24}));
  }
}

// How a terminal is erased for a screen of one colour: when the renderer
// knows nothing of what it shows (the first screen, a redraw), and when every
// cell changes.
TEST(Renderer, AScreenOfOneColourIsErasedOnlyInsideItself) {
  struct row {
    const char* what;
    window size;
    bool erase;
    int first_display_erases;  // for the first screen (ED)
    int first_erases;          // ... and its erases within a row (ECH)
    int change_display_erases;
    int change_erases;
    std::size_t change_at_most;  // bytes
  } rows[] = {
      // One erase of the whole display in blue, the first time and every time.
      {"the screen's size", {80, 25}, true, 1, 0, 1, 0, 32},
      // The display erased in the terminal's colours, then blue above the screen's last cell.
      {"taller", {80, 30}, true, 2, 0, 0, 25, 400},
      // The display erased in the terminal's colours, then blue row by row.
      {"wider", {100, 25}, true, 1, 25, 0, 25, 400},
      // GNU screen erases in its own colours: every blank is a space.
      {"erasing without background", {80, 25}, false, 1, 0, 0, 0, 3000},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    terminal_caps caps;
    caps.erase_fills_background = r.erase;
    rig t({r.what, caps, 25, r.size});
    screen model;
    fill(model, {' ', make_attribute(15, 1)});
    model.cursor = {1, 1};
    t.render(model);
    EXPECT_TRUE(t.shows(model));
    EXPECT_EQ(t.term.display_erases(), r.first_display_erases);
    EXPECT_EQ(t.term.erases(), r.first_erases);

    fill(model, {' ', make_attribute(14, 4)});
    const std::size_t size = t.render(model).size();
    EXPECT_TRUE(t.shows(model));
    EXPECT_EQ(t.term.display_erases() - r.first_display_erases, r.change_display_erases);
    EXPECT_EQ(t.term.erases() - r.first_erases, r.change_erases);
    EXPECT_LE(size, r.change_at_most) << ::testing::PrintToString(t.out);
    if (!r.erase) {
      EXPECT_GE(size, 80u * 25u);
    }
  }
}

TEST(Renderer, TheFirstScreenIsErasedInItsCommonestBlankAndOnlyTheRestDrawn) {
  terminal_caps caps;
  caps.repeat = true;
  rig t(exact(caps));
  const screen model = resistor_screen();
  const std::string& out = t.render(model);
  EXPECT_TRUE(t.shows(model));
  EXPECT_EQ(t.term.display_erases(), 1);
  EXPECT_EQ(t.term.erases(), 0);    // no blank drawn over the blue the erase left
  EXPECT_EQ(t.term.repeats(), 11);  // a row of the resistor's body is one block and a count
  EXPECT_NE(out.find("\x1b[0;37;44m\x1b[2J"), std::string::npos) << ::testing::PrintToString(out);
  EXPECT_LE(out.size(), 300u) << ::testing::PrintToString(out);
}

TEST(Renderer, TheProgramsClosingClearIsOneEraseInTheTerminalsColours) {
  for (const setup& s : all_setups()) {
    SCOPED_TRACE(s.name);
    rig t(s);
    screen model = resistor_screen();
    t.render(model);
    const int display_erases = t.term.display_erases();
    model = screen{};  // light gray on black, the cursor at the top-left
    EXPECT_EQ(t.render(model), "\x1b[m\x1b[H\x1b[J");
    EXPECT_EQ(t.term.display_erases(), display_erases + 1);
    EXPECT_TRUE(t.shows(model));
    EXPECT_EQ(t.render(model), "");

    // Drawn on after it, the text mode's light gray on black is its own again.
    put_text(model, 1, 1, "C:\\>", make_attribute(7, 0));
    model.cursor = {5, 1};
    t.render(model);
    EXPECT_TRUE(t.shows(model));
  }
}

TEST(Renderer, ALargeChangeIsErasedAtOnceOnlyWhereTheTerminalIsTheScreensSize) {
  for (const setup& s : all_setups()) {
    SCOPED_TRACE(s.name);
    rig t(s);
    screen model = resistor_screen();
    t.render(model);
    const int display_erases = t.term.display_erases();
    screen next;
    fill(next, {' ', make_attribute(0, 3)});
    put_text(next, 10, 10, "a screen of another colour", make_attribute(15, 3));
    next.cursor = {36, 10};
    t.render(next);
    EXPECT_TRUE(t.shows(next));
    const bool exact_size = s.size.columns == columns && s.size.rows == s.visible_rows;
    EXPECT_EQ(t.term.display_erases() - display_erases, exact_size && s.caps.erase_fills_background ? 1 : 0);

    // Small changes are drawn, not erased at once.
    next.at(10, 10) = {'A', make_attribute(15, 3)};
    t.render(next);
    EXPECT_TRUE(t.shows(next));
    EXPECT_EQ(t.term.display_erases() - display_erases, exact_size && s.caps.erase_fills_background ? 1 : 0);
  }
}

TEST(Renderer, RunsOfOneCharacterAreRepeatedWhereTheTerminalCan) {
  struct row {
    const char* what;
    cell c;
    int length;
    bool utf8;
    bool erase;
    std::string_view wanted;  // in the output, when the terminal repeats
  } rows[] = {
      {"twelve full blocks", {219, make_attribute(7, 1)}, 12, true, true, "█\x1b[11b"},
      {"two full blocks", {219, make_attribute(7, 1)}, 2, true, true, "██"},
      {"thirty letters", {'x', make_attribute(14, 1)}, 30, true, true, "x\x1b[29b"},
      {"five letters", {'x', make_attribute(14, 1)}, 5, true, true, "xxxxx"},
      {"six letters", {'x', make_attribute(14, 1)}, 6, true, true, "x\x1b[5b"},
      {"a line to the last column", {196, make_attribute(14, 1)}, 71, true, true, "─\x1b[70b"},
      {"blanks that are not erased", {' ', make_attribute(7, 4)}, 40, true, false, " \x1b[39b"},
      {"full blocks as ASCII, erased", {219, make_attribute(14, 1)}, 12, false, true, "\x1b[12X"},
  };
  for (const row& r : rows) {
    for (bool repeat : {true, false}) {
      SCOPED_TRACE(std::string(r.what) + (repeat ? ", REP" : ", no REP"));
      terminal_caps caps;
      caps.utf8 = r.utf8;
      caps.erase_fills_background = r.erase;
      caps.repeat = repeat;
      rig t(exact(caps));
      screen model = prompt_screen(t);
      for (int x = 10; x < 10 + r.length; ++x) model.at(x, 5) = r.c;
      const std::string& out = t.render(model);
      EXPECT_TRUE(t.shows(model));
      if (repeat || r.wanted.find('b') == std::string_view::npos) {
        EXPECT_NE(out.find(r.wanted), std::string::npos) << ::testing::PrintToString(out);
      }
      if (!repeat) {
        EXPECT_EQ(t.term.repeats(), 0);
      }
    }
  }
}

// A pseudo-terminal passes 4095 bytes written at once to the terminal in one
// piece; only a longer update, which may come in pieces, is synchronized.
TEST(Renderer, OnlyUpdatesTooLongToArriveWholeAreSynchronized) {
  rig t(exact({}));
  const std::string first = t.render(resistor_screen());
  EXPECT_FALSE(first.starts_with(sync_begin)) << "a whole first screen, " << first.size() << " bytes";
  screen model = prompt_screen(t);
  model.at(10, 3) = {'k', make_attribute(14, 1)};
  EXPECT_FALSE(t.render(model).starts_with(sync_begin));

  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= columns; ++x) model.at(x, y) = {'#', make_attribute((x + y) % 16, x % 8)};
  const std::string large = t.render(model);
  EXPECT_GT(large.size(), 4095u);
  EXPECT_TRUE(large.starts_with(sync_begin));
  EXPECT_TRUE(large.ends_with(sync_end));
  EXPECT_TRUE(t.shows(model));
}

// The console's kinds of change, at random: texts, single echoes, clears,
// scrolls, cursor moves, a new screen, the programs' closing clear, and
// nothing at all.
void random_edit(screen& s, std::mt19937& random) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto attribute = [&] {
    std::uint8_t a = make_attribute(pick(0, 15), pick(0, 7));
    if (pick(0, 30) == 0) a |= 0x80;  // blink, which the screen never shows
    return a;
  };
  auto byte = [&] {
    const int kind = pick(0, 5);
    if (kind == 0) return static_cast<std::uint8_t>(pick(0, 255));
    if (kind == 1) return static_cast<std::uint8_t>(pick(0, 1) ? 219 : 220);
    if (kind == 2) return static_cast<std::uint8_t>(' ');
    return static_cast<std::uint8_t>(pick(32, 126));
  };
  auto text = [&](int x, int y) {
    const std::uint8_t a = attribute();
    const std::uint8_t repeated = byte();
    const bool run = pick(0, 3) == 0;  // one character many times, as a bar or a block
    for (int n = pick(1, 30); n > 0 && y <= rows; --n) {
      s.at(x, y) = {run ? repeated : byte(), a};
      if (++x > columns) x = 1, ++y;
    }
    s.cursor = {x, std::min(y, rows)};
  };
  switch (pick(0, 11)) {
    case 0:
    case 1:
    case 2:  // a text, running on to the next row
      text(pick(1, columns), pick(1, rows));
      break;
    case 3: {  // an echo at the cursor
      s.at(s.cursor.x, s.cursor.y) = {byte(), attribute()};
      if (s.cursor.x < columns) ++s.cursor.x;
      break;
    }
    case 4: {  // a clear of some rows
      const cell blank{' ', attribute()};
      const int top = pick(1, rows);
      for (int y = top; y <= std::min(rows, top + pick(0, 25)); ++y)
        for (int x = 1; x <= columns; ++x) s.at(x, y) = blank;
      s.cursor = {1, top};
      break;
    }
    case 5: {  // the window moves up by one row
      for (int y = 1; y < rows; ++y)
        for (int x = 1; x <= columns; ++x) s.at(x, y) = s.at(x, y + 1);
      const cell blank{' ', attribute()};
      for (int x = 1; x <= columns; ++x) s.at(x, rows) = blank;
      break;
    }
    case 6:  // the corners
      s.at(pick(0, 1) ? 1 : columns, pick(0, 1) ? 1 : rows - pick(0, 1)) = {byte(), attribute()};
      break;
    case 7: s.cursor = {pick(1, columns), pick(1, rows)}; break;
    case 8: s.cursor.x = std::clamp(s.cursor.x + pick(-2, 2), 1, columns); break;
    case 9:  // a new screen: cleared in one colour, a few texts
      fill(s, {' ', attribute()});
      for (int n = pick(1, 4); n > 0; --n) text(pick(1, columns), pick(1, rows));
      break;
    case 10:  // now and then the programs' closing clear
      if (pick(0, 5) == 0) s = screen{};
      break;
    default: break;
  }
}

class RendererOn : public ::testing::TestWithParam<setup> {};

TEST_P(RendererOn, RandomEditsKeepTheTerminalInStep) {
  const setup& s = GetParam();
  rig t(s);
  std::mt19937 random(20240611);
  screen model = busy_screen();
  t.render(model);
  ASSERT_TRUE(t.shows(model));
  for (int step = 1; step <= 500; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    for (int edits = std::uniform_int_distribution<int>(1, 3)(random); edits > 0; --edits)
      random_edit(model, random);
    if (step % 97 == 0) t.invalidate();
    t.render(model);
    ASSERT_TRUE(t.shows(model));
    ASSERT_EQ(t.render(model), "") << "a second render with nothing changed";
  }
  if (!s.caps.erase_fills_background) {
    EXPECT_EQ(t.term.erases(), 0);
  }
  if (!s.caps.repeat) {
    EXPECT_EQ(t.term.repeats(), 0);
  } else {
    EXPECT_GT(t.term.repeats(), 0);
  }
}

std::string test_name(const ::testing::TestParamInfo<setup>& info) {
  std::string name;
  for (char c : info.param.name) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryTerminal, RendererOn, ::testing::ValuesIn(all_setups()), test_name);

}  // namespace
}  // namespace console
