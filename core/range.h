#pragma once
// The tolerance range: the keyed value, the deviation, the lowest and the
// highest resistance, all single precision.

#include "console/constream.h"
#include "console/screen.h"
#include "core/entry.h"

namespace core {

struct range_numbers {
  float range = 0;  // the keyed resistance in ohms
  float tol = 0;    // first the tolerance fraction, then the deviation in ohms
  float min = 0;
  float max = 0;
};

// Converts `size` to `range` and, from the fraction in `tol`, sets the
// deviation, `min` and `max`. Every step is rounded to single precision
// before the next one computes from it.
void compute_range(const entry_text& size, range_numbers& numbers);

// "Tolerance Range " and `t` at `label` through `out8`; the MIN and MAX lines
// one column right and one and two rows down through `out2`, the numbers in
// its fixed-point notation, which the caller has switched on with setf: six
// decimals, trailing zeros and a bare point removed (4465, 44.650002).
void show_range(console::position label, const char* t, const range_numbers& numbers,
                console::constream& out8, console::constream& out2);

}  // namespace core
