#pragma once
// A stretch of resistances, both ends included: the parts a drawer takes
// (1 Ω to 10 MΩ unless narrowed), the totals a divider may have.

#include "codes/decimal.h"

namespace codes {

struct value_span {
  decimal min;
  decimal max;
};

}  // namespace codes
