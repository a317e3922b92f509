#pragma once
// The modes a terminal is put in and given back with: what the terminal host
// sends on taking and leaving a terminal, and the browser host on its page.

#include <string>

#include "console/terminal_caps.h"

namespace console {

// Sent with the first screen after taking the terminal: autowrap off, the
// PC's blinking underline cursor, cursor shown.
std::string enter_sequence(const terminal_caps& caps);

// Sent on giving it back at the normal end: colours reset, the user's own
// cursor shape, autowrap on. The cursor stays where the program left it, and
// shown: it was shown on taking the terminal and nothing hides it.
std::string leave_sequence(const terminal_caps& caps);

// As leave_sequence, where the last update left the terminal in its own
// colours already (the programs' closing screen): the modes alone.
std::string leave_in_default_colours_sequence(const terminal_caps& caps);

// As leave_sequence, but first the cursor goes below everything drawn, so that
// the shell's prompt after a stop or a signal does not land in the picture.
std::string leave_below_sequence(const terminal_caps& caps);

}  // namespace console
