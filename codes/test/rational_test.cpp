// Exact rationals: order by cross-multiplying in 256 bits, and the decimal
// of a rational, exact where it ends and rounded to six digits where not.

#include "rational.h"

#include <gtest/gtest.h>

#include <string>

namespace codes {
namespace {

uwide pow2(int n) { return uwide{1} << n; }

TEST(Rational, OrdersByValueWhateverItsMembers) {
  EXPECT_EQ(rational({1, 3}), rational({2, 6}));
  EXPECT_LT(rational({1, 3}), rational({334, 1000}));
  EXPECT_GT(rational({1, 3}), rational({333, 1000}));
  EXPECT_EQ(rational({0, 5}), rational({0, 7}));
  // Members past 64 bits, whose cross products need up to 256: (2^127 − 1)/2^126
  // against (2^127 − 3)/(2^126 − 1), which differ only in the last place.
  const rational a{pow2(127) - 1, pow2(126)};
  const rational b{pow2(127) - 3, pow2(126) - 1};
  // a = 2 − 2^-126 and b = 2 − 1/(2^126 − 1): a is the larger.
  EXPECT_GT(a, b);
  EXPECT_LT(b, a);
  EXPECT_EQ(rational({pow2(127) - 2, pow2(126) - 1}), rational({2, 1}));
  // Products whose high halves are equal and low halves decide.
  EXPECT_LT(rational({pow2(100) + 1, pow2(90)}), rational({pow2(100) + 2, pow2(90)}));
}

TEST(Rational, DecimalIsExactWhereTheExpansionEnds) {
  struct row {
    rational r;
    const char* text;
    bool exact;
  } rows[] = {
      {{1, 8}, "0.125", true},
      {{470000, 100}, "4700", true},
      {{1, 3}, "0.333333", false},
      {{2, 3}, "0.666667", false},
      {{200000, 3}, "66666.7", false},
      {{1, 7000000}, "0.000000142857", false},
      // 4932.8125 has eight digits and ends: it is written whole.
      {{78925, 16}, "4932.8125", true},
      // 999999.5 / 1 rounds to six digits only when it does not end; 1999999/3
      // = 666666.333… rounds down, 2000001/3 = 666667 exactly.
      {{1999999, 3}, "666666", false},
      {{2000001, 3}, "666667", true},
      // Rounding that carries into a new digit.
      {{9999995, 10000001}, "0.999999", false},
      {{99999999, 100000001}, "1", false},
      // Members far past 64 bits.
      {{pow2(120), 3}, "443076000000000000000000000000000000", false},
      {{1, pow2(120) + 1}, "0.000000000000000000000000000000000000752316", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const quotient_result q = decimal_of(r.r, 6);
    EXPECT_EQ(plain_text(q.value), r.text);
    EXPECT_EQ(q.exact, r.exact);
  }
  EXPECT_EQ(plain_text(decimal_of({0, 9}, 6).value), "0");
  // An expansion that ends but does not fit a decimal is rounded like one that does not end.
  const quotient_result tiny = decimal_of({1, pow2(123)}, 6);
  EXPECT_FALSE(tiny.exact);
  EXPECT_EQ(plain_text(tiny.value), "0.0000000000000000000000000000000000000940395");
}

TEST(Rational, OfADecimalInAUnit) {
  const rational a = rational_of(decimal(47, 2), -2);  // 4.7 kΩ in hundredths
  EXPECT_EQ(static_cast<long>(a.num), 470000);
  EXPECT_EQ(static_cast<long>(a.den), 1);
  const rational b = rational_of(decimal(47001, -4), -2);  // 4.7001 Ω
  EXPECT_EQ(static_cast<long>(b.num), 47001);
  EXPECT_EQ(static_cast<long>(b.den), 100);
  EXPECT_EQ(rational_of(decimal(1234567891, -12), -2), rational({1234567891, 10000000000}));
}

TEST(Rational, GapOfTwoProducts) {
  EXPECT_EQ(static_cast<long>(gap_of(5, 9).magnitude), 4);
  EXPECT_TRUE(gap_of(5, 9).below);
  EXPECT_FALSE(gap_of(9, 5).below);
  EXPECT_FALSE(gap_of(7, 7).below);
  EXPECT_EQ(static_cast<long>(gap_of(7, 7).magnitude), 0);
}

}  // namespace
}  // namespace codes
