#include "codes/units.h"

#include <array>

namespace codes {

namespace {

// SI prefixes (ISO 80000-1) and the letters IEC 60062 puts in their place in
// the letter-and-digit code; L for milliohms.
constexpr std::array<unit, 6> units = {{
    {-3, "m", 'L'},
    {0, "", 'R'},
    {3, "k", 'K'},
    {6, "M", 'M'},
    {9, "G", 'G'},
    {12, "T", 'T'},
}};

}  // namespace

unit unit_of(const decimal& value) {
  if (value.is_zero()) return units[1];
  if (value < decimal(1, -1)) return units[0];
  const int m = value.magnitude();
  if (m < 3) return units[1];
  if (m >= 12) return units[5];
  return units[static_cast<std::size_t>(m / 3) + 1];
}

}  // namespace codes
