/*
 * Builds the raw settings and the escape strings for taking and leaving the terminal, each
 * computed from its arguments alone. Both ways out end in restore_modes, which undoes what
 * enter_sequence set.
 */
#include "console/terminal/terminal_modes.h"

namespace console {

namespace {

constexpr const char* reset_colours = "\x1b[0m";
// The terminal clamps row 999 to its last row, whatever its height, and the newline there scrolls
// up an empty one. The \r is explicit because raw output no longer adds it.
constexpr const char* below_everything = "\x1b[999;1H\r\n";

// On the Linux console CSI n q sets the keyboard LEDs; its own cursor shape
// sequence is CSI ? n c (2: underline, 0: its default).
const char* underline_cursor(const terminal_caps& caps) {
  return caps.linux_console ? "\x1b[?2c" : "\x1b[3 q";
}
const char* default_cursor(const terminal_caps& caps) { return caps.linux_console ? "\x1b[?0c" : "\x1b[0 q"; }

std::string restore_modes(const terminal_caps& caps) {
  return std::string(default_cursor(caps)) + "\x1b[?25h" + "\x1b[?7h";
}

}  // namespace

termios raw_settings(termios user) {
  user.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | BRKINT | ISTRIP | PARMRK);
  user.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  user.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  user.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  user.c_cflag |= CS8;
  // One byte is enough to complete a blocking read, and no timer cuts the wait short.
  user.c_cc[VMIN] = 1;
  user.c_cc[VTIME] = 0;
  return user;
}

std::string enter_sequence(const terminal_caps& caps) {
  return std::string("\x1b[?7l") + underline_cursor(caps) + "\x1b[?25h";
}

std::string leave_sequence(const terminal_caps& caps) { return reset_colours + restore_modes(caps); }

std::string leave_below_sequence(const terminal_caps& caps) {
  return std::string(reset_colours) + below_everything + restore_modes(caps);
}

}  // namespace console
