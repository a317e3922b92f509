#pragma once
// Reading what one step of a program sent from the master side of its
// pseudo-terminal, into an emulator that checks what it shows.

#include <string>

#include "bench/emulator.h"
#include "console/screen.h"

namespace bench {

// Reads until `shown` shows `model` and then nothing more arrives for a
// while, so that bytes sent after the last visible change (the end of a
// synchronized update) still count for this step. False, with the difference
// in `why`, when the screen is not reached within two seconds.
bool drain_until_shown(int master, emulator& shown, const console::screen& model, std::string& bytes,
                       std::string& why);

// Reads until nothing more arrives for a while.
void drain_quiet(int master, emulator& shown, std::string& bytes);

}  // namespace bench
