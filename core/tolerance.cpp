/*
 * Maps one key to a tolerance class and prompts until such a key or a quit key arrives. A single
 * constant table holds the fraction, label and band of each accepted key, and both the prompt and
 * the later lookups go through it. The prompt hands back only the key, which the caller then looks
 * up again for its data.
 */
#include "core/tolerance.h"

#include <bit>

#include "console/console.h"
#include "core/texts.h"

namespace core {

namespace {

// The fractions are the single-precision values nearest to 0.05, 0.1 and 0.2,
// given by their bit patterns so that no conversion can change them.
constexpr float five_percent = std::bit_cast<float>(0x3D4CCCCDu);
constexpr float ten_percent = std::bit_cast<float>(0x3DCCCCCDu);
constexpr float twenty_percent = std::bit_cast<float>(0x3E4CCCCDu);

using enum tolerance_band;

// Enter must stay in the first row, because choice_for falls back to that row. Upper and lower
// case have rows of their own, as keys are compared exactly.
constexpr tolerance_choice choices[] = {
    {enter_key, five_percent, "(5%)", GOLD}, {'a', five_percent, "(5%)", GOLD},
    {'A', five_percent, "(5%)", GOLD},       {'b', ten_percent, "(10%)", SILVER},
    {'B', ten_percent, "(10%)", SILVER},     {'c', twenty_percent, "(20%)", NONE},
    {'C', twenty_percent, "(20%)", NONE},
};

}  // namespace

std::optional<tolerance_choice> look_up_tolerance(std::uint8_t key) {
  for (const tolerance_choice& choice : choices)
    if (choice.tolerance == key) return choice;
  return std::nullopt;
}

tolerance_choice choice_for(std::uint8_t accepted_key) {
  return look_up_tolerance(accepted_key).value_or(choices[0]);
}

entry_result read_tolerance(int entry_row, console::constream& entry_stream, std::uint8_t& tolerance) {
  using console::setxy;
  // Each round blanks the row first, which also wipes the echo of a refused key.
  for (;;) {
    entry_stream << setxy(entry_row_blank_column, entry_row) << entry_row_blank;
    entry_stream << setxy(20, entry_row) << "Enter tolerance value (A=5%, B=10% or C=20%) ";
    // The key is stored before it is judged, so after a quit the caller's variable holds q or Q,
    // not its former value.
    tolerance = static_cast<std::uint8_t>(console::getche());
    if (look_up_tolerance(tolerance)) return entry_result::accepted;
    if (tolerance == 'q' || tolerance == 'Q') return entry_result::quit;
  }
}

}  // namespace core
