// Writing the letter-and-digit code, and reading it back.

#include "codes/rkm.h"

#include <gtest/gtest.h>

#include "codes/value_reader.h"

namespace codes {
namespace {

// Each row is written as a code, compared with the expected text, then read back to the same value
// and tolerance, so writer and reader must agree on every letter. A missing tolerance must also
// come back as missing.
TEST(RkmCode, WritesTheLetterInPlaceOfThePoint) {
  struct row {
    const char* ohms;
    std::optional<tolerance> tol;
    const char* code;
  } rows[] = {
      {"4700", five_percent, "4K7J"},
      {"4700", std::nullopt, "4K7"},
      {"0.47", std::nullopt, "R47"},
      {"4.7", std::nullopt, "4R7"},
      {"1000000", std::nullopt, "1M0"},
      {"1000", one_percent, "1K0F"},
      {"10000", one_percent, "10KF"},
      {"100", std::nullopt, "100R"},
      {"1", std::nullopt, "1R0"},
      {"0.1", std::nullopt, "R10"},
      {"0.047", std::nullopt, "47L"},
      {"0.0047", std::nullopt, "4L7"},
      {"0.01", std::nullopt, "10L"},
      {"0.001", std::nullopt, "1L0"},
      {"0.0995", std::nullopt, "99L5"},
      {"4750", one_percent, "4K75F"},
      {"2200000000", std::nullopt, "2G2"},
      {"999000000000", std::nullopt, "999G"},
      {"1000000000000", std::nullopt, "1T0"},
      {"47", tolerance{1, 'L'}, "47RL"},
      {"470000", twenty_percent, "470KM"},
      {"0", std::nullopt, "0R"},
      {"0", twenty_percent, "0RM"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.code);
    const decimal value = *parse_plain(r.ohms);
    EXPECT_EQ(rkm_code(value, r.tol), r.code);
    // 47RL is the delicate case: L marks thousandths in 47L, which is 0.047, but after R it must
    // be read as the tolerance letter, leaving the value at 47.
    const auto back = read_value(r.code);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ohms, value);
    EXPECT_EQ(back->tol, r.tol);
  }
}

}  // namespace
}  // namespace codes
