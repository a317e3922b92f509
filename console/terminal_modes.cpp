#include "console/terminal_modes.h"

#include <string_view>

namespace console {

namespace {

constexpr std::string_view reset_colours = "\x1b[m";
constexpr std::string_view below_everything = "\x1b[999;1H\r\n";

// On the Linux console CSI n q sets the keyboard LEDs; its own cursor shape
// sequence is CSI ? n c (2: underline, 0: its default).
std::string_view underline_cursor(const terminal_caps& caps) {
  return caps.linux_console ? "\x1b[?2c" : "\x1b[3 q";
}
std::string_view default_cursor(const terminal_caps& caps) {
  return caps.linux_console ? "\x1b[?0c" : "\x1b[0 q";
}

// The modes a background process may still put back: nothing moves, nothing
// shows, whatever the shell is drawing meanwhile. The cursor was shown on
// taking the terminal and is never hidden, so it is left as it is.
std::string restore_modes(const terminal_caps& caps) {
  std::string modes(default_cursor(caps));
  modes += "\x1b[?7h";
  return modes;
}

}  // namespace

std::string enter_sequence(const terminal_caps& caps) {
  std::string enter = "\x1b[?7l";
  enter += underline_cursor(caps);
  enter += "\x1b[?25h";
  return enter;
}

std::string leave_sequence(const terminal_caps& caps) {
  std::string leave(reset_colours);
  leave += restore_modes(caps);
  return leave;
}

std::string leave_in_default_colours_sequence(const terminal_caps& caps) { return restore_modes(caps); }

std::string leave_below_sequence(const terminal_caps& caps) {
  std::string leave(reset_colours);
  leave += below_everything;
  leave += restore_modes(caps);
  return leave;
}

}  // namespace console
