#include "core/entry.h"

namespace core {

namespace {
bool digit(std::uint8_t c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<entry_pattern> pattern_of(const entry_text& size) {
  const std::uint8_t c1 = size[0], c2 = size[1], c3 = size[2];
  if (c1 >= '1' && c1 <= '9') {
    if (digit(c2)) return entry_pattern::two_digit;
    if (c2 == '.' && digit(c3)) return entry_pattern::digit_point_digit;
    if (c2 == enter_key) return entry_pattern::single_digit;
    return std::nullopt;
  }
  if (c1 == '.' && digit(c2) && digit(c3)) return entry_pattern::point_digit_digit;
  return std::nullopt;
}

int zero_count(const entry_text& size) {
  for (int element = 7; element >= 2; --element)
    if (size[static_cast<std::size_t>(element)] == '0') return element - 1;
  return 0;
}

}  // namespace core
