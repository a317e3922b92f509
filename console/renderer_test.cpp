// The renderer: its output is played on a small reference terminal that knows
// exactly the sequences a renderer may send, and the result is compared with
// the model, cell by cell, in Unicode and rgb.

#include "console/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/screen.h"
#include "console/testing/screen_text.h"

namespace console {
namespace {

// The terminal's own colours, which no cell of ours may keep.
constexpr std::uint32_t default_colour = 0xFF000000;

// The text-mode palette as a VGA card shows it, 0xRRGGBB.
constexpr std::uint32_t vga[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// A terminal whose sixteen ANSI colours are the VGA's: black, red, green,
// yellow (shown brown), blue, magenta, cyan, white, then the bright ones.
constexpr std::uint32_t ansi[16] = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

constexpr std::string_view sync_begin = "\x1b[?2026h";
constexpr std::string_view sync_end = "\x1b[?2026l";
constexpr std::string_view redraw_start = "\x1b[0m\x1b[H\x1b[2J";

// An 80-column terminal of `height` rows that understands exactly: printable
// characters (UTF-8 or ASCII), CR, LF, BS, CUP, CUU, CUD, CUF, CUB, ECH, ED 2,
// SGR 0, 30-37, 90-97, 40-47, 100-107, 38;2 and 48;2, and ?2026h/l. Anything
// else is a fault, and so is whatever relies on behaviour that terminals do
// not share: a character or a relative move after the last column was
// written (deferred wrap), a move off the screen, a line feed that would
// scroll. Redundant colour changes and cursor moves are faults as well.
class reference_terminal {
 public:
  struct shown_cell {
    char32_t ch = U' ';
    std::uint32_t text = default_colour;
    std::uint32_t background = default_colour;
    friend bool operator==(const shown_cell&, const shown_cell&) = default;
  };

  reference_terminal(int height, bool utf8)
      : height_(height), utf8_(utf8), cells_(static_cast<std::size_t>(80 * height)) {}

  void feed(std::string_view bytes) {
    for (char c : bytes) feed(static_cast<unsigned char>(c));
  }

  const shown_cell& at(int x, int y) const { return cells_[index(x, y)]; }
  position cursor() const { return {x_, y_}; }
  bool wrap_pending() const { return wrap_pending_; }
  bool synchronized() const { return synchronized_; }
  bool mid_sequence() const { return state_ != state::ground; }
  const std::vector<std::string>& faults() const { return faults_; }
  // The renderer forgets where the cursor is; its next CUP is no longer redundant.
  void forget_cursor() { cursor_unknown_ = true; }
  int erases() const { return erases_; }

 private:
  enum class state { ground, escape, csi, utf8 };

  shown_cell& cell_at(int x, int y) { return cells_[index(x, y)]; }
  static std::size_t index(int x, int y) {
    return static_cast<std::size_t>(y - 1) * 80 + static_cast<std::size_t>(x - 1);
  }

  void fault(const std::string& what) {
    if (faults_.size() < 8)
      faults_.push_back(what + " (cursor " + std::to_string(x_) + "," + std::to_string(y_) + ")");
  }

  void feed(unsigned char b) {
    switch (state_) {
      case state::ground:
        if (b == 0x1b) {
          state_ = state::escape;
        } else if (b < 0x20 || b == 0x7f) {
          control(b);
        } else if (b < 0x80) {
          print(b);
        } else if (!utf8_) {
          fault("a byte above ASCII without UTF-8");
        } else if (b >= 0xC2 && b <= 0xDF) {
          code_ = b & 0x1F, left_ = 1, least_ = 0x80, state_ = state::utf8;
        } else if (b >= 0xE0 && b <= 0xEF) {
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

  void control(unsigned char b) {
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
        if (y_ == height_)
          fault("a line feed that scrolls");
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

  void print(char32_t c) {
    if (wrap_pending_) {
      fault("a character after the last column");
      return;
    }
    shown_cell& target = cell_at(x_, y_);
    target = {c, text_, background_};
    if (x_ == 80)
      wrap_pending_ = true;
    else
      ++x_;
  }

  // The parameters of the sequence just read; -1 for an empty one.
  std::vector<int> numbers(std::string_view p) {
    std::vector<int> n;
    std::string digits;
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

  void csi(char final) {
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
    const auto count = [&](std::size_t i) { return i < n.size() && n[i] > 0 ? n[i] : 1; };
    switch (final) {
      case 'H': {
        const int y = count(0);
        const int x = count(1);
        if (n.size() > 2 || x > 80 || y > height_) {
          fault("CUP off the screen: " + params_);
          return;
        }
        if (!wrap_pending_ && !cursor_unknown_ && x == x_ && y == y_)
          fault("a CUP to where the cursor stands");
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
        if (x_ + k - 1 > 80) fault("ECH past the last column");
        for (int x = x_; x < x_ + k && x <= 80; ++x) cell_at(x, y_) = {U' ', text_, background_};
        ++erases_;
        return;
      }
      case 'J':
        if (params_ != "2") {
          fault("ED " + params_);
          return;
        }
        std::fill(cells_.begin(), cells_.end(), shown_cell{U' ', text_, background_});
        return;
      case 'm': sgr(n); return;
      default: fault(std::string("CSI ") + params_ + final);
    }
  }

  void relative(int dx, int dy) {
    if (wrap_pending_) {
      fault("a relative move after the last column");
      return;
    }
    const int x = x_ + dx;
    const int y = y_ + dy;
    if (x < 1 || x > 80 || y < 1 || y > height_) {
      fault("a relative move off the screen");
      return;
    }
    x_ = x, y_ = y;
  }

  void sgr(const std::vector<int>& n) {
    auto set = [&](std::uint32_t& colour, std::uint32_t to) {
      if (colour == to) fault("a colour set to what it was");
      colour = to;
    };
    for (std::size_t i = 0; i < n.size(); ++i) {
      const int p = n[i];
      if (p <= 0) {
        text_ = background_ = default_colour;
      } else if (p >= 30 && p <= 37) {
        set(text_, ansi[p - 30]);
      } else if (p >= 90 && p <= 97) {
        set(text_, ansi[p - 90 + 8]);
      } else if (p >= 40 && p <= 47) {
        set(background_, ansi[p - 40]);
      } else if (p >= 100 && p <= 107) {
        set(background_, ansi[p - 100 + 8]);
      } else if ((p == 38 || p == 48) && i + 4 < n.size() && n[i + 1] == 2) {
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

  int height_;
  bool utf8_;
  std::vector<shown_cell> cells_;
  int x_ = 1;
  int y_ = 1;
  bool wrap_pending_ = false;
  bool cursor_unknown_ = true;  // to the renderer, which must then place it absolutely
  std::uint32_t text_ = default_colour;
  std::uint32_t background_ = default_colour;
  bool synchronized_ = false;
  int erases_ = 0;
  std::vector<std::string> faults_;

  state state_ = state::ground;
  std::string params_;
  char32_t code_ = 0;
  char32_t least_ = 0;
  int left_ = 0;
};

// How a model cell must look on the terminal.
reference_terminal::shown_cell expected_look(cell c, bool utf8) {
  const std::uint32_t text = vga[text_colour(c.attr)];
  if (!utf8 && c.ch == 219) return {U' ', text, text};  // the full block, as a reversed space
  const char32_t ch = utf8 ? cp437_to_unicode(c.ch) : static_cast<char32_t>(cp437_ascii(c.ch));
  return {ch, text, vga[background_colour(c.attr)]};
}

// Rows 1 to `visible_rows` of cells as two pictures like those of a screen:
// the characters (and the cursor), and each cell's text colour and
// background as the colour number that shows so ('-' for the terminal's own
// colours, '?' for a colour of neither).
struct pictures {
  std::string text;
  std::string colours;
};

template <class Look>
pictures pictures_of(const Look& look_at, int visible_rows, position cursor) {
  auto digit = [](std::uint32_t rgb) {
    if (rgb == default_colour) return '-';
    const auto* found = std::find(std::begin(vga), std::end(vga), rgb);
    return found == std::end(vga) ? '?' : "0123456789ABCDEF"[found - std::begin(vga)];
  };
  pictures p{"\n", "\n"};
  for (int y = 1; y <= visible_rows; ++y) {
    const std::string label = (y < 10 ? " " : "") + std::to_string(y) + "|";
    p.text += label;
    p.colours += label;
    for (int x = 1; x <= columns; ++x) {
      const reference_terminal::shown_cell c = look_at(x, y);
      p.text += testing::utf8_of(c.ch);
      p.colours += digit(c.background);
      p.colours += digit(c.text);
    }
    p.text += "|\n";
    p.colours += "|\n";
  }
  p.text += "cursor at (" + std::to_string(cursor.x) + ", " + std::to_string(cursor.y) + ")\n";
  return p;
}

// Whether the terminal, after a complete update, shows rows 1 to
// `visible_rows` of the model with the cursor at the model's cursor (the
// nearest visible cell when that is below). A failure shows the expected and
// the shown pictures side by side.
::testing::AssertionResult shows(const reference_terminal& t, const screen& model, int visible_rows,
                                 bool utf8) {
  std::ostringstream why;
  for (const std::string& f : t.faults()) why << "fault: " << f << "\n";
  if (t.mid_sequence()) why << "the update ends inside a sequence\n";
  if (t.synchronized()) why << "synchronized output left on\n";
  if (t.wrap_pending()) why << "the cursor is left after the last column\n";
  const position cursor{model.cursor.x, std::min(model.cursor.y, visible_rows)};
  bool same = t.cursor() == cursor;
  for (int y = 1; y <= visible_rows && same; ++y)
    for (int x = 1; x <= columns && same; ++x) same = t.at(x, y) == expected_look(model.at(x, y), utf8);
  if (same && why.str().empty()) return ::testing::AssertionSuccess();

  // The pictures only for a failure: they take far longer than the comparison.
  const pictures expected =
      pictures_of([&](int x, int y) { return expected_look(model.at(x, y), utf8); }, visible_rows, cursor);
  const pictures shown = pictures_of([&](int x, int y) { return t.at(x, y); }, visible_rows, t.cursor());
  if (expected.text != shown.text)
    why << "the characters:" << testing::picture_difference(expected.text, shown.text);
  if (expected.colours != shown.colours)
    why << "the colours:" << testing::picture_difference(expected.colours, shown.colours);
  if (why.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << why.str();
}

struct setup {
  const char* name;
  terminal_caps caps;
  int visible_rows;
};

std::vector<setup> all_setups() {
  static const char* names[] = {
      "16 colours, ASCII",
      "16 colours, UTF-8",
      "truecolor, ASCII",
      "truecolor, UTF-8",
  };
  std::vector<setup> all;
  for (int visible : {25, 24}) {
    for (bool erase : {true, false}) {
      for (int mode = 0; mode < 4; ++mode) {
        terminal_caps caps;
        caps.truecolor = mode >= 2;
        caps.utf8 = mode % 2 == 1;
        caps.erase_fills_background = erase;
        all.push_back({names[mode], caps, visible});
      }
    }
  }
  return all;
}

std::string label(const setup& s) {
  return std::string(s.name) + (s.caps.erase_fills_background ? ", erasing" : ", no erasing") + ", " +
         std::to_string(s.visible_rows) + " rows";
}

// A renderer and the terminal it draws on.
struct rig {
  explicit rig(const setup& s)
      : caps(s.caps), visible_rows(s.visible_rows), r(s.caps), term(s.visible_rows, s.caps.utf8) {}

  const std::string& render(const screen& model) {
    out.clear();
    r.render(model, visible_rows, out);
    term.feed(out);
    return out;
  }
  ::testing::AssertionResult shows(const screen& model) const {
    return console::shows(term, model, visible_rows, caps.utf8);
  }
  void invalidate() {
    r.invalidate();
    term.forget_cursor();
  }

  terminal_caps caps;
  int visible_rows;
  renderer r;
  reference_terminal term;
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

TEST(Renderer, FullRedrawShowsTheModel) {
  const screen model = busy_screen();
  for (const setup& s : all_setups()) {
    SCOPED_TRACE(label(s));
    rig t(s);
    const std::string first = t.render(model);
    EXPECT_TRUE(t.shows(model));
    EXPECT_TRUE(first.starts_with(std::string(sync_begin) + std::string(redraw_start)));
    EXPECT_TRUE(first.ends_with(sync_end));

    // Something else draws over the terminal; after invalidate() all of it is redrawn.
    t.term.feed("\x1b[0m\x1b[3;3H\x1b[31;44mgarbage\x1b[7;1H\x1b[0m");
    t.invalidate();
    EXPECT_TRUE(t.render(model).starts_with(std::string(sync_begin) + std::string(redraw_start)));
    EXPECT_TRUE(t.shows(model));
  }
}

TEST(Renderer, NothingChangedSendsNothing) {
  for (const setup& s : all_setups()) {
    SCOPED_TRACE(label(s));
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
      SCOPED_TRACE(label(s) + ", " + r.what);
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
      SCOPED_TRACE(label(s) + ", " + r.what);
      rig t(s);
      screen model = prompt_screen(t);
      model.cursor = r.to;
      EXPECT_LE(t.render(model).size(), r.at_most) << "sent " << ::testing::PrintToString(t.out);
      EXPECT_TRUE(t.shows(model));
    }
  }
}

TEST(Renderer, ShortGapsAreRewrittenRatherThanSkipped) {
  rig t(all_setups()[1]);  // 16 colours, UTF-8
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

// The first colour change after the clear of a full redraw, as its colour
// settings ("33", "104", "38;2;170;85;0"), sorted.
std::vector<std::string> first_colours(const std::string& out) {
  std::vector<std::string> settings;
  const std::size_t clear = out.find("\x1b[2J");
  if (clear == std::string::npos) return settings;
  const std::size_t start = out.find("\x1b[", clear + 1);
  if (start == std::string::npos) return settings;
  const std::size_t end = out.find('m', start);
  if (end == std::string::npos) return settings;
  std::vector<std::string> numbers;
  std::istringstream params(out.substr(start + 2, end - start - 2));
  for (std::string p; std::getline(params, p, ';');) numbers.push_back(p);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    std::string setting = numbers[i];
    if (setting == "38" || setting == "48")
      for (std::size_t k = 1; k <= 4 && i + 1 < numbers.size(); ++k) setting += ";" + numbers[++i];
    settings.push_back(setting);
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
    rig t({"16 colours, ASCII", caps, 25});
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
    rig t({"truecolor, UTF-8", caps, 25});
    screen model;
    fill(model, {'A', make_attribute(r.text, r.background)});
    EXPECT_EQ(first_colours(t.render(model)), sorted(r.settings));
    EXPECT_TRUE(t.shows(model));
  }
}

TEST(Renderer, TheLastCellOfTheScreenIsWrittenWithoutScrolling) {
  for (const setup& s : all_setups()) {
    SCOPED_TRACE(label(s));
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
  }
}

TEST(Renderer, RowsBelowTheVisibleOnesAreNeverDrawn) {
  terminal_caps caps;
  rig t({"16 colours, UTF-8", caps, 24});
  screen model = prompt_screen(t);
  for (int x = 1; x <= columns; ++x) model.at(x, 25) = {'X', make_attribute(14, 4)};
  model.cursor = {12, 25};
  const std::string& out = t.render(model);
  EXPECT_EQ(out.find('X'), std::string::npos);
  EXPECT_TRUE(t.shows(model));  // the cursor on row 24, column 12
  EXPECT_EQ(t.term.cursor(), (position{12, 24}));
}

TEST(Renderer, BlankRunsAreErasedWhenTheTerminalAllows) {
  for (bool erase : {true, false}) {
    SCOPED_TRACE(erase ? "erasing" : "no erasing");
    terminal_caps caps;
    caps.erase_fills_background = erase;
    rig t({"16 colours, UTF-8", caps, 25});
    screen model;
    fill(model, {'x', make_attribute(14, 4)});
    t.render(model);
    fill(model, {' ', make_attribute(15, 1)});  // the programs' clear to blue
    model.cursor = {1, 1};
    const std::size_t size = t.render(model).size();
    EXPECT_TRUE(t.shows(model));
    if (erase) {
      EXPECT_GT(t.term.erases(), 0);
      EXPECT_LT(size, 400u);
    } else {
      EXPECT_EQ(t.term.erases(), 0);
      EXPECT_GE(size, 80u * 25u);
    }
  }
}

TEST(Renderer, LargeUpdatesAreSynchronizedAndSmallOnesAreNot) {
  terminal_caps caps;
  rig t({"16 colours, UTF-8", caps, 25});
  screen model = prompt_screen(t);
  model.at(10, 3) = {'k', make_attribute(14, 1)};
  const std::string small = t.render(model);
  EXPECT_FALSE(small.starts_with(sync_begin)) << ::testing::PrintToString(small);

  for (int y = 2; y <= 24; y += 2)
    for (int x = 1; x <= columns; x += 3) model.at(x, y) = {'#', make_attribute(y % 16, x % 8)};
  const std::string large = t.render(model);
  EXPECT_GT(large.size(), 256u);
  EXPECT_TRUE(large.starts_with(sync_begin));
  EXPECT_TRUE(large.ends_with(sync_end));
  EXPECT_TRUE(t.shows(model));
}

// The console's kinds of change, at random: texts, single echoes, clears,
// scrolls, cursor moves, and nothing at all.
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
  switch (pick(0, 9)) {
    case 0:
    case 1:
    case 2: {  // a text, running on to the next row
      const std::uint8_t a = attribute();
      int x = pick(1, columns);
      int y = pick(1, rows);
      for (int n = pick(1, 30); n > 0 && y <= rows; --n) {
        s.at(x, y) = {byte(), a};
        if (++x > columns) x = 1, ++y;
      }
      s.cursor = {x, std::min(y, rows)};
      break;
    }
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
    default: break;
  }
}

TEST(Renderer, RandomEditsKeepTheTerminalInStep) {
  for (const setup& s : all_setups()) {
    SCOPED_TRACE(label(s));
    rig t(s);
    std::mt19937 random(20240611);
    screen model = busy_screen();
    t.render(model);
    ASSERT_TRUE(t.shows(model));
    for (int step = 1; step <= 600; ++step) {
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
  }
}

}  // namespace
}  // namespace console
