#pragma once
// Small helpers for the readers: ASCII case, digits and blanks. Words are compared in
// ASCII case only, so a reader's result never depends on the locale.

#include <span>
#include <string>
#include <string_view>

namespace codes {

constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether a and b are equal but for ASCII case.
constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The ASCII digits at the front of `s`, taken off it.
constexpr std::string_view take_digits(std::string_view& s) {
  std::size_t n = 0;
  while (n < s.size() && is_digit(s[n])) ++n;
  const std::string_view digits = s.substr(0, n);
  s.remove_prefix(n);
  return digits;
}

// The text without the spaces and tabs at either end.
constexpr std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// `s` without the first of `units` (longest first) that ends it, in any
// ASCII case, and without the blanks before it; `s` itself when none does.
constexpr std::string_view without_unit(std::string_view s, std::span<const std::string_view> units) {
  for (const std::string_view unit : units)
    if (s.size() >= unit.size() && same_ignoring_case(s.substr(s.size() - unit.size()), unit))
      return trim(s.substr(0, s.size() - unit.size()));
  return s;
}

}  // namespace codes
