// The terminal host over descriptors of the test's choosing: a pseudo-terminal
// that is not the process's own, so nothing of the test's standard streams is
// touched.

#include "console/terminal/terminal_host.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "console/console.h"
#include "console/constream.h"
#include "console/renderer.h"
#include "console/terminal/environment.h"
#include "console/terminal/ownership.h"
#include "console/terminal/signals.h"
#include "console/terminal/terminfo.h"
#include "console/terminal_modes.h"
#include "console/testing/emulator.h"

namespace console {
namespace {

// Everything the host has written so far.
std::string read_all(int master) {
  std::string out;
  char chunk[4096];
  while (::poll(std::array<pollfd, 1>{pollfd{master, POLLIN, 0}}.data(), 1, 100) > 0) {
    const ssize_t got = ::read(master, chunk, sizeof chunk);
    if (got <= 0) break;
    out.append(chunk, static_cast<std::size_t>(got));
  }
  return out;
}

TEST(TerminalHost, RunsOverAnyPairOfDescriptors) {
  int master_fd = -1, slave_fd = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  ASSERT_EQ(::openpty(&master_fd, &slave_fd, nullptr, nullptr, &size), 0);
  const unique_fd master(master_fd), slave(slave_fd);
  termios before{};
  ASSERT_EQ(::tcgetattr(slave.get(), &before), 0);
  ::setenv("TERM", "xterm-256color", 1);

  std::string why;
  auto host = terminal_host::open(why, {slave.get(), slave.get()});
  ASSERT_TRUE(host) << why;
  termios raw{};
  ::tcgetattr(slave.get(), &raw);
  EXPECT_EQ(raw.c_lflag & ICANON, 0u) << "raw on the pseudo-terminal";
  {
    host_binding bound(*host);
    constream out;
    out << setbk(1) << setclr(14) << setxy(5, 3) << "over a pty";
    refresh();
    const std::string drawn = read_all(master.get());
    EXPECT_NE(drawn.find("over a pty"), std::string::npos);
    EXPECT_NE(drawn.find("\x1b[?7l"), std::string::npos) << "the modes came with the first screen";

    ASSERT_EQ(::write(master.get(), "k\x1b[6~", 5), 5);
    EXPECT_EQ(getch(), 'k');
    EXPECT_EQ(getch(), 0);
    EXPECT_EQ(getch(), 81) << "Page Down's scan code";
  }
  host.reset();
  termios after{};
  ASSERT_EQ(::tcgetattr(slave.get(), &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_NE(read_all(master.get()).find("\x1b[?7h"), std::string::npos) << "autowrap given back";
}

// The programs end on the text mode's cleared screen, the cursor at the
// top-left; with the modes given back that is at most 40 bytes, one erase,
// on every terminal type, whatever was on the screen before.
TEST(TerminalHost, TheWayOutIsOneEraseAndTheModesInFortyBytes) {
  screen before;
  for (int y = 1; y <= rows; ++y)
    for (int x = 1; x <= columns; ++x) before.at(x, y) = {static_cast<std::uint8_t>('a' + x % 26), 0x1E};
  before.cursor = {53, 21};
  for (const char* term : {"xterm-256color", "xterm-direct", "tmux-256color", "screen", "linux"}) {
    for (const char* colorterm : {"", "truecolor"}) {
      SCOPED_TRACE(std::string(term) + (*colorterm ? " truecolor" : ""));
      const terminal_caps caps = caps_for({term, colorterm, "", "UTF-8"});
      renderer r(caps);
      std::string out;
      r.render(before, rows, out);
      out.clear();
      r.render(screen{}, rows, out);
      EXPECT_EQ(out, "\x1b[m\x1b[H\x1b[J");
      out += leave_sequence(caps);
      EXPECT_LE(out.size(), 40u) << ::testing::PrintToString(out);
    }
  }
}

// The colours go back to the terminal's own only where the last update left
// others: after the programs' closing screen, cleared in the terminal's own
// colours, the modes alone follow it.
TEST(TerminalHost, TheWayOutResetsTheColoursOnlyWhereTheLastUpdateLeftOthers) {
  ::setenv("TERM", "xterm-256color", 1);
  const terminal_caps caps = caps_for({"xterm-256color", "", "", "UTF-8"});
  for (const bool cleared : {false, true}) {
    SCOPED_TRACE(cleared ? "the cleared screen last" : "a coloured screen last");
    int master_fd = -1, slave_fd = -1;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ASSERT_EQ(::openpty(&master_fd, &slave_fd, nullptr, nullptr, &size), 0);
    const unique_fd master(master_fd), slave(slave_fd);
    std::string why;
    auto host = terminal_host::open(why, {slave.get(), slave.get()});
    ASSERT_TRUE(host) << why;
    {
      host_binding bound(*host);
      constream out;
      out << setbk(1) << setclr(14) << setxy(5, 3) << "over a pty";
      refresh();
      if (cleared) {
        out << setclr(7) << setbk(0);
        clrscr();
      }
    }
    host.reset();
    const std::string written = read_all(master.get());
    const std::string end = cleared ? "\x1b[m\x1b[H\x1b[J" + leave_in_default_colours_sequence(caps)
                                    : "over a pty" + leave_sequence(caps);
    EXPECT_TRUE(written.ends_with(end)) << ::testing::PrintToString(written);
  }
}

// What fills a terminal with the shell's text, before the host draws on it.
std::string shell_text(int columns, int rows) {
  std::string text;
  for (int y = 1; y <= rows; ++y)
    text += "\x1b[" + std::to_string(y) + "H" + std::string(static_cast<std::size_t>(columns), '$');
  return text;
}

// Whether the cell shows a blank in the terminal's own colours.
bool untouched(const testing::emulator& shown, int x, int y) {
  const testing::cell_look c = shown.look(x, y);
  return c.character == U' ' && !c.continuation && c.default_foreground && c.default_background;
}

// Blue as the ANSI colour, or as the text-mode blue exactly.
bool on_blue(const testing::emulator& shown, int x, int y) {
  using kind = testing::set_colour::kind;
  const testing::set_colour c = shown.background_as_set(x, y);
  return c.how == kind::exact ? c.value == testing::rgb{0, 0, 0xAA} : c.how == kind::palette && c.index == 4;
}

// On a terminal larger than the screen nothing outside the 80 by 25 cells is
// painted; resized to exactly the screen, it is cleared in the screen's blue
// at once where erasing paints the background; and where TERM's terminfo
// entry lists rep, runs of one character repeat; a direct-colour entry gets
// the exact colours. Each terminal type whose entry this machine has, through
// libvterm.
TEST(TerminalHost, DrawsOnlyInsideTheScreenAndAfterAResizeClearsInItsColour) {
  struct term_case {
    const char* term;
    bool clears_in_colour;
    bool repeats;
    const char* blue_clear = "\x1b[0;37;44m\x1b[2J";
  } cases[] = {
      {"xterm-256color", true, true},
      {"xterm-direct", true, true, "\x1b[0;38;2;170;170;170;48;2;0;0;170m\x1b[2J"},
      {"vte-256color", true, true},
      {"kitty", true, true},
      {"alacritty", true, true},
      {"tmux-256color", true, false},
      {"linux", true, false},
      {"screen", false, false},
  };
  ::unsetenv("COLORTERM");
  ::unsetenv("TMUX");
  for (const term_case& c : cases) {
    if (!terminfo::find(c.term, terminfo_places_from_environment())) continue;  // ncurses-term missing
    SCOPED_TRACE(c.term);
    int master_fd = -1, slave_fd = -1;
    winsize size{};
    size.ws_col = 100;
    size.ws_row = 30;
    ASSERT_EQ(::openpty(&master_fd, &slave_fd, nullptr, nullptr, &size), 0);
    const unique_fd master(master_fd), slave(slave_fd);
    ::setenv("TERM", c.term, 1);

    std::string why;
    auto host = terminal_host::open(why, {slave.get(), slave.get()});
    ASSERT_TRUE(host) << why;
    host_binding bound(*host);
    constream out;
    out << setbk(1) << setclr(7);
    clrscr();
    out << setxy(10, 5) << std::string(12, '\xdb');
    refresh();

    // libvterm showing what the host wrote, on a terminal that held the shell's text before.
    testing::emulator shown(100, 30);
    shown.feed(shell_text(100, 30));
    shown.feed(read_all(master.get()));
    for (int y = 1; y <= 30; ++y) {
      for (int x = 1; x <= 100; ++x) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        if (x <= 80 && y <= 25)
          ASSERT_TRUE(on_blue(shown, x, y));
        else
          ASSERT_TRUE(untouched(shown, x, y));
      }
    }
    for (int x = 10; x <= 21; ++x) ASSERT_EQ(shown.character(x, 5), U'\u2588') << x;

    size.ws_col = 80;
    size.ws_row = 25;
    ASSERT_EQ(::ioctl(master.get(), TIOCSWINSZ, &size), 0);
    ::raise(SIGWINCH);
    ASSERT_EQ(::write(master.get(), "k", 1), 1);
    EXPECT_EQ(getch(), 'k');
    const std::string redrawn = read_all(master.get());
    EXPECT_EQ(redrawn.find(c.blue_clear) != std::string::npos, c.clears_in_colour)
        << ::testing::PrintToString(redrawn);
    EXPECT_EQ(redrawn.find("\u2588\x1b[11b") != std::string::npos, c.repeats)
        << "the bar as one block and a count";
    shown.set_size(80, 25);
    shown.feed(redrawn);
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) ASSERT_TRUE(on_blue(shown, x, y)) << x << "," << y;
    for (int x = 10; x <= 21; ++x) ASSERT_EQ(shown.character(x, 5), U'\u2588') << x;
  }
}

}  // namespace
}  // namespace console
