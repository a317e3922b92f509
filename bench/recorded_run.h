#pragma once
// The screens a program shows for a sequence of keys, taken on the in-memory
// host: every screen shown before a key read, and the last one shown on the
// way out. These are the updates that the terminal receives, one per show.

#include <string_view>
#include <vector>

#include "console/screen.h"

namespace bench {

enum class program { ohms, minmax };

// Runs `which` with `keys` typed as a terminal sends them; returns every
// screen shown, in order.
std::vector<console::screen> recorded_updates(program which, std::string_view keys);

}  // namespace bench
