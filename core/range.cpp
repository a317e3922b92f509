#include "core/range.h"

#include <cfloat>
#include <charconv>

// Single precision must mean single precision: no wider intermediate results.
static_assert(FLT_EVAL_METHOD == 0, "build with SSE arithmetic (-msse2 -mfpmath=sse)");

namespace core {

namespace {

// The characters of `size` as a number, read up to the first character that
// cannot continue it (the Enter, the Backspace code or the zero byte). Works
// in double precision like the C library's conversion, whatever the locale.
double convert(const entry_text& size) {
  const char* first = reinterpret_cast<const char*>(size.data());
  double value = 0;
  std::from_chars(first, first + 8, value);
  return value;
}

}  // namespace

void compute_range(const entry_text& size, range_numbers& numbers) {
  // Each step is a single-precision operation on stored singles: the build
  // allows no contraction and the static_assert above no wider evaluation.
  const float range = static_cast<float>(convert(size));
  const float tol = range * numbers.tol;
  const float min = range - tol;
  const float max = range + tol;
  numbers = {range, tol, min, max};
}

void show_range(console::position label, const char* t, const range_numbers& numbers,
                console::constream& out8, console::constream& out2) {
  using console::setxy;
  out8 << setxy(label.x, label.y) << "Tolerance Range " << t;
  out2 << setxy(label.x + 1, label.y + 1) << "MIN: " << numbers.min << " ohms";
  out2 << setxy(label.x + 1, label.y + 2) << "MAX: " << numbers.max << " ohms";
}

}  // namespace core
