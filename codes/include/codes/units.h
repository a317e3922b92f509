#pragma once
// The unit a value is written in: ohms with an SI prefix, and the letter of
// the letter-and-digit code (RKM) that stands for the same power of ten.

#include <string_view>

#include "codes/decimal.h"

namespace codes {

struct unit {
  int power = 0;               // of ten
  std::string_view si_prefix;  // "m", "", "k", "M", "G", "T"
  char rkm_letter = 'R';       // 'L', 'R', 'K', 'M', 'G', 'T'
};

// The unit a value is written in: milliohms below 0.1 Ω (47 mΩ, 47L), ohms
// up to 999.99… Ω (0.47 Ω, R47, 470 Ω, 470R), then kilo, mega, giga and tera
// (4.7 kΩ, 4K7), the last for everything from 1 TΩ up. Zero is in ohms.
unit unit_of(const decimal& value);

}  // namespace codes
