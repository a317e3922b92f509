// Exact decimals: one number has one form, orders as numbers do, and adds,
// multiplies and divides without a binary rounding anywhere.

#include "codes/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "wide.h"

namespace codes {
namespace {

// Text that does not parse is recorded as a failure showing that text, and the caller goes on with
// zero, so a bad literal never dereferences an empty optional.
decimal d(std::string_view text) {
  const auto parsed = parse_plain(text);
  EXPECT_TRUE(parsed) << text;
  return parsed.value_or(decimal());
}

// The significand sheds its trailing zeros and the exponent rises by one for each: 4700 × 10^0
// becomes 47 × 10^2. The magnitude is the exponent of the leading digit, digits + exponent - 1, so
// 2 + 2 - 1 = 3 here and 2 - 2 - 1 = -1 for 0.47.
TEST(Decimal, EqualNumbersHaveOneForm) {
  EXPECT_EQ(decimal(4700, 0), decimal(47, 2));
  EXPECT_EQ(decimal(470, -1), decimal(47, 0));
  EXPECT_EQ(decimal(0, 5), decimal());
  EXPECT_EQ(significand_of(decimal(4700, 0)), 47);
  EXPECT_EQ(decimal(4700, 0).exponent(), 2);
  EXPECT_EQ(decimal(4700, 0).digits(), 2);
  EXPECT_EQ(decimal(4700, 0).magnitude(), 3);
  EXPECT_EQ(decimal(47, -2).magnitude(), -1);
}

TEST(Decimal, TakesEveryIntegerOfUpTo64BitsAndKeepsZeroUnsigned) {
  EXPECT_EQ(plain_text(decimal(std::numeric_limits<std::uint64_t>::max(), 0)), "18446744073709551615");
  // The lowest 64-bit integer has no positive counterpart in its own type, so taking its sign off
  // there would overflow.
  EXPECT_EQ(plain_text(decimal(std::numeric_limits<std::int64_t>::min(), -1)), "-922337203685477580.8");
  EXPECT_EQ(plain_text(decimal(-470, 0)), "-470");
  EXPECT_EQ(decimal(-470, 0), decimal(-47, 1));
  // Zero has one form whatever made it: no sign and the exponent 0.
  EXPECT_EQ(*sum(decimal(-5, 3), decimal(5, 3)), decimal());
  EXPECT_FALSE(sum(decimal(-5, 3), decimal(5, 3))->is_negative());
  EXPECT_EQ(decimal().negated(), decimal());
  EXPECT_EQ(decimal().scaled(5), decimal());
  EXPECT_FALSE(decimal().negated().is_negative());
  EXPECT_EQ(decimal(47, 0).negated(), decimal(-47, 0));
  EXPECT_EQ(decimal(-47, 0).negated().negated(), decimal(-47, 0));
}

TEST(Decimal, SignificandsPastSixtyFourBitsKeepEveryDigit) {
  const wide two_to_64 = wide{1} << 64;
  // 2^64 - 1 is the last significand to fit 64 bits and 2^64 the first that does not. The negative
  // one ends in zeros, so with the exponent -3 it comes down to -2^64 exactly.
  for (const wide s :
       {two_to_64 - 1, two_to_64, two_to_64 * 10 + 7, -(two_to_64 * 1000), largest_significand()}) {
    const decimal x = make_decimal(s, -3);
    SCOPED_TRACE(plain_text(x));
    EXPECT_EQ(*parse_plain(plain_text(x)), x);
    // Taking off 0.001 and adding it back makes a borrow and then a carry cross the 64-bit
    // boundary: 2^64 goes to 2^64 - 1 and returns.
    const auto less = difference(x, decimal(1, -3));
    ASSERT_TRUE(less);
    EXPECT_EQ(sum(*less, decimal(1, -3)), x);
  }
  // Trailing zeros leave a significand of more than 64 bits as well.
  const decimal thousand_times = make_decimal(two_to_64 * 1000, 0);
  // 2^64 ends in 6, so just the three zeros of the factor 1000 move into the exponent.
  EXPECT_EQ(thousand_times.exponent(), 3);
  EXPECT_EQ(significand_of(thousand_times), two_to_64);
  EXPECT_EQ(plain_text(thousand_times), "18446744073709551616000");
}

TEST(Decimal, OrdersAsNumbersDo) {
  // Each row: a number below the next, across signs, lengths and exponents.
  const char* ascending[] = {"-1000",  "-999.5", "-1", "-0.001",  "0",   "0.000999", "0.001",
                             "0.0999", "0.1",    "1",  "1.00001", "9.9", "10",       "4700"};
  // Neighbours alone are compared, in both directions. Significands by themselves would mislead:
  // 9.9 is 99 × 10^-1 and 10 is 1 × 10^1, yet 9.9 is the lower.
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    SCOPED_TRACE(std::string(ascending[i]) + " < " + ascending[i + 1]);
    EXPECT_LT(d(ascending[i]), d(ascending[i + 1]));
    EXPECT_GT(d(ascending[i + 1]), d(ascending[i]));
  }
}

TEST(Decimal, WritesPositionalNotation) {
  struct row {
    decimal number;
    const char* text;
  } rows[] = {
      {decimal(4465, 0), "4465"}, {decimal(47, -2), "0.47"},
      {decimal(121, -2), "1.21"}, {decimal(99, 9), "99000000000"},
      {decimal(1, -3), "0.001"},  {decimal(-444444, -5), "-4.44444"},
      {decimal(), "0"},           {decimal(1005, -1), "100.5"},
      {decimal(-5, -1), "-0.5"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(plain_text(r.number), r.text);
    EXPECT_EQ(parse_plain(r.text), r.number);
  }
}

TEST(Decimal, ParsesOnlyPositionalNotation) {
  for (const char* text : {"", "-", ".", "1.2.3", "1e3", "+1", "4k7", " 1", "1,5"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_plain(text));
  }
  // Zeros at both ends drop out: 007.50 is read as 750 × 10^-2 and held as 75 × 10^-1.
  EXPECT_EQ(parse_plain("007.50"), decimal(75, -1));
  EXPECT_EQ(parse_plain(".5"), decimal(5, -1));
  // Only significant digits count against the 40 a decimal holds; zeros
  // after the last of them, or between them, are placed exactly.
  EXPECT_EQ(parse_plain("0.5" + std::string(60, '0')), decimal(5, -1));
  EXPECT_EQ(parse_plain("47" + std::string(30, '0')), decimal(47, 30));
  EXPECT_EQ(parse_plain("40.05"), decimal(4005, -2));
  EXPECT_EQ(parse_plain("100.0010"), decimal(100001, -3));
  EXPECT_FALSE(parse_plain("1" + std::string(39, '0') + "1")) << "41 significant digits";
  EXPECT_EQ(parse_plain("1" + std::string(38, '0') + "1")->digits(), 40);
}

// Significands of 39 and 40 digits pass 128 bits; every operation keeps
// them whole, as it keeps the shorter ones.
TEST(Decimal, FortyDigitsAreKeptWhole) {
  const std::string forty(40, '9');
  struct row {
    std::string text;
    int digits;
  } rows[] = {
      {forty, 40},
      {"-" + forty, 40},
      {"0." + forty, 40},
      {"1" + std::string(38, '0') + "1", 40},
      {"340282366920938463463374607431768211457", 39},  // 2^128 + 1
      {"1.048808848170151546991453513679937598", 37},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const decimal x = d(r.text);
    EXPECT_EQ(plain_text(x), r.text);
    EXPECT_EQ(x.digits(), r.digits);
    // One unit in the last place of x. Where the digits are 1, 38 zeros and 1, this leaves 10^39
    // before scaling, which is held as a single digit.
    const auto less = difference(x, decimal(1, x.exponent()));
    ASSERT_TRUE(less);
    EXPECT_LT(*less, x);
    // For minus forty nines, the step down gave -10^40. Lining that up with 1 takes 41 digits,
    // though the sum has 40 again, so the limit must apply to the result and not to the aligned
    // operands.
    EXPECT_EQ(sum(*less, decimal(1, x.exponent())), x);
  }
  // Ordered digit by digit, past the 38 a 128-bit integer holds.
  EXPECT_LT(d("1" + std::string(38, '0') + "1"), d("1" + std::string(38, '0') + "2"));
  EXPECT_LT(d("9." + std::string(39, '9')), d("10"));
  EXPECT_GT(d("-9." + std::string(39, '9')), d("-10"));
  EXPECT_LT(d("1.048808848170151546991453513679937598475"), d("1.048808848170151546991453513679937598476"));
  // Products and quotients reach them and refuse what passes them.
  EXPECT_EQ(plain_text(*product(d("99999999999999999999"), d("99999999999999999999"))),
            "9999999999999999999800000000000000000001");
  // (10^20 - 1) × (10^21 - 1) has 41 digits and ends in 1, so there is no trailing zero to shed
  // and it cannot be held.
  EXPECT_FALSE(product(d("99999999999999999999"), d("999999999999999999999")));
  // 10^40 is written with 41 digits but has the significand 1, so it fits; adding 0.1 instead
  // leaves 41 significant digits.
  EXPECT_EQ(plain_text(*sum(d(forty), decimal(1, 0))), "1" + std::string(40, '0'));
  EXPECT_FALSE(sum(d(forty), decimal(1, -1)));
  // The 6 limits only quotients that do not end. This one ends, so all 40 threes are kept.
  const quotient_result third = quotient(d(forty), decimal(3, 0), 6);
  EXPECT_EQ(plain_text(third.value), "3333333333333333333333333333333333333333");
  EXPECT_TRUE(third.exact);
  const quotient_result seventh = quotient(decimal(1, 0), d("7" + std::string(38, '0') + "1"), 6);
  EXPECT_EQ(plain_text(seventh.value), "0.000000000000000000000000000000000000000142857");
  EXPECT_FALSE(seventh.exact);
}

TEST(Decimal, ArithmeticIsExact) {
  // 1.1 ± 10 %: the range of the colour code, never 0.9900000000000001.
  const decimal value = d("1.1");
  // A tenth of 1.1 is 0.11, which gives 0.99 and 1.21 as the two ends.
  const decimal spread = *product(value, d("0.1"));
  EXPECT_EQ(plain_text(*difference(value, spread)), "0.99");
  EXPECT_EQ(plain_text(*sum(value, spread)), "1.21");
  EXPECT_EQ(plain_text(*sum(d("0.1"), d("0.2"))), "0.3");
  EXPECT_EQ(plain_text(*product(d("4700"), d("0.95"))), "4465");
  // Both are aligned to 10^-3 first: 1 - 10^15 is fifteen nines below zero, three of them after
  // the point.
  EXPECT_EQ(plain_text(*difference(d("0.001"), d("1000000000000"))), "-999999999999.999");
}

TEST(Decimal, ArithmeticRefusesWhatADecimalCannotHold) {
  const decimal big = d(std::string(40, '9'));
  EXPECT_FALSE(sum(big, decimal(2, -1)));
  // Three times forty nines is 2, 39 nines and 7: 41 digits with no zero to drop.
  EXPECT_FALSE(product(big, decimal(3, 0)));
  EXPECT_FALSE(sum(decimal(1, 40), decimal(1, -40)));  // 81 digits once aligned
  EXPECT_FALSE(sum(decimal(1, 400), decimal(1, -400)));
  EXPECT_TRUE(sum(big, decimal(-1, 0)));
  // Equal exponents need no alignment, so even 10^400 cancels to zero; it is the distance between
  // exponents that makes the sums above too long.
  EXPECT_TRUE(sum(decimal(1, 400), decimal(-1, 400)));
}

// A quotient ends when its reduced divisor has no prime factor but 2 and 5: 0.05 / 0.4 is 1/8 and
// ends, 20 / 4.5 is 40/9 and does not.
TEST(Decimal, QuotientsThatEndAreExactAndOthersHaveSixDigits) {
  struct row {
    const char* a;
    const char* b;
    const char* quotient;
    bool exact;
  } rows[] = {
      {"1", "8", "0.125", true},
      {"20", "4.5", "4.44444", false},
      {"1", "3", "0.333333", false},
      {"2", "3", "0.666667", false},
      {"-40", "4.6", "-8.69565", false},
      {"100", "7", "14.2857", false},
      {"1", "1024", "0.0009765625", true},  // ends, so every digit is kept
      {"0.05", "0.4", "0.125", true},
      {"0", "3", "0", true},
      {"999999", "1000001", "0.999998", false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.a) + " / " + r.b);
    const quotient_result q = quotient(d(r.a), d(r.b), 6);
    EXPECT_EQ(plain_text(q.value), r.quotient);
    EXPECT_EQ(q.exact, r.exact);
  }
  // Rounding carries into a new digit.
  EXPECT_EQ(plain_text(quotient(d("9999996"), d("1000000.1"), 6).value), "10");
}

}  // namespace
}  // namespace codes
