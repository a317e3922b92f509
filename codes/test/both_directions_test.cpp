// Bands read from either end: both readings when both are valid, the one
// whose value belongs to the series its tolerance implies first.

#include <gtest/gtest.h>

#include <string>

#include "codes/colour_code.h"
#include "test_support.h"

namespace codes {
namespace {

using testing::colours;
using testing::names;

TEST(BothDirections, TheLikelierReadingComesFirst) {
  struct row {
    const char* bands;  // as given
    const char* first;  // the first reading's value, bands in its reading order
    bool first_reversed;
    const char* second;  // "" when there is one reading
    bool by_series;
  } rows[] = {
      // 10 kΩ ±1 % is E96; read the other way, 120 Ω ±1 % is not.
      {"brown black black red brown", "10000 brown black black red brown", false,
       "120 brown red black black brown", true},
      // Held the other way round, the same resistor reads the same.
      {"brown red black black brown", "10000 brown black black red brown", true,
       "120 brown red black black brown", true},
      // 2.2 kΩ ±1 % is no E96 value (E96 has 2.21 k); 11 kΩ ±2 % is E48.
      {"red red black brown brown", "11000 brown brown black red red", true, "2200 red red black brown brown",
       true},
      // 220 Ω ±20 % is E6; 1.2 kΩ ±20 % is not.
      {"red red brown", "220 red red brown", false, "1200 brown red red", true},
      {"brown red red", "220 red red brown", true, "1200 brown red red", true},
      // 1 kΩ and 110 Ω at ±1 % are both E96: the order as given decides.
      {"brown black black brown brown", "1000 brown black black brown brown", false,
       "110 brown brown black black brown", false},
      // Neither 22 kΩ ±1 % nor 12 kΩ ±2 % is in its series: the order as given decides.
      {"red red black red brown", "22000 red red black red brown", false, "12000 brown red black red red",
       false},
      // Only one end reads: gold is no digit.
      {"yellow violet red gold", "4700 yellow violet red gold", false, "", false},
      {"gold red violet yellow", "4700 yellow violet red gold", true, "", false},
      // From the other end the fifth band would be black, which is no tolerance.
      {"brown black black red brown red", "10000 brown black black red brown red", false, "", false},
      // A code that reads the same both ways is one reading.
      {"red black red", "2000 red black red", false, "", false},
      {"black", "0 black", false, "", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.bands);
    const auto read = read_bands(colours(r.bands));
    ASSERT_TRUE(read);
    const std::size_t expected_count = std::string(r.second).empty() ? 1 : 2;
    ASSERT_EQ(read->count, expected_count);
    const reading& first = read->all[0];
    EXPECT_EQ(plain_text(first.ohms) + " " + names(first.bands), r.first);
    EXPECT_EQ(first.reversed, r.first_reversed);
    if (expected_count == 2) {
      const reading& second = read->all[1];
      EXPECT_EQ(plain_text(second.ohms) + " " + names(second.bands), r.second);
      EXPECT_EQ(second.reversed, !r.first_reversed);
    }
    EXPECT_EQ(read->ordered_by_series, r.by_series);
  }
}

TEST(BothDirections, WhenNeitherEndReadsTheRefusalIsThatOfTheOrderGiven) {
  const auto read = read_bands(colours("gold gold gold gold"));
  ASSERT_FALSE(read);
  const auto& refused = std::get<misplaced_band>(read.refused());
  EXPECT_EQ(refused.position, 1);
  EXPECT_EQ(refused.role, band_role::digit);

  // Given: black cannot be the first digit. Reversed: black is no tolerance.
  const auto black_first = read_bands(colours("black red red white"));
  ASSERT_FALSE(black_first);
  EXPECT_TRUE(std::get<misplaced_band>(black_first.refused()).first_digit);
}

}  // namespace
}  // namespace codes
