#include "minmax/minmax.h"

#include "console/console.h"
#include "console/constream.h"
#include "core/calculation.h"
#include "core/range.h"
#include "core/readout.h"
#include "core/texts.h"
#include "core/tolerance.h"
#include "core/value_entry.h"

namespace minmax {

namespace {

using console::constream;
using console::setbk;
using console::setclr;
using console::setxy;

constexpr int entry_row = 12;

// The colour streams of one calculation, created in this order and, being
// members, destroyed in the reverse order.
struct streams {
  constream out1;  // white on blue: units hint, the entry row
  constream out2;  // light green on blue: MIN and MAX lines
  constream out3;  // light red on blue: the notice line
  constream out5;  // white on blue: the value readout
  constream out8;  // yellow on blue: title, quit hint, tolerance label, closing question
};

// One calculation, from the set-up of the screen to the answer to the
// closing question.
core::outcome calculation(streams& s) {
  console::window(1, 1, 80, 25);
  s.out1 << setbk(1);
  console::clrscr();
  s.out1 << setclr(15);
  s.out2 << setbk(1) << setclr(10);
  s.out3 << setbk(1) << setclr(12);
  s.out5 << setbk(1) << setclr(15);
  s.out8 << setbk(1) << setclr(14);
  console::clrscr();  // in out8's colours, the stream set last: blank blue

  s.out8 << setxy(28, 2) << "* *  TOLERANCE RANGE * *";
  s.out2.setf(std::ios::fixed);

  std::uint8_t tolerance = 0;
  core::range_numbers numbers;
  core::readout pieces;
  core::entry_text size{};

  s.out8 << setxy(33, 21) << core::quit_hint;
  s.out1 << setxy(19, 23) << core::units_hint;

  if (core::read_value(entry_row, s.out1, size) == core::entry_result::quit) return core::outcome::end;
  if (core::read_tolerance(entry_row, s.out1, tolerance) == core::entry_result::quit)
    return core::outcome::end;

  pieces = core::derive_readout(size);
  const core::tolerance_choice choice = core::choice_for(tolerance);
  numbers.tol = choice.tol;
  core::compute_range(size, numbers);
  core::show_range({32, 14}, choice.t, numbers, s.out8, s.out2);
  core::show_value({36, 10}, pieces, s.out5);

  return core::another_calculation(entry_row, size, s.out1, s.out3, s.out8);
}

}  // namespace

int run() { return core::run_calculations<streams>(calculation); }

}  // namespace minmax
