#pragma once
// The console's fixed-point notation, the one way the programs print numbers.

#include <string>

namespace console {

// The exact single-precision value rounded to six decimals, a half going away
// from zero; then trailing zeros, and a point left bare, are removed. No sign
// but "-" for a negative value, no grouping, no padding, always "." as the
// point. 4465 gives "4465"; 44.650001525878906 gives "44.650002"; 0.4465 gives
// "0.4465". Not-a-number gives "nan", infinities "inf" and "-inf".
std::string fixed_notation(float value);

}  // namespace console
