/*
 * Runs the resistor calculator: it draws a bare resistor, reads a value and a tolerance, then
 * paints the bands and shows the value with its range. run() hands calculation() to the shared
 * loop, which repeats it according to the outcome it returns. Both entries must be accepted before
 * anything is derived, so quitting at a prompt leaves the resistor bare.
 */
#include "ohms/ohms.h"

#include "console/console.h"
#include "core/calculation.h"
#include "core/range.h"
#include "core/texts.h"
#include "core/tolerance.h"
#include "core/value_entry.h"
#include "ohms/bands.h"
#include "ohms/picture.h"
#include "ohms/streams.h"

namespace ohms {

namespace {

using console::setxy;

constexpr int entry_row = 20;

// One calculation, from the set-up of the screen to the answer to the
// closing question.
core::outcome calculation(ohms_streams& s) {
  console::window(1, 1, 80, 25);
  colour_streams(s);
  s.out8 << setxy(32, 2) << "* *  OHMS CONVERSION * *";
  s.out2.setf(std::ios::fixed);

  std::uint8_t tolerance = 0;
  core::range_numbers numbers;
  core::entry_text size{};

  draw_resistor(s);
  s.out8 << setxy(33, 21) << core::quit_hint;
  s.out1 << setxy(19, 23) << core::units_hint;

  if (core::read_value(entry_row, s.out1, size) == core::entry_result::quit) return core::outcome::end;
  if (core::read_tolerance(entry_row, s.out1, tolerance) == core::entry_result::quit)
    return core::outcome::end;

  const band_set bands = derive_bands(size);
  const core::tolerance_choice choice = core::choice_for(tolerance);
  numbers.tol = choice.tol;
  // The bands go over the body drawn before the entry, so this must come after draw_resistor.
  show_bands(s, bands, band_colour_of(choice.band4));
  core::compute_range(size, numbers);
  core::show_range({50, 14}, choice.t, numbers, s.out8, s.out2);
  core::show_value({30, 14}, bands.pieces, s.out5);

  return core::another_calculation(entry_row, size, s.out1, s.out3, s.out8);
}

}  // namespace

int run() { return core::run_calculations<ohms_streams>(calculation); }

}  // namespace ohms
