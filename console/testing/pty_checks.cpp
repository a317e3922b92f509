/*
 * Turns what a pty_terminal shows, and how its program ended, into GoogleTest results whose
 * failure text tells what was found, so that a test can assert on them directly.
 */
#include "console/testing/pty_checks.h"

namespace console::testing {

::testing::AssertionResult shows_colours(const pty_terminal& t, int x, int y, int text, int background) {
  if (t.foreground(x, y) == text_mode_rgb(text) && t.background(x, y) == text_mode_rgb(background))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << x << ", " << y << ") is not colour " << text << " on " << background << t.screen_text();
}

::testing::AssertionResult ended_cleanly(pty_terminal& t) {
  const auto result = t.wait_exit();
  if (!result) return ::testing::AssertionFailure() << "still running" << t.screen_text();
  // A killed program also has status 0 in its exit_result, so the status alone would let it pass.
  if (!result->exited || result->status != 0)
    return ::testing::AssertionFailure()
           << "ended with status " << result->status << ", signal " << result->signal;
  // Rows and columns count from 1, and the size is fixed at 80 x 25, the default; row() has to
  // give all 80 columns, trailing spaces included, to compare equal.
  for (int y = 1; y <= 25; ++y) {
    if (t.row(y) != std::string(80, ' '))
      return ::testing::AssertionFailure() << "row " << y << " not blank" << t.screen_text();
    for (int x = 1; x <= 80; ++x)
      if (!t.default_foreground(x, y) || !t.default_background(x, y))
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") is not in the terminal's default colours" << t.screen_text();
  }
  if (t.cursor_x() != 1 || t.cursor_y() != 1)
    return ::testing::AssertionFailure() << "cursor at (" << t.cursor_x() << ", " << t.cursor_y() << ")";
  if (!same_settings(t.settings(), t.initial_settings()))
    return ::testing::AssertionFailure() << "the terminal's settings were not given back";
  return ::testing::AssertionSuccess();
}

}  // namespace console::testing
