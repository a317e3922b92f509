#pragma once
// The screens a program shows for a sequence of keys, taken on the in-memory
// host: every screen shown before a key read, and the last one shown on the
// way out. These are the updates that the terminal receives, one per show.

#include <span>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace bench {

enum class program { ohms, minmax };

// The typical road: 4, 7, 0, 0, Enter, A, then N at the closing question.
constexpr std::string_view road = "4700\rAN";

// Runs `which` with `keys` typed as a terminal sends them; returns every
// screen shown, in order.
std::vector<console::screen> recorded_updates(program which, std::string_view keys);

// The rows a renderer has to look at to draw `updates` one after the other on
// a terminal it knows nothing of: all of the first, then in each of the rest
// those that differ from the one before.
int changed_rows(std::span<const console::screen> updates);

}  // namespace bench
