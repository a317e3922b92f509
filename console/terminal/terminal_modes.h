#pragma once
// The modes the console puts the terminal in while it runs, and the way back.

#include <termios.h>

#include <string>

#include "console/terminal_caps.h"

namespace console {

// `user`'s settings turned raw: bytes arrive one at a time as typed, nothing
// is echoed, translated or turned into signals (Ctrl-C, Ctrl-Z and Ctrl-\ come
// as 3, 26 and 28), and output goes out untouched.
termios raw_settings(termios user);

// Sent on taking the terminal: autowrap off, the PC's blinking underline
// cursor, cursor shown.
std::string enter_sequence(const terminal_caps& caps);

// Sent on giving it back: colours reset, the user's own cursor shape, cursor
// shown, autowrap on. The cursor stays where the program left it.
std::string leave_sequence(const terminal_caps& caps);

// As leave_sequence, but first the cursor goes below everything drawn, so that
// the shell's prompt after a signal does not land in the middle of the picture.
std::string leave_below_sequence(const terminal_caps& caps);

}  // namespace console
