#pragma once
// Internal to the console: the one live state of the process. Colour streams
// swap their own state in and out of it; the plain operations act on it.

#include <cstdint>

#include "console/constream.h"
#include "console/host.h"
#include "console/screen.h"

namespace console {

struct live_state {
  screen model;  // cells, and the live cursor
  text_window window;
  std::uint8_t attribute = make_attribute(7, 0);
  conbuf* active = nullptr;
  host* bound = nullptr;
  bool input_ended = false;
};

// The console's state. The only global of the console: every stream and every
// plain operation works on this one screen.
live_state& live();

// Moves the cursor to column x, row y of the live window; outside it, ignored.
void go_to(int x, int y);

}  // namespace console
