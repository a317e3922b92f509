// The wide arithmetic of four parts: numbers of up to 512 bits and their
// decimals, against what is known of powers of two and ten, and the
// ranking's nearness of values whose cross products need 256 bits.

#include "big_number.h"

#include <gtest/gtest.h>

#include <string>

#include "combination_search.h"
#include "digits.h"
#include "rational.h"

namespace codes {
namespace {

big_unsigned power(uwide base, int n) {
  big_unsigned p(uwide{1});
  for (int i = 0; i < n; ++i) p = p * big_unsigned(base);
  return p;
}

TEST(BigUnsigned, MultipliesAddsSubtractsAndDividesPast128Bits) {
  // 10^40 = 2^40 × 5^40, and (10^40 + 7) − 10^40 = 7.
  const big_unsigned ten_40 = power(10, 40);
  EXPECT_EQ(ten_40, power(2, 40) * power(5, 40));
  EXPECT_EQ((ten_40 + big_unsigned(uwide{7})) - ten_40, big_unsigned(uwide{7}));
  EXPECT_FALSE(ten_40.narrow());
  EXPECT_EQ(power(10, 38).narrow(), digits::power_of_ten(38));
  // (10^40 · 3 + 5) / 10^20 = 3 · 10^20 rest 5.
  const big_division d = divide(ten_40 * big_unsigned(uwide{3}) + big_unsigned(uwide{5}), power(10, 20));
  EXPECT_EQ(d.quotient, power(10, 20) * big_unsigned(uwide{3}));
  EXPECT_EQ(d.remainder, big_unsigned(uwide{5}));
  // A carry through every limb: 2^448 − 1 + 1 = 2^448.
  EXPECT_EQ(power(2, 448) - big_unsigned(uwide{1}) + big_unsigned(uwide{1}), power(2, 448));
  EXPECT_LT(power(2, 300), power(2, 300) + big_unsigned(uwide{1}));
}

TEST(BigRational, DecimalIsExactWhereItEndsAndRoundedWhereNot) {
  struct row {
    big_rational r;
    const char* text;
    bool exact;
  } rows[] = {
      // Past 128 bits in both members, ending: 3·10^40 / (4·10^40) = 0.75.
      {{power(10, 40) * big_unsigned(uwide{3}), power(10, 40) * big_unsigned(uwide{4})}, "0.75", true},
      // 10^45 / (3 · 10^40) = 33333.3…
      {{power(10, 45), power(10, 40) * big_unsigned(uwide{3})}, "33333.3", false},
      // 2 / 3 with 40 digits of zeros around: 2·10^40 / (3·10^40).
      {{power(10, 40) * big_unsigned(uwide{2}), power(10, 40) * big_unsigned(uwide{3})}, "0.666667", false},
      // A half exactly at the sixth digit does not arise; 1/7 at 10^-40.
      {{big_unsigned(uwide{1}), power(10, 40) * big_unsigned(uwide{7})},
       "0.0000000000000000000000000000000000000000142857",
       false},
      // Within 128 bits the rational's own decimal.
      {{big_unsigned(uwide{1}), big_unsigned(uwide{8})}, "0.125", true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const quotient_result q = decimal_of(r.r, 6);
    EXPECT_EQ(plain_text(q.value), r.text);
    EXPECT_EQ(q.exact, r.exact);
  }
}

TEST(BigRational, JoinsInSeriesAndInParallel) {
  // 1/2 + 1/3 = 5/6, 1/2 ∥ 1/3 = 1/5.
  const big_rational half{big_unsigned(uwide{1}), big_unsigned(uwide{2})};
  const big_rational third{big_unsigned(uwide{1}), big_unsigned(uwide{3})};
  EXPECT_EQ(plain_text(decimal_of(plus(half, third), 6).value), "0.833333");
  EXPECT_EQ(plain_text(decimal_of(parallel(half, third), 6).value), "0.2");
}

// Four 10 MΩ parts in parallel and values beside them: the cross products
// of nearness need more than 128 bits, and equal distances on either side
// must come out equal.
TEST(Ranking, NearnessOfFourPartValuesOnEitherSide) {
  const ranking rank(rational{250'000'000, 1});  // 2.5 MΩ in hundredths
  const combination four = combination_of(
      arrangement::parallel, std::array<part, 4>{1'000'000'000, 1'000'000'000, 1'000'000'000, 1'000'000'000});
  EXPECT_EQ(four.value, rational({250'000'000, 1}));
  EXPECT_GT(four.value.num >> 64, 0u);  // past 64 bits, unreduced
  // 999,999,999 in parallel with three of 10^9 falls short of 2.5 M by about
  // 1/16; the same distance above it ties, a little more does not.
  const combination low = combination_of(
      arrangement::parallel, std::array<part, 4>{1'000'000'000, 1'000'000'000, 1'000'000'000, 999'999'999});
  ASSERT_LT(low.value, rank.target());
  const rational gap{rank.target().num * low.value.den - low.value.num, low.value.den};
  const rational mirror{rank.target().num * gap.den + gap.num, gap.den};
  EXPECT_EQ(rank.nearness(low.value, mirror), std::strong_ordering::equal);
  const rational farther{mirror.num + 1, mirror.den};
  EXPECT_EQ(rank.nearness(low.value, farther), std::strong_ordering::less);
  EXPECT_EQ(rank.nearness(farther, low.value), std::strong_ordering::greater);
  EXPECT_EQ(rank.nearness(four.value, low.value), std::strong_ordering::less);
  EXPECT_TRUE(rank(four, low));
  EXPECT_FALSE(rank(low, four));
}

}  // namespace
}  // namespace codes
