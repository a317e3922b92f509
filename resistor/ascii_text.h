#pragma once
// Words compared and trimmed in ASCII only, so that what the program matches
// (flags, command names, the locale's character set) never depends on the
// locale it runs in.

#include <cstddef>
#include <string_view>

namespace resistor {

// Whether a and b are equal but for ASCII case.
constexpr bool same_ignoring_case(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The text without the spaces and tabs at either end.
constexpr std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace resistor
