// The console on a real terminal, end to end: console_demo runs on a
// pseudo-terminal and a terminal emulator shows what it drew, while the tests
// type keys, resize the window, send signals and hang up.

#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "console/palette.h"
#include "console/testing/pty_terminal.h"

namespace console::testing {
namespace {

using std::chrono::milliseconds;

// Where the demo puts things.
const std::string title = "Console demo: every key is echoed on row 12. Q ends.";
const std::string brown_label = "Brown on light gray";  // at 10,3
constexpr int blocks_x = 10, blocks_y = 5;              // full block, then lower half block
constexpr int palette_y = 7;                            // colour c's number at 1 + 5c
constexpr int echo_x = 16, echo_y = 12;                 // after "Keys: " at 10,12

constexpr int blue = 1, brown = 6, light_gray = 7, white = 15;

constexpr char32_t full_block = U'\u2588';
constexpr char32_t lower_half_block = U'\u2584';

int palette_x(int colour) { return 1 + 5 * colour; }

std::string hex(rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

// Cases name themselves by their label, in test names and in failures.
template <class Case>
std::string case_label(const ::testing::TestParamInfo<Case>& tested) {
  return tested.param.label;
}
template <class Case>
requires requires(const Case& c) { c.label; }
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

class demo {
 public:
  explicit demo(const pty_options& options = {})
      : rows_(options.rows), terminal_({CONSOLE_DEMO_PATH}, options) {}

  pty_terminal& terminal() { return terminal_; }

  // Waits until the demo's first screen is drawn to the end and it waits for
  // keys: the last visible row painted and the cursor at the echo position.
  bool wait_ready() {
    const int last_row = std::min(rows_, 25);
    return terminal_.wait_until([&] {
      return !terminal_.default_background(80, last_row) && terminal_.text(1, 1, 13) == "Console demo:" &&
             terminal_.cursor_x() == echo_x && terminal_.cursor_y() == echo_y;
    });
  }

  // Q, and the demo's normal end.
  std::optional<exit_result> quit() {
    terminal_.send("q");
    return terminal_.wait_exit();
  }

  std::string screen() const { return terminal_.screen_text(); }

 private:
  int rows_;
  pty_terminal terminal_;
};

// ---------------------------------------------------------------------------
// What the screen looks like

struct colour_case {
  const char* label;
  std::vector<std::string> environment;
  bool truecolor;
};

class TerminalColours : public ::testing::TestWithParam<colour_case> {
 protected:
  // The colour a text-mode colour number must show as on this terminal.
  rgb expected(const pty_terminal& t, int colour) const {
    return GetParam().truecolor ? text_mode_rgb(colour) : t.palette(ansi_index(colour));
  }
};

TEST_P(TerminalColours, CharactersColoursAndCursorShowAsDrawn) {
  demo run({80, 25, GetParam().environment, false});
  pty_terminal& t = run.terminal();
  ASSERT_TRUE(run.wait_ready()) << run.screen();

  EXPECT_EQ(t.text(1, 1, static_cast<int>(title.size())), title) << run.screen();
  EXPECT_EQ(hex(t.foreground(1, 1)), hex(expected(t, white)));
  EXPECT_EQ(hex(t.background(1, 1)), hex(expected(t, blue)));
  EXPECT_EQ(hex(t.background(80, 2)), hex(expected(t, blue))) << "the screen is cleared to blue";

  EXPECT_EQ(t.text(10, 3, static_cast<int>(brown_label.size())), brown_label);
  EXPECT_EQ(hex(t.foreground(10, 3)), hex(expected(t, brown)));
  EXPECT_EQ(hex(t.background(10, 3)), hex(expected(t, light_gray)));

  EXPECT_EQ(t.character(blocks_x, blocks_y), full_block);
  EXPECT_EQ(hex(t.foreground(blocks_x, blocks_y)), hex(expected(t, brown)));
  EXPECT_EQ(t.character(blocks_x + 1, blocks_y), lower_half_block);
  EXPECT_EQ(hex(t.foreground(blocks_x + 1, blocks_y)), hex(expected(t, brown)));
  EXPECT_EQ(hex(t.background(blocks_x + 1, blocks_y)), hex(expected(t, light_gray)));

  std::set<std::tuple<int, int, int>> distinct;
  for (int colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE("text colour " + std::to_string(colour));
    const int x = palette_x(colour);
    char number[3];
    std::snprintf(number, sizeof number, "%02d", colour);
    EXPECT_EQ(t.text(x, palette_y, 4), std::string(number) + utf8_of(full_block) + utf8_of(full_block));
    const rgb shown = t.foreground(x, palette_y);
    EXPECT_EQ(hex(shown), hex(expected(t, colour)));
    EXPECT_FALSE(t.default_foreground(x, palette_y));
    // Black as set by the program, not the emulator's default that looks the same.
    EXPECT_FALSE(t.default_background(x, palette_y));
    EXPECT_EQ(hex(t.background(x, palette_y)), hex(expected(t, 0)));
    distinct.insert({shown.r, shown.g, shown.b});
  }
  EXPECT_EQ(distinct.size(), 16u) << "every text colour looks different";

  EXPECT_EQ(t.cursor_x(), echo_x);
  EXPECT_EQ(t.cursor_y(), echo_y);
  EXPECT_TRUE(t.cursor_visible());
  EXPECT_EQ(t.cursor_style(), cursor_shape::underline);
  EXPECT_TRUE(t.cursor_blinking());
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalColours,
                         ::testing::Values(colour_case{"Truecolor", {"COLORTERM=truecolor"}, true},
                                           colour_case{"Colorterm24bit", {"COLORTERM=24bit"}, true},
                                           colour_case{"SixteenColours", {"COLORTERM"}, false}),
                         case_label<colour_case>);

TEST(TerminalScreen, DrawingTheBottomRightCellScrollsNothing) {
  demo run;
  pty_terminal& t = run.terminal();
  ASSERT_TRUE(run.wait_ready()) << run.screen();
  EXPECT_EQ(hex(t.background(80, 25)), hex(text_mode_rgb(light_gray))) << run.screen();
  EXPECT_EQ(hex(t.background(79, 25)), hex(text_mode_rgb(blue)));
  EXPECT_EQ(t.text(1, 1, static_cast<int>(title.size())), title) << run.screen();
  EXPECT_EQ(t.scrolled_lines(), 0);
}

TEST(TerminalScreen, WithoutUtf8BlocksStillLookLikeBlocksAndAllBytesAreAscii) {
  demo run({80, 25, {"LANG=C"}, false});
  pty_terminal& t = run.terminal();
  ASSERT_TRUE(run.wait_ready()) << run.screen();

  // A full block is a space whose background is the text colour.
  EXPECT_EQ(t.character(blocks_x, blocks_y), U' ');
  EXPECT_EQ(hex(t.background(blocks_x, blocks_y)), hex(text_mode_rgb(brown)));
  for (int colour = 0; colour < 16; ++colour) {
    SCOPED_TRACE("text colour " + std::to_string(colour));
    EXPECT_EQ(t.character(palette_x(colour) + 2, palette_y), U' ');
    EXPECT_EQ(hex(t.background(palette_x(colour) + 2, palette_y)), hex(text_mode_rgb(colour)));
  }
  EXPECT_LT(t.character(blocks_x + 1, blocks_y), 0x80u) << "an ASCII stand-in";

  t.send("\x01");  // echoed as a picture, which has a stand-in here too
  ASSERT_TRUE(t.wait_until([&] { return t.cursor_x() == echo_x + 1; })) << run.screen();
  const auto end = run.quit();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited);

  const std::string& bytes = t.output();
  const auto high =
      std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  EXPECT_EQ(high, bytes.end()) << "byte " << (high - bytes.begin()) << " of " << bytes.size()
                               << " is not ASCII";
}

// ---------------------------------------------------------------------------
// Keys through the real input path

struct key_case {
  const char* label;
  std::string typed;
  std::u32string echoed;  // what stands from the echo position on
  int cursor_x;
};

class TerminalKeys : public ::testing::TestWithParam<key_case> {};

TEST_P(TerminalKeys, AreDecodedAndEchoed) {
  const key_case& k = GetParam();
  demo run;
  pty_terminal& t = run.terminal();
  ASSERT_TRUE(run.wait_ready()) << run.screen();

  t.send(k.typed);
  std::string expected;
  for (char32_t c : k.echoed) expected += utf8_of(c);
  const int length = static_cast<int>(k.echoed.size());
  const bool shown = t.wait_until([&] {
    return t.text(echo_x, echo_y, length) == expected && t.cursor_x() == k.cursor_x && t.cursor_y() == echo_y;
  });
  EXPECT_TRUE(shown) << "expected \"" << expected << "\" at " << echo_x << "," << echo_y
                     << ", cursor at column " << k.cursor_x << "\n"
                     << run.screen();

  // Still running: none of these keys ends the demo or the process.
  const auto end = run.quit();
  ASSERT_TRUE(end) << "the demo did not end on q";
  EXPECT_TRUE(end->exited);
  EXPECT_EQ(end->status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, TerminalKeys,
    ::testing::Values(
        // A lone Escape is only told from a sequence by the wait after it.
        key_case{"LoneEscape", "\x1b", U"\u2190", echo_x + 1},
        key_case{"CtrlA", "\x01", U"\u263A", echo_x + 1},
        // Raw mode: Ctrl-C, Ctrl-Z and Ctrl-\ are keys, not signals.
        key_case{"CtrlCCtrlZCtrlBackslash", "\x03\x1a\x1c", U"\u2665\u2192\u221F", echo_x + 3},
        // Page Down is 0, shown blank, then its scan code 81, shown as Q.
        key_case{"PageDown", "\x1b[6~", U" Q", echo_x + 2},
        key_case{"PageDownBetweenLetters", "x\x1b[6~y", U"x Qy", echo_x + 4},
        // Backspace steps left and erases nothing.
        key_case{"Backspace", "ab\x7f", U"ab", echo_x + 1},
        // Enter arrives as 13, untranslated, and goes to the left edge.
        key_case{"Enter", "\r", U"", 1}, key_case{"Utf8Character", "\xc3\xa9", U"\u00E9", echo_x + 1}),
    case_label<key_case>);

TEST(TerminalKeys, CtrlGRingsTheBellAndDrawsNothing) {
  demo run;
  pty_terminal& t = run.terminal();
  ASSERT_TRUE(run.wait_ready()) << run.screen();
  t.send("\x07x");
  EXPECT_TRUE(t.wait_until([&] { return t.bells() == 1 && t.text(echo_x, echo_y, 1) == "x"; }))
      << "bells: " << t.bells() << "\n"
      << run.screen();
  EXPECT_EQ(t.cursor_x(), echo_x + 1) << "the bell left the cursor where it was";
  ASSERT_TRUE(run.quit());
}

// ---------------------------------------------------------------------------
// Giving the terminal back

TEST(TerminalGivenBack, AfterTheNormalEndAsItWasOnAClearedScreen) {
  demo run;
  pty_terminal& t = run.terminal();
  ASSERT_TRUE(run.wait_ready()) << run.screen();
  EXPECT_FALSE(same_settings(t.settings(), t.initial_settings())) << "raw mode while running";

  const auto end = run.quit();
  ASSERT_TRUE(end) << run.screen();
  EXPECT_TRUE(end->exited);
  EXPECT_EQ(end->status, 0);
  EXPECT_TRUE(same_settings(t.settings(), t.initial_settings()));

  // The final screen: cleared light gray on black, which the terminal shows
  // in its own default colours; the cursor left at the top-left.
  EXPECT_EQ(t.row(1), std::string(80, ' ')) << run.screen();
  EXPECT_TRUE(t.default_background(1, 1));
  EXPECT_TRUE(t.default_background(80, 25));
  EXPECT_EQ(t.cursor_x(), 1);
  EXPECT_EQ(t.cursor_y(), 1);
  EXPECT_EQ(t.scrolled_lines(), 0);
  EXPECT_TRUE(t.cursor_visible());
  EXPECT_EQ(t.cursor_style(), cursor_shape::block) << "the user's own cursor shape";

  // Autowrap is on again: text written at the right edge goes on below.
  t.feed("\x1b[1;79Habc");
  EXPECT_EQ(t.character(1, 2), U'c');
}

struct ending_case {
  const char* label;
  std::vector<std::string> environment;
  int sent;     // sent from outside once the screen is up; 0: none
  int died_of;  // the signal the process must die of
};

class TerminalEndingSignal : public ::testing::TestWithParam<ending_case> {};

TEST_P(TerminalEndingSignal, GivesTheTerminalBackAndDiesOfIt) {
  const ending_case& e = GetParam();
  demo run({80, 25, e.environment, false});
  pty_terminal& t = run.terminal();
  // A crash comes right after the first screen, so only a signal from outside
  // waits for it.
  if (e.sent != 0) {
    ASSERT_TRUE(run.wait_ready()) << run.screen();
    t.signal(e.sent);
  }

  const auto end = t.wait_exit();
  ASSERT_TRUE(end) << "still running";
  EXPECT_FALSE(end->exited);
  EXPECT_EQ(end->signal, e.died_of);
  EXPECT_TRUE(same_settings(t.settings(), t.initial_settings()));
  // The cursor went below the picture for the shell's prompt, which scrolled
  // the picture up by one row.
  EXPECT_EQ(t.cursor_x(), 1);
  EXPECT_EQ(t.cursor_y(), 25);
  EXPECT_EQ(t.scrolled_lines(), 1);
  EXPECT_EQ(t.text(10, 2, static_cast<int>(brown_label.size())), brown_label) << run.screen();
  EXPECT_TRUE(t.cursor_visible());
  EXPECT_EQ(t.cursor_style(), cursor_shape::block);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, TerminalEndingSignal,
    ::testing::Values(ending_case{"Sigterm", {}, SIGTERM, SIGTERM}, ending_case{"Sighup", {}, SIGHUP, SIGHUP},
                      ending_case{"Sigint", {}, SIGINT, SIGINT}, ending_case{"Sigquit", {}, SIGQUIT, SIGQUIT},
                      ending_case{"Abort", {"CONSOLE_DEMO_CRASH=abort"}, 0, SIGABRT},
                      ending_case{"SegmentationFault", {"CONSOLE_DEMO_CRASH=segv"}, 0, SIGSEGV}),
    case_label<ending_case>);

// nohup and shells without job control start a program with some signals
// ignored; they never end it, even while its handlers go in.
TEST(TerminalEndingSignal, IgnoredAtTheStartStaysIgnored) {
  pty_terminal t({"/bin/sh", "-c", "trap '' HUP USR1; exec \"$0\"", CONSOLE_DEMO_PATH});
  ASSERT_TRUE(t.wait_until([&] { return t.cursor_x() == echo_x && t.cursor_y() == echo_y; }))
      << t.screen_text();
  t.signal(SIGHUP);
  t.signal(SIGUSR1);
  t.send("x");
  EXPECT_TRUE(t.wait_for_text(echo_x, echo_y, "x")) << "still running\n" << t.screen_text();

  t.send("q");
  const auto end = t.wait_exit();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited);
  EXPECT_EQ(end->status, 0);
  EXPECT_TRUE(same_settings(t.settings(), t.initial_settings()));
}

TEST(TerminalGivenBack, OnAStopAndTakenAgainOnContinue) {
  demo run({80, 25, {}, true});
  pty_terminal& t = run.terminal();
  ASSERT_TRUE(run.wait_ready()) << run.screen();
  const termios raw = t.settings();

  t.signal(SIGTSTP);
  EXPECT_TRUE(t.wait_until([&] {
    return process_state(t.pid()) == 'T' && same_settings(t.settings(), t.initial_settings());
  })) << "stopped with the terminal given back";

  // A shell draws over the screen while the program is stopped.
  t.feed("\x1b[0m\x1b[2J\x1b[Hshell prompt$ ");
  t.signal(SIGCONT);
  EXPECT_TRUE(run.wait_ready()) << "redrawn whole\n" << run.screen();
  EXPECT_EQ(t.text(1, 1, static_cast<int>(title.size())), title);
  EXPECT_TRUE(same_settings(t.settings(), raw)) << "raw mode again";
  EXPECT_EQ(t.cursor_style(), cursor_shape::underline);

  t.send("x");
  EXPECT_TRUE(t.wait_for_text(echo_x, echo_y, "x")) << run.screen();
  const auto end = run.quit();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited);
  EXPECT_EQ(end->status, 0);
  EXPECT_TRUE(same_settings(t.settings(), t.initial_settings()));
}

struct hang_up_case {
  const char* label;
  bool as_job;
  exit_result expected;
};

class TerminalHangUp : public ::testing::TestWithParam<hang_up_case> {};

// The session leader is sent SIGHUP; a program in the foreground job under a
// shell that ignores it sees its input end, and ends as on Q.
TEST_P(TerminalHangUp, EndsTheProgramWithinASecond) {
  const hang_up_case& h = GetParam();
  demo run({80, 25, {}, h.as_job});
  pty_terminal& t = run.terminal();
  ASSERT_TRUE(run.wait_ready()) << run.screen();
  const int pid = t.pid();

  t.hang_up();
  const auto end = t.wait_exit(milliseconds(1000));
  ASSERT_TRUE(end) << "still running after a hangup; state " << process_state(pid) << ", CPU ticks "
                   << cpu_ticks(pid);
  EXPECT_EQ(end->exited, h.expected.exited);
  EXPECT_EQ(end->status, h.expected.status);
  EXPECT_EQ(end->signal, h.expected.signal);
}

INSTANTIATE_TEST_SUITE_P(Demo, TerminalHangUp,
                         ::testing::Values(hang_up_case{"SessionLeader", false, {false, 0, SIGHUP}},
                                           hang_up_case{"ForegroundJob", true, {true, 0, 0}}),
                         case_label<hang_up_case>);

struct mode_case {
  const char* label;
  const char* term;
  std::string enter_cursor;        // sent on taking the terminal
  std::string leave_cursor;        // sent on giving it back
  std::vector<std::string> never;  // must not be sent at all
};

class TerminalCursorShape : public ::testing::TestWithParam<mode_case> {};

// On the Linux console CSI n q would set the keyboard LEDs.
TEST_P(TerminalCursorShape, UsesTheSequenceOfTheTerminal) {
  const mode_case& m = GetParam();
  demo run({80, 25, {std::string("TERM=") + m.term}, false});
  pty_terminal& t = run.terminal();
  ASSERT_TRUE(run.wait_ready()) << run.screen();
  ASSERT_TRUE(run.quit());

  const std::string& bytes = t.output();
  const auto enter = bytes.find(m.enter_cursor);
  const auto leave = bytes.rfind(m.leave_cursor);
  EXPECT_NE(enter, std::string::npos);
  EXPECT_NE(leave, std::string::npos);
  EXPECT_LT(enter, leave);
  for (const std::string& sequence : m.never) {
    SCOPED_TRACE("ESC" + sequence.substr(1));
    EXPECT_EQ(bytes.find(sequence), std::string::npos);
  }
  // Autowrap off while running, on again at the end.
  EXPECT_LT(bytes.find("\x1b[?7l"), bytes.rfind("\x1b[?7h"));
}

INSTANTIATE_TEST_SUITE_P(
    Demo, TerminalCursorShape,
    ::testing::Values(mode_case{"Xterm", "xterm-256color", "\x1b[3 q", "\x1b[0 q", {"\x1b[?2c", "\x1b[?0c"}},
                      mode_case{"Linux", "linux", "\x1b[?2c", "\x1b[?0c", {"\x1b[3 q", "\x1b[0 q"}}),
    case_label<mode_case>);

struct no_terminal_case {
  const char* label;
  const char* redirect;
  const char* message;
};

class NoTerminal : public ::testing::TestWithParam<no_terminal_case> {};

TEST_P(NoTerminal, IsReportedInOneLineAndNothingIsTouched) {
  const no_terminal_case& c = GetParam();
  pty_terminal t({"/bin/sh", "-c", std::string("exec \"$0\" ") + c.redirect, CONSOLE_DEMO_PATH});
  const auto end = t.wait_exit();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited);
  EXPECT_EQ(end->status, 1);
  EXPECT_EQ(t.row(1).substr(0, std::string(c.message).size()), c.message) << t.screen_text();
  EXPECT_TRUE(same_settings(t.settings(), t.initial_settings()));
}

INSTANTIATE_TEST_SUITE_P(Demo, NoTerminal,
                         ::testing::Values(no_terminal_case{"Input", "</dev/null",
                                                            "console_demo: standard input is not a terminal"},
                                           no_terminal_case{
                                               "Output", ">/dev/null",
                                               "console_demo: standard output is not a terminal"}),
                         case_label<no_terminal_case>);

// ---------------------------------------------------------------------------
// Window sizes

TEST(TerminalSize, At24RowsTheTop24RowsShow) {
  demo run({80, 24, {}, false});
  pty_terminal& t = run.terminal();
  ASSERT_TRUE(run.wait_ready()) << run.screen();
  EXPECT_EQ(t.text(1, 1, static_cast<int>(title.size())), title);
  EXPECT_EQ(hex(t.background(80, 24)), hex(text_mode_rgb(blue)));
  EXPECT_EQ(t.scrolled_lines(), 0) << "drawing row 24 to its end scrolls nothing";

  t.send("z");
  EXPECT_TRUE(t.wait_for_text(echo_x, echo_y, "z")) << run.screen();
}

TEST(TerminalSize, TooSmallAsksForMoreAndAResizeBringsTheScreenBack) {
  demo run({60, 20, {}, false});
  pty_terminal& t = run.terminal();
  const std::string request = "Please make this window at least 80 columns by 24 rows.";
  ASSERT_TRUE(t.wait_for_text(1, 1, request)) << t.screen_text();
  EXPECT_TRUE(t.default_background(1, 1)) << "the request stands in the default colours";

  // Keys still reach the program while it cannot be seen.
  t.send("k");
  t.resize(80, 25);
  EXPECT_TRUE(t.wait_until([&] {
    return t.text(1, 1, static_cast<int>(title.size())) == title && t.text(echo_x, echo_y, 1) == "k" &&
           t.cursor_x() == echo_x + 1 && !t.default_background(80, 25);
  })) << t.screen_text();

  // Narrower again, then larger than needed: the screen at the top-left.
  t.resize(70, 30);
  ASSERT_TRUE(t.wait_for_text(1, 1, "Please make this window")) << t.screen_text();
  t.resize(100, 30);
  ASSERT_TRUE(t.wait_for_text(1, 1, title)) << t.screen_text();
  EXPECT_TRUE(t.wait_until([&] { return t.cursor_x() == echo_x + 1 && t.cursor_y() == echo_y; }))
      << t.screen_text();
  EXPECT_EQ(t.text(echo_x, echo_y, 1), "k");
  EXPECT_EQ(hex(t.background(80, 25)), hex(text_mode_rgb(light_gray)));
  EXPECT_TRUE(t.default_background(81, 1)) << "nothing drawn beyond 80 columns";
  EXPECT_TRUE(t.default_background(1, 26)) << "nothing drawn below 25 rows";
}

}  // namespace
}  // namespace console::testing
