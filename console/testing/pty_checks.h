#pragma once
// Checks that the end-to-end tests of both programs share.

#include <gtest/gtest.h>

#include "console/testing/pty_terminal.h"

namespace console::testing {

// Whether (x, y) shows text colour `text` on `background`, both text-mode
// colour numbers.
::testing::AssertionResult shows_colours(const pty_terminal& t, int x, int y, int text, int background);

// Whether the program ended the way both programs must: exit status 0, every
// cell a space in the terminal's own default colours (the programs' light gray
// on black clear, as a terminal shows it), the cursor at the top-left, and the
// terminal's settings as they were before it started.
::testing::AssertionResult ended_cleanly(pty_terminal& t);

}  // namespace console::testing
