// The program on a terminal (a pseudo-terminal read through libvterm): the
// preview's bands in their colours as the terminal shows them, in truecolour,
// 256 and 16 colours, and not one escape sequence where colour is off.

#include <gtest/gtest.h>

#include <string>

#include "codes/colour_code.h"
#include "console/testing/pty_terminal.h"
#include "resistor/e2e_support.h"
#include "resistor/terminal_colour.h"

namespace resistor::testing {
namespace {

using console::testing::pty_terminal;

// Where the preview of yellow violet red gold stands: row 2, after the
// nine-column label and the four cells of the wire.
constexpr int preview_row = 2;
struct painted_cell {
  int x;
  const char* what;  // a colour name, or "body"
};
constexpr painted_cell cells_of_4k7[] = {
    {14, "body"}, {15, "yellow"}, {16, "yellow"}, {17, "body"}, {18, "violet"}, {19, "violet"}, {20, "body"},
    {21, "red"},  {22, "red"},    {23, "body"},   {25, "body"}, {26, "gold"},   {27, "gold"},   {28, "body"},
};

rgb paint_named(const std::string& what) {
  if (what == "body") return body_paint();
  for (int c = 0; c < codes::colour_count; ++c)
    if (codes::row_of(static_cast<codes::colour>(c)).name == what)
      return paint_of(static_cast<codes::colour>(c));
  ADD_FAILURE() << what;
  return {};
}

console::testing::rgb shown(rgb c) { return {c.r, c.g, c.b}; }

// How the terminal shows background colour `index` of its 256: asked of the
// emulator itself, on the last row, once the program has ended.
console::testing::rgb as_shown(pty_terminal& t, int index) {
  t.feed("\x1b[25;1H\x1b[48;5;" + std::to_string(index) + "m \x1b[0m");
  return t.background(1, 25);
}

std::unique_ptr<pty_terminal> shown_on_terminal(const std::vector<std::string>& arguments,
                                                const std::vector<std::string>& environment) {
  std::vector<std::string> argv = {RESISTOR_PATH};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  auto t = std::make_unique<pty_terminal>(argv, 80, 25, environment);
  const auto end = t->wait_exit();
  EXPECT_TRUE(end && end->exited && end->status == 0);
  return t;
}

TEST(Terminal, PaintsTheBandsInTruecolour) {
  const auto t = shown_on_terminal({"4k7"}, {"COLORTERM=truecolor"});
  EXPECT_EQ(t->text(10, preview_row, 4), "\u2501\u2501\u2501\u2501");
  EXPECT_EQ(t->text(29, preview_row, 4), "\u2501\u2501\u2501\u2501");
  for (const painted_cell& c : cells_of_4k7) {
    SCOPED_TRACE(std::to_string(c.x) + " " + c.what);
    EXPECT_EQ(t->background(c.x, preview_row), shown(paint_named(c.what)));
  }
  // Every band is named too, beside what it means.
  EXPECT_EQ(t->text(1, 3, 25), "bands    yellow   digit 4");
  EXPECT_EQ(t->text(1, 6, 22), "         gold     \u00b15 %");
  EXPECT_TRUE(t->default_background(33, preview_row));
}

// combine paints each part after its value: the part's row, the preview 18
// columns further right than that of bands.
TEST(Terminal, PaintsEachPartOfACombination) {
  const auto t = shown_on_terminal({"combine", "4.7k", "-n", "1"}, {"COLORTERM=truecolor"});
  constexpr int part_row = 4;
  constexpr int shift = 18;
  EXPECT_EQ(t->text(18, part_row, 6), "4.7 k\u03a9");
  EXPECT_EQ(t->text(10 + shift, part_row, 4), "\u2501\u2501\u2501\u2501");
  for (const painted_cell& c : cells_of_4k7) {
    SCOPED_TRACE(std::to_string(c.x) + " " + c.what);
    EXPECT_EQ(t->background(c.x + shift, part_row), shown(paint_named(c.what)));
  }
  EXPECT_EQ(t->text(34 + shift, part_row, 22), "yellow violet red gold");
}

TEST(Terminal, TakesTheNearestOf256Or16Colours) {
  const auto t256 = shown_on_terminal({"4k7"}, {"COLORTERM", "TERM=xterm-256color"});
  for (const painted_cell& c : cells_of_4k7) {
    SCOPED_TRACE(std::to_string(c.x) + " " + c.what);
    EXPECT_EQ(t256->background(c.x, preview_row), as_shown(*t256, nearest_256(paint_named(c.what))));
  }
  const auto t16 = shown_on_terminal({"4k7"}, {"COLORTERM", "TERM=xterm"});
  EXPECT_NE(t16->output().find("\x1b[43m"), std::string::npos);  // gold: dark yellow
  for (const painted_cell& c : cells_of_4k7) {
    if (std::string(c.what) == "body") continue;
    SCOPED_TRACE(std::to_string(c.x) + " " + c.what);
    EXPECT_EQ(t16->background(c.x, preview_row), t16->palette(nearest_16(paint_named(c.what))));
  }
}

TEST(Terminal, NoEscapeSequenceAtAllWithoutColour) {
  struct row {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
  } rows[] = {
      {{"4k7"}, {"NO_COLOR=1"}},
      {{"4k7"}, {"NO_COLOR=false"}},  // any value but the empty one
      {{"4k7", "--no-color"}, {}},
      {{"--no-color", "value", "brown", "black", "black", "red", "brown"}, {}},
      {{"4k7"}, {"TERM=dumb"}},
      {{"4k7", "--json"}, {}},
      {{"nearest", "4.5k"}, {}},
      {{"combine", "5k", "--no-color"}, {}},
      {{"divider", "--ratio", "0.5"}, {"NO_COLOR=1"}},
  };
  for (const row& r : rows) {
    std::string label;
    for (const std::string& w : r.arguments) label += w + " ";
    for (const std::string& w : r.environment) label += w + " ";
    SCOPED_TRACE(label);
    const auto t = shown_on_terminal(r.arguments, r.environment);
    EXPECT_EQ(t->output().find('\x1b'), std::string::npos) << t->output();
    EXPECT_FALSE(t->output().empty());
  }
  // An empty NO_COLOR does not count: the preview shows.
  EXPECT_NE(shown_on_terminal({"4k7"}, {"NO_COLOR="})->output().find('\x1b'), std::string::npos);
}

TEST(Terminal, NoEscapeSequenceThroughAPipe) {
  const finished f = run_resistor({"4k7"}, {"TERM=xterm-256color", "COLORTERM=truecolor"});
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace resistor::testing
