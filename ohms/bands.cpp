/*
 * Translates an accepted entry into the colours of its bands and the text pieces of its readout.
 * One constant table holds what is known of each colour, and the lookups index it directly, by
 * colour or by digit, so its row order matters; two compile-time checks guard that order.
 * derive_bands chooses the digit characters and the multiplier by the entry's pattern, while the
 * tolerance band is looked up separately through band_colour_of. The lookups do no range checks:
 * callers must pass values within the table.
 */
#include "ohms/bands.h"

namespace ohms {

namespace {

constexpr band_colour_entry table[] = {
    {band_colour::BLACK, "BLACK", 0, &ohms_streams::BLACK},
    {band_colour::BROWN, "BROWN", 1, &ohms_streams::BROWN},
    {band_colour::RED, "RED", 2, &ohms_streams::RED},
    {band_colour::ORANGE, "ORANGE", 3, &ohms_streams::ORANGE},
    {band_colour::YELLOW, "YELLOW", 4, &ohms_streams::YELLOW},
    {band_colour::GREEN, "GREEN", 5, &ohms_streams::GREEN},
    {band_colour::BLUE, "BLUE", 6, &ohms_streams::BLUE},
    {band_colour::PURPLE, "PURPLE", 7, &ohms_streams::PURPLE},
    {band_colour::GRAY, "GRAY", 8, &ohms_streams::GRAY},
    {band_colour::WHITE, "WHITE", 9, &ohms_streams::WHITE},
    {band_colour::GOLD, "GOLD", -1, &ohms_streams::GOLD},
    {band_colour::SILVER, "SILVER", -1, &ohms_streams::GRAY},
    {band_colour::NONE, "NONE", -1, &ohms_streams::SILVER},
};

// Compares each row with its enumerator's position. It walks the rows, not the enumerators, so a
// colour added at the end of the enum needs its row added by hand.
constexpr bool in_colour_order() {
  for (std::size_t i = 0; i < std::size(table); ++i)
    if (static_cast<std::size_t>(table[i].colour) != i) return false;
  return true;
}
static_assert(in_colour_order(), "the table is looked up by colour");

// Digit d's colour is row d, and so is the multiplier of d zeros.
constexpr bool in_digit_order() {
  for (int d = 0; d <= 9; ++d)
    if (table[d].digit != d) return false;
  return true;
}
static_assert(in_digit_order(), "digit and multiplier colours are looked up by their digit");

}  // namespace

// The reference points into the constant table and stays valid for the whole run.
const band_colour_entry& band_colour_info(band_colour colour) {
  return table[static_cast<std::size_t>(colour)];
}

// '4' - '0' is 4, and row 4 is YELLOW. Any character other than a digit would index outside the
// digit rows.
band_colour digit_colour(std::uint8_t digit_character) { return table[digit_character - '0'].colour; }

band_colour multiplier_colour(int zeros) { return table[zeros].colour; }

band_colour band_colour_of(core::tolerance_band band) {
  switch (band) {
    case core::tolerance_band::GOLD: return band_colour::GOLD;
    case core::tolerance_band::SILVER: return band_colour::SILVER;
    case core::tolerance_band::NONE: return band_colour::NONE;
  }
  return band_colour::NONE;
}

band_set derive_bands(const core::entry_text& size) {
  using core::character_piece;
  // What these hold depends on the pattern: c2 is a digit in 47 but the point in 4.7, so each case
  // below uses only the characters its pattern vouches for.
  const std::uint8_t c1 = size[0], c2 = size[1], c3 = size[2];
  const core::entry_pattern pattern = core::pattern_of(size);
  switch (pattern) {
    case core::entry_pattern::single_digit:
      return band_set{
          pattern, digit_colour(c1), band_colour::BLACK, band_colour::GOLD, {character_piece(c1), {}, {}}};
    case core::entry_pattern::two_digit: {
      // For 4700 the count is 2, the zeros after the first two digits: YELLOW, PURPLE, RED and the
      // pieces 4, 7 and 00. For 10 it is 0, as the second digit is not counted.
      const int zeros = core::zero_count(size);
      return band_set{pattern,
                      digit_colour(c1),
                      digit_colour(c2),
                      multiplier_colour(zeros),
                      {character_piece(c1), character_piece(c2), core::zeros_piece(zeros)}};
    }
    case core::entry_pattern::digit_point_digit:
      // 4.7 is coded as 47 times 0.1; the point takes the middle piece but no band.
      return band_set{pattern,
                      digit_colour(c1),
                      digit_colour(c3),
                      band_colour::GOLD,
                      {character_piece(c1), character_piece(c2), character_piece(c3)}};
    case core::entry_pattern::point_digit_digit:
      // .47 is coded as 47 times 0.01, with the point as the first piece.
      return band_set{pattern,
                      digit_colour(c2),
                      digit_colour(c3),
                      band_colour::SILVER,
                      {character_piece(c1), character_piece(c2), character_piece(c3)}};
  }
  return {};
}

}  // namespace ohms
