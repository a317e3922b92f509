// The fixed notation of the MIN and MAX lines.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "console/number_format.h"

namespace console {
namespace {

// A table pairs floats with their exact expected text, covering rounding, carrying, trimming and
// both ends of the float range; a second test takes the values that have no digits. For 1/128 the
// first seven decimals are 0078125; adding 5 and cutting the last digit leaves 007813.
TEST(FixedNotation, RoundsTheExactSingleToSixDecimalsAndTrims) {
  struct row {
    float value;
    const char* text;
  } rows[] = {
      {4465.0f, "4465"},
      {4935.0f, "4935"},
      {44.650001525878906f, "44.650002"},
      {49.349998474121094f, "49.349998"},
      {42.299999237060547f, "42.299999"},
      {51.700000762939453f, "51.700001"},
      {0.4465f, "0.4465"},
      {3.8f, "3.8"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {9.5f, "9.5"},
      {118800000.0f, "118800000"},
      {79200000.0f, "79200000"},
      {0.000001f, "0.000001"},
      {0.0000004f, "0"},         // below half a millionth
      {0.9999996f, "1"},         // carries into the whole part
      {1.0f / 128, "0.007813"},  // 0.0078125 exactly: a half goes away from zero
      {-1.0f / 128, "-0.007813"},
      {-2.5f, "-2.5"},
      {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},
      {std::numeric_limits<float>::denorm_min(), "0"},
      {16777216.0f, "16777216"},
      {8388607.5f, "8388607.5"},
  };
  for (const row& r : rows) {
    // The bits tell apart rows that print alike, such as 0.0 and -0.0, which both give "0" because
    // -0.0 is not below zero.
    SCOPED_TRACE(::testing::Message() << "bits " << std::hex << std::bit_cast<std::uint32_t>(r.value));
    EXPECT_EQ(fixed_notation(r.value), r.text);
  }
}

TEST(FixedNotation, NotANumberAndInfinities) {
  EXPECT_EQ(fixed_notation(std::numeric_limits<float>::quiet_NaN()), "nan");
  EXPECT_EQ(fixed_notation(std::numeric_limits<float>::infinity()), "inf");
  // The minus sign is set before the check for infinity, so it is kept here.
  EXPECT_EQ(fixed_notation(-std::numeric_limits<float>::infinity()), "-inf");
}

}  // namespace
}  // namespace console
