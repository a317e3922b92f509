// The standard-value notice for keyed values.

#include "core/notice.h"

#include <gtest/gtest.h>

#include "core/testing/keyed_entry.h"

namespace core {
namespace {

// Types the keys into the real read_value, so the notice is built from an entry_text just as the
// entry leaves it. A row whose keys are not accepted is recorded as a failure here, but the test
// goes on.
std::string notice_for(std::string_view typed) {
  const testing::keyed_entry entry(typed);
  EXPECT_EQ(entry.result, entry_result::accepted);
  return standard_value_notice(entry.size);
}

TEST(Notice, TellsTheSeriesOrTheNearestStandardValues) {
  // Whole numbers need the Enter at their end; 4.7, .47 and 68000000 end on their last digit. The
  // rows 99 and 9.9 check that the upper neighbour is found in the next decade, 100 and 10. In the
  // row with two Backspaces 14000 shrinks to 140, which lies between 130 and 150.
  struct row {
    const char* keyed;
    const char* notice;
  } rows[] = {
      {"4700\r", "Standard value: E6, E12 and E24 series"},
      {"10\r", "Standard value: E6, E12 and E24 series"},
      {"1\r", "Standard value: E6, E12 and E24 series"},  // a single digit N counts as N0
      {"4.7", "Standard value: E6, E12 and E24 series"},
      {".47", "Standard value: E6, E12 and E24 series"},
      {"68000000", "Standard value: E6, E12 and E24 series"},
      {"12\r", "Standard value: E12 and E24 series"},
      {"8.2", "Standard value: E12 and E24 series"},
      {"5600\r", "Standard value: E12 and E24 series"},
      {"2\r", "Standard value: E24 series"},
      {"910000\r", "Standard value: E24 series"},
      {".05", "Not a standard value; nearest E24 values: 0.047 and 0.051 ohms"},
      {"45\r", "Not a standard value; nearest E24 values: 43 and 47 ohms"},
      {"4500\r", "Not a standard value; nearest E24 values: 4300 and 4700 ohms"},
      {"5\r", "Not a standard value; nearest E24 values: 4.7 and 5.1 ohms"},
      {"99\r", "Not a standard value; nearest E24 values: 91 and 100 ohms"},
      {"99000000", "Not a standard value; nearest E24 values: 91000000 and 100000000 ohms"},
      {".99", "Not a standard value; nearest E24 values: 0.91 and 1 ohms"},
      {"9.9", "Not a standard value; nearest E24 values: 9.1 and 10 ohms"},
      {".09", "Not a standard value; nearest E24 values: 0.082 and 0.091 ohms"},
      {"1.4", "Not a standard value; nearest E24 values: 1.3 and 1.5 ohms"},
      {"14000\b\b\r", "Not a standard value; nearest E24 values: 130 and 150 ohms"},
      {".00", "Zero ohms: a wire link, not a resistor value"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.keyed);
    const std::string notice = notice_for(r.keyed);
    EXPECT_EQ(notice, r.notice);
    // The limit is the one notice.h promises: 75 characters from notice_column 6 end at column 80.
    // The longest text here, for 99000000, has 69.
    EXPECT_LE(notice.size(), 75u);
  }
}

}  // namespace
}  // namespace core
