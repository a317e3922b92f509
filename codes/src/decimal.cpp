#include "codes/decimal.h"

#include "digits.h"
#include "long_decimal.h"
#include "wide.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace codes {

namespace {

using digits::max_digits;

// The signed forms of the shared helpers: every significand of the fast
// path is at most 10^38 - 1 in magnitude, which both kinds of 128-bit
// integer hold.
constexpr wide power_of_ten(int n) { return static_cast<wide>(digits::power_of_ten(n)); }

constexpr wide magnitude_of(wide n) { return n < 0 ? -n : n; }

constexpr int digit_count(wide n) { return digits::digit_count(static_cast<uwide>(magnitude_of(n))); }

bool fits(wide n) { return magnitude_of(n) <= largest_significand(); }

// n × 10^k, or empty when that passes the largest significand.
std::optional<wide> shifted(wide n, int k) {
  if (n == 0) return wide{0};
  if (k < 0 || digit_count(n) + k > max_digits) return std::nullopt;
  const wide r = n * power_of_ten(k);
  if (!fits(r)) return std::nullopt;
  return r;
}

// a and b brought to the smaller of their exponents, or empty when a
// significand would not fit.
struct aligned {
  wide a;
  wide b;
  int exponent;
};

std::optional<aligned> align(const decimal& a, const decimal& b) {
  if (a.is_zero()) return aligned{0, significand_of(b), b.exponent()};
  if (b.is_zero()) return aligned{significand_of(a), 0, a.exponent()};
  const int e = std::min(a.exponent(), b.exponent());
  const auto sa = shifted(significand_of(a), a.exponent() - e);
  const auto sb = shifted(significand_of(b), b.exponent() - e);
  if (!sa || !sb) return std::nullopt;
  return aligned{*sa, *sb, e};
}

wide gcd(wide a, wide b) {
  return static_cast<wide>(
      digits::gcd(static_cast<uwide>(magnitude_of(a)), static_cast<uwide>(magnitude_of(b))));
}

// The digits a long_uint of the slow paths may reach: well within its 115,
// and past anything that can come back to 40.
constexpr int long_reach = 100;

// The sum of two decimals of any length, in long_uint.
std::optional<decimal> long_sum(const decimal& a, const decimal& b) {
  if (a.is_zero()) return b;
  if (b.is_zero()) return a;
  const int e = std::min(a.exponent(), b.exponent());
  const long a_length = long{a.digits()} + a.exponent() - e;
  const long b_length = long{b.digits()} + b.exponent() - e;
  // A number that long once aligned leaves more than 40 digits in the sum.
  if (a_length > long_reach || b_length > long_reach) return std::nullopt;
  long_uint x = long_magnitude(a), y = long_magnitude(b);
  x.scale_by_ten(a.exponent() - e);
  y.scale_by_ten(b.exponent() - e);
  if (a.is_negative() == b.is_negative()) return long_decimal(x += y, e, a.is_negative());
  if (x >= y) return long_decimal(x -= y, e, a.is_negative());
  return long_decimal(y -= x, e, b.is_negative());
}

// a / b for operands of any length: long division, a digit at a time.
quotient_result long_quotient(const decimal& a, const decimal& b, int significant_digits) {
  const bool negative = a.is_negative() != b.is_negative();
  long_uint n = long_magnitude(a), d = long_magnitude(b);
  // n / d × 10^exponent, with n brought to at least d and below 10·d.
  int exponent = a.exponent() - b.exponent();
  const int shift = a.digits() - b.digits();
  if (shift < 0) n.scale_by_ten(-shift);
  if (shift > 0) d.scale_by_ten(shift);
  exponent += shift;
  if (n < d) {
    n.scale_by_ten(1);
    --exponent;
  }
  std::array<int, decimal_digits + 1> digits{};
  int count = 0;
  while (count < static_cast<int>(digits.size()) && !n.is_zero()) {
    int digit = 0;
    while (n >= d) {
      n -= d;
      ++digit;
    }
    digits[static_cast<std::size_t>(count++)] = digit;
    n.scale_by_ten(1);
  }
  significand_builder kept;
  if (n.is_zero() && count <= decimal_digits) {
    for (int i = 0; i < count; ++i) kept.push(digits[static_cast<std::size_t>(i)]);
    return {kept.make(exponent - count + 1, negative), true};
  }
  // One digit past those asked, and whether anything follows it.
  const auto asked = static_cast<std::size_t>(significant_digits);
  wide q = 0;
  for (std::size_t i = 0; i < asked; ++i) q = q * 10 + digits[i];
  bool rest = !n.is_zero();
  for (std::size_t i = asked + 1; i < digits.size(); ++i) rest = rest || digits[i] != 0;
  const int last = digits[asked];
  if (last > 5 || (last == 5 && (rest || q % 2 == 1))) ++q;
  return {make_decimal(negative ? -q : q, exponent - significant_digits + 1), false};
}

}  // namespace

std::optional<decimal> long_decimal(long_uint magnitude, int exponent, bool negative) {
  if (magnitude.is_zero()) return decimal();
  for (;;) {
    long_uint fewer = magnitude;
    if (fewer.divide(10) != 0) break;
    magnitude = fewer;
    ++exponent;
  }
  if (magnitude.digit_count() > decimal_digits) return std::nullopt;
  return decimal_access::of_words(magnitude.limb(0), magnitude.limb(1),
                                  static_cast<std::uint8_t>(magnitude.limb(2)), exponent, negative);
}

std::strong_ordering compare_products(const decimal& a, const decimal& b, const decimal& c,
                                      const decimal& d) {
  // A product's leading digit stands at the sum of its factors' or one
  // above: two sums apart decide by themselves.
  const int left = a.magnitude() + b.magnitude(), right = c.magnitude() + d.magnitude();
  if (left + 1 < right) return std::strong_ordering::less;
  if (right + 1 < left) return std::strong_ordering::greater;
  // Otherwise both products, of up to 80 digits each, at one exponent: the
  // one shifted has at most two digits more than the other.
  long_uint x = long_magnitude(a) * long_magnitude(b), y = long_magnitude(c) * long_magnitude(d);
  const int ex = a.exponent() + b.exponent(), ey = c.exponent() + d.exponent();
  if (ex > ey) x.scale_by_ten(ex - ey);
  if (ey > ex) y.scale_by_ten(ey - ex);
  return x <=> y;
}

wide largest_significand() { return power_of_ten(max_digits) - 1; }

int decimal::digits() const {
  if (fits_wide(*this)) return digit_count(significand_of(*this));
  return long_magnitude(*this).digit_count();
}

int decimal::magnitude() const { return is_zero() ? 0 : exponent_ + digits() - 1; }

std::strong_ordering operator<=>(const decimal& a, const decimal& b) {
  const auto sign = [](const decimal& d) { return d.is_negative() ? -1 : d.is_zero() ? 0 : 1; };
  if (sign(a) != sign(b)) return sign(a) <=> sign(b);
  if (a.is_zero()) return std::strong_ordering::equal;
  // Of two numbers of one sign, the one whose leading digit stands higher is
  // the larger in magnitude; with leading digits level, both significands
  // padded to one length compare as the numbers do.
  const bool negative = a.is_negative();
  std::strong_ordering by_magnitude = a.magnitude() <=> b.magnitude();
  if (by_magnitude == std::strong_ordering::equal) {
    const int length = std::max(a.digits(), b.digits());
    if (length <= max_digits) {
      const wide pa = magnitude_of(significand_of(a)) * power_of_ten(length - a.digits());
      const wide pb = magnitude_of(significand_of(b)) * power_of_ten(length - b.digits());
      by_magnitude = pa <=> pb;
    } else {
      long_uint pa = long_magnitude(a), pb = long_magnitude(b);
      pa.scale_by_ten(length - a.digits());
      pb.scale_by_ten(length - b.digits());
      by_magnitude = pa <=> pb;
    }
  }
  if (!negative || by_magnitude == std::strong_ordering::equal) return by_magnitude;
  return by_magnitude == std::strong_ordering::less ? std::strong_ordering::greater
                                                    : std::strong_ordering::less;
}

std::optional<decimal> sum(const decimal& a, const decimal& b) {
  if (fits_wide(a) && fits_wide(b)) {
    if (const auto x = align(a, b)) {
      const wide s = x->a + x->b;
      if (fits(s)) return make_decimal(s, x->exponent);
    }
  }
  return long_sum(a, b);
}

std::optional<decimal> difference(const decimal& a, const decimal& b) { return sum(a, b.negated()); }

std::optional<decimal> product(const decimal& a, const decimal& b) {
  if (a.is_zero() || b.is_zero()) return decimal();
  const int length = a.digits() + b.digits();
  if (length > decimal_digits + 1) return std::nullopt;
  wide p = 0;
  if (length <= max_digits + 1 && !__builtin_mul_overflow(significand_of(a), significand_of(b), &p) &&
      fits(p))
    return make_decimal(p, a.exponent() + b.exponent());
  return long_decimal(long_magnitude(a) * long_magnitude(b), a.exponent() + b.exponent(),
                      a.is_negative() != b.is_negative());
}

quotient_result quotient(const decimal& a, const decimal& b, int significant_digits) {
  if (b.is_zero()) return {decimal(), false};
  if (a.is_zero()) return {decimal(), true};
  significant_digits = std::clamp(significant_digits, 1, 30);
  if (a.digits() > 36 || b.digits() > 36) return long_quotient(a, b, significant_digits);
  const bool negative = a.is_negative() != b.is_negative();
  wide n = magnitude_of(significand_of(a));
  wide d = magnitude_of(significand_of(b));
  const wide g = gcd(n, d);
  n /= g;
  d /= g;
  int exponent = a.exponent() - b.exponent();

  if (const auto k = digits::ending_scale(static_cast<uwide>(d))) {
    const wide scale = power_of_ten(*k) / d;
    wide exact = 0;
    if (!__builtin_mul_overflow(n, scale, &exact) && fits(exact))
      return {make_decimal(negative ? -exact : exact, exponent - *k), true};
  }

  // Long division to one digit more than asked, then rounding on that digit
  // and the remainder: the quotient does not end (or does not fit), so it is
  // never exactly halfway.
  // First bring n below 10·d and at or above d, so that each step yields one
  // digit; with operands of at most 36 digits nothing here passes 38.
  while (n / 10 >= d) {
    d *= 10;
    ++exponent;
  }
  while (n < d) {
    n *= 10;
    --exponent;
  }
  wide q = 0;
  for (int i = 0; i <= significant_digits; ++i) {
    q = q * 10 + n / d;
    n = (n % d) * 10;
  }
  exponent -= significant_digits;
  const wide last = q % 10;
  q /= 10;
  if (last > 5 || (last == 5 && n > 0) || (last == 5 && n == 0 && q % 2 == 1)) ++q;
  ++exponent;
  return {make_decimal(negative ? -q : q, exponent), false};
}

void append_plain_text(std::string& out, const decimal& d) {
  char digits[48] = {};
  std::size_t length = 0;
  constexpr std::uint64_t ten_to_19 = 10000000000000000000ULL;
  const auto nineteen = [&](std::uint64_t low) {
    for (int i = 0; i < 19; ++i, low /= 10) digits[length++] = static_cast<char>('0' + low % 10);
  };
  uwide n = 0;
  if (fits_wide(d)) {
    n = static_cast<uwide>(magnitude_of(significand_of(d)));
  } else {
    long_uint m = long_magnitude(d);
    while (!m.fits_128()) nineteen(m.divide(ten_to_19));
    n = m.low_128();
  }
  // In 64-bit pieces: 128-bit division is a library call.
  while (n > UINT64_MAX) {
    nineteen(static_cast<std::uint64_t>(n % ten_to_19));
    n /= ten_to_19;
  }
  auto rest = static_cast<std::uint64_t>(n);
  do {
    digits[length++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  // The digits stand in `digits` from the last one; in order, they go out in
  // a few appends rather than one at a time.
  char ordered[48];
  for (std::size_t i = 0; i < length; ++i) ordered[i] = digits[length - 1 - i];

  if (d.is_negative()) out += '-';
  const int e = d.exponent();
  if (e >= 0) {
    out.append(ordered, length);
    out.append(static_cast<std::size_t>(e), '0');
    return;
  }
  const auto fraction = static_cast<std::size_t>(-e);
  if (length <= fraction) {
    out.append("0.", 2);
    out.append(fraction - length, '0');
    out.append(ordered, length);
    return;
  }
  out.append(ordered, length - fraction);
  out += '.';
  out.append(ordered + (length - fraction), fraction);
}

std::string plain_text(const decimal& d) {
  std::string text;
  append_plain_text(text, d);
  return text;
}

std::optional<decimal> parse_plain(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  significand_builder n;
  int exponent = 0;
  bool point = false;
  bool any = false;
  // Zeros after the last other digit count only once a digit follows them:
  // 0.50000000000000000000000000000000000000000 has one significant digit.
  long zeros_before_point = 0, zeros_after_point = 0;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    any = true;
    if (c == '0') {
      if (n.count() == 0 && point) --exponent;
      if (n.count() != 0) ++(point ? zeros_after_point : zeros_before_point);
      continue;
    }
    if (n.count() + zeros_before_point + zeros_after_point + 1 > decimal_digits) return std::nullopt;
    for (long i = 0; i < zeros_before_point + zeros_after_point; ++i) n.push(0);
    exponent -= static_cast<int>(zeros_after_point);
    zeros_before_point = zeros_after_point = 0;
    n.push(c - '0');
    if (point) --exponent;
  }
  if (!any) return std::nullopt;
  return n.make(exponent + static_cast<int>(zeros_before_point), negative);
}

}  // namespace codes
