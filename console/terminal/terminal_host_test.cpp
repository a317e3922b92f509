// The terminal host over descriptors of the test's choosing: a pseudo-terminal
// that is not the process's own, so nothing of the test's standard streams is
// touched.

#include "console/terminal/terminal_host.h"

#include <poll.h>
#include <pty.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/console.h"
#include "console/constream.h"
#include "console/terminal/signals.h"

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

}  // namespace
}  // namespace console
