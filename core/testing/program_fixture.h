#pragma once
// A test fixture for the programs on the in-memory host: keys typed, the
// program's run() on them, every screen it showed while it waited for a key.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/screen.h"
#include "console/testing/memory_host.h"
#include "console/testing/screen_text.h"

namespace core::testing {

// Both programs write on blue.
constexpr std::uint8_t on_blue(int text) { return console::make_attribute(text, 1); }

// Whether columns `from` to `to` of row y are blank blue.
inline bool blank_blue(const console::screen& s, int y, int from = 1, int to = console::columns) {
  return console::testing::blank_on(s, y, from, to, 1);
}

// A text where it stands on the screen, in its attribute.
struct text_at {
  int x, y;
  std::string_view text;  // UTF-8, the block characters among it
  std::uint8_t attr;
};

// The code page 437 bytes of a text written in UTF-8: at each place the byte
// whose UTF-8 form (cp437_utf8(), the console's own) stands there, the
// lowest for a space. Whatever no byte shows fails the test.
inline std::vector<std::uint8_t> cp437_of(std::string_view utf8) {
  std::vector<std::uint8_t> bytes;
  while (!utf8.empty()) {
    int found = 1;
    while (found < 256 && !utf8.starts_with(console::cp437_utf8(static_cast<std::uint8_t>(found)))) ++found;
    if (found == 256) {
      ADD_FAILURE() << "no code page 437 character at the start of " << ::testing::PrintToString(utf8);
      break;
    }
    const std::string_view form = console::cp437_utf8(static_cast<std::uint8_t>(found));
    bytes.push_back(static_cast<std::uint8_t>(found));
    utf8.remove_prefix(form.size());
  }
  return bytes;
}

// Checks each text and its colours where it stands.
inline void expect_texts(const console::screen& s, std::initializer_list<text_at> texts) {
  SCOPED_TRACE(console::testing::picture(s));
  for (const text_at& t : texts) {
    const int length = static_cast<int>(cp437_of(t.text).size());
    EXPECT_EQ(console::testing::row_text(s, t.y, t.x, t.x + length - 1), t.text)
        << "at " << t.x << "," << t.y;
    for (int x = t.x; x < t.x + length; ++x) EXPECT_EQ(s.at(x, t.y).attr, t.attr) << x << "," << t.y;
  }
}

// A whole screen as a program shows it: `texts` on blue, nothing else, the
// cursor at `cursor`.
inline console::screen screen_of(std::initializer_list<text_at> texts, console::position cursor) {
  console::screen s;
  for (int y = 1; y <= console::rows; ++y)
    for (int x = 1; x <= console::columns; ++x) s.at(x, y) = {' ', on_blue(7)};
  for (const text_at& t : texts) {
    int x = t.x;
    for (std::uint8_t c : cp437_of(t.text)) s.at(x++, t.y) = {c, t.attr};
  }
  s.cursor = cursor;
  return s;
}

// Whether `shown` is `expected` as the user sees it: the characters and the
// cursor, and the colours of every cell (of a blank only its background,
// since its text colour does not show). A failure shows both pictures of
// each side by side.
inline ::testing::AssertionResult looks_like(const console::screen& shown, const console::screen& expected) {
  using console::testing::attribute_picture;
  using console::testing::blank_text;
  using console::testing::picture;
  const std::string difference = console::testing::screen_pictures_difference(
      {picture(expected), attribute_picture(expected, blank_text::hidden)},
      {picture(shown), attribute_picture(shown, blank_text::hidden)});
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

template <int (*run)()>
class program_fixture : public ::testing::Test {
 protected:
  program_fixture() { keys.record_shows(true); }

  int run_with(std::string_view typed) {
    keys.type(typed);
    return run();
  }
  // The screen the user saw while the program waited for key number n (from 0).
  const console::screen& waiting_for_key(std::size_t n) const { return keys.history().at(n); }

  // The program run afresh on `typed` on a host of its own: it must return 0
  // and leave the screen cleared for the exit. The host tells what it read.
  static console::testing::memory_host run_alone(std::string_view typed) {
    console::testing::memory_host alone;
    console::host_binding bound_alone(alone);
    alone.type(typed);
    EXPECT_EQ(run(), 0);
    const console::screen& end = console::current_screen();
    EXPECT_TRUE(console::testing::cleared_for_exit(end)) << console::testing::picture(end);
    return alone;
  }

  console::testing::memory_host keys;
  console::host_binding bound{keys};
};

}  // namespace core::testing
