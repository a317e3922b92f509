#pragma once
// Emscripten 3.1.6 (Debian bookworm) ships libc++ 13, which lacks C++20
// pieces the code uses: std::bit_cast (the tolerance factors), the
// floating-point std::to_chars and std::from_chars (the number format and the
// range's conversion), and the algorithms of std::ranges that resistor's
// answers and table of commands call (all_of, any_of, find, sort,
// transform). The forms below stand in for them in the WebAssembly build
// only; every source file of it includes this header first.
//
// bit_cast is defined only where the library says it has none. The two
// conversions are templates, so that a library which does have the real
// functions wins the overload resolution (a function beats a template that
// matches as well) and these go unused. They are built on the C library's
// exact conversions; in the module the locale is always "C".

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <concepts>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

// to_chars(first, last, value, fixed or scientific or general, precision).
template <class Floating>
requires same_as<Floating, double> to_chars_result to_chars(char* first, char* last, Floating value,
                                                            chars_format format, int precision) {
  const char* pattern = format == chars_format::fixed        ? "%.*f"
                        : format == chars_format::scientific ? "%.*e"
                                                             : "%.*g";
  char text[400];  // the longest fixed form of a double, 309 digits, and the point
  const int length = std::snprintf(text, sizeof text, pattern, precision, value);
  if (length < 0 || length >= static_cast<int>(sizeof text) || length > last - first)
    return {last, errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, errc{}};
}

// from_chars(first, last, value) in the general format: an optional minus,
// digits with an optional point, an optional exponent; nothing before it
// (no space, no plus sign). Stops at the first character that cannot continue it.
template <class Floating>
requires same_as<Floating, double> from_chars_result from_chars(const char* first, const char* last,
                                                                Floating& value) {
  auto digit = [last](const char* p) { return p < last && *p >= '0' && *p <= '9'; };
  const char* p = first;
  if (p < last && *p == '-') ++p;
  int digits = 0;
  for (; digit(p); ++p) ++digits;
  if (p < last && *p == '.') {
    ++p;
    for (; digit(p); ++p) ++digits;
  }
  if (digits == 0) return {first, errc::invalid_argument};
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* exponent = p + 1;
    if (exponent < last && (*exponent == '-' || *exponent == '+')) ++exponent;
    if (digit(exponent)) {
      p = exponent;
      while (digit(p)) ++p;
    }
  }
  // Out of range, the value is left as it was, as from_chars does.
  const string text(first, p);
  errno = 0;
  const double converted = std::strtod(text.c_str(), nullptr);
  if (errno == ERANGE) return {p, errc::result_out_of_range};
  value = converted;
  return {p, errc{}};
}

}  // namespace std

// The range algorithms, as far as the code uses them: over a whole range,
// with a callable or a member to apply (std::invoke), without projections.
// libc++ 13 has none of them, and says so by leaving __cpp_lib_ranges unset.
#if !defined(__cpp_lib_ranges)
namespace std::ranges {

template <class Range, class Test>
constexpr bool all_of(Range&& range, Test test) {
  for (auto&& each : range)
    if (!std::invoke(test, each)) return false;
  return true;
}

template <class Range, class Test>
constexpr bool any_of(Range&& range, Test test) {
  for (auto&& each : range)
    if (std::invoke(test, each)) return true;
  return false;
}

template <class Range, class Value>
constexpr auto find(Range&& range, const Value& value) {
  return std::find(std::begin(range), std::end(range), value);
}

template <class Range, class Order = std::less<>>
constexpr void sort(Range&& range, Order order = {}) {
  std::sort(std::begin(range), std::end(range), order);
}

template <class Range, class Output, class Apply>
constexpr Output transform(Range&& range, Output out, Apply apply) {
  for (auto&& each : range) *out++ = std::invoke(apply, each);
  return out;
}

}  // namespace std::ranges
#endif
