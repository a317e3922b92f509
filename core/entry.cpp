/*
 * Reads an accepted entry's form and zeros from fixed positions, without converting it to a
 * number.
 */
#include "core/entry.h"

namespace core {

entry_pattern pattern_of(const entry_text& size) {
  if (size[0] == '.') return entry_pattern::point_digit_digit;
  if (size[1] == '.') return entry_pattern::digit_point_digit;
  if (size[1] == enter_key) return entry_pattern::single_digit;
  return entry_pattern::two_digit;
}

int zero_count(const entry_text& size) {
  // 4700 has its last zero at element 3, which gives 2.
  for (int element = 7; element >= 2; --element)
    if (size[static_cast<std::size_t>(element)] == '0') return element - 1;
  return 0;
}

}  // namespace core
