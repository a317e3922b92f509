// The colour code of keyed values.

#include "ohms/bands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/testing/keyed_entry.h"

namespace ohms {
namespace {

// The bands of what the value entry accepts of `typed`.
band_set bands_of(std::string_view typed) {
  // Runs the keys through the value entry, so the bands come from an entry as the programs get it.
  // The check is a non-fatal one because a fatal assertion cannot be used in a function that
  // returns a value.
  const core::testing::keyed_entry entry(typed);
  EXPECT_EQ(entry.result, core::entry_result::accepted) << typed;
  return derive_bands(entry.size);
}

const char* name(band_colour c) { return band_colour_info(c).name; }

TEST(DeriveBands, KeyedValuesGiveTheirBandsAndReadout) {
  // Keys without a final \r complete the entry by themselves: eight digits, or three characters
  // with a point. \b takes back the last character, so .8\b9\b68 ends as .68, and three of them
  // turn 12000 into 12.
  struct row {
    const char* keys;
    const char* band1;
    const char* band2;
    const char* band3;
    const char* ohms1;
    const char* ohms2;
    const char* ohms3;
  } rows[] = {
      {"1\r", "BROWN", "BLACK", "GOLD", "1", "", ""},
      {"9\r", "WHITE", "BLACK", "GOLD", "9", "", ""},
      {"10\r", "BROWN", "BLACK", "BLACK", "1", "0", ""},
      {"47\r", "YELLOW", "PURPLE", "BLACK", "4", "7", ""},
      {"4700\r", "YELLOW", "PURPLE", "RED", "4", "7", "00"},
      {"22000\r", "RED", "RED", "ORANGE", "2", "2", "000"},
      {"3300000\r", "ORANGE", "ORANGE", "GREEN", "3", "3", "00000"},
      {"99000000", "WHITE", "WHITE", "BLUE", "9", "9", "000000"},
      {"4.7", "YELLOW", "PURPLE", "GOLD", "4", ".", "7"},
      {"1.0", "BROWN", "BLACK", "GOLD", "1", ".", "0"},
      {".47", "YELLOW", "PURPLE", "SILVER", ".", "4", "7"},
      {".05", "BLACK", "GREEN", "SILVER", ".", "0", "5"},
      {".00", "BLACK", "BLACK", "SILVER", ".", "0", "0"},
      {".8\b9\b68", "BLUE", "GRAY", "SILVER", ".", "6", "8"},
      {"12000\b\r", "BROWN", "RED", "RED", "1", "2", "00"},
      {"12000\b\b\b\r", "BROWN", "RED", "BLACK", "1", "2", ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.keys);
    const band_set bands = bands_of(r.keys);
    EXPECT_STREQ(name(bands.band1), r.band1);
    EXPECT_STREQ(name(bands.band2), r.band2);
    EXPECT_STREQ(name(bands.band3), r.band3);
    EXPECT_EQ(bands.pieces.ohms1, r.ohms1);
    EXPECT_EQ(bands.pieces.ohms2, r.ohms2);
    EXPECT_EQ(bands.pieces.ohms3, r.ohms3);
  }
}

// Every value the entry accepts: the bands read back, by the colour code, as
// the value keyed, and the readout spells it.
TEST(DeriveBands, EveryAcceptedEntryGivesBandsThatReadAsItsValue) {
  // 829 entries in all: for each of the 9 leading digits one alone and 10 x 8 longer ones, which
  // makes 729, and then the 100 from .00 to .99.
  std::vector<std::string> keyed;
  for (char n = '1'; n <= '9'; ++n) {
    keyed.push_back(std::string{n, '\r'});
    for (char d = '0'; d <= '9'; ++d) {
      // Two digits and up to five zeros stay short of the full eight characters, so these need
      // Enter.
      for (int zeros = 0; zeros <= 5; ++zeros)
        keyed.push_back(std::string{n, d} + std::string(zeros, '0') + "\r");
      keyed.push_back(std::string{n, d} + "000000");
      keyed.push_back(std::string{n, '.', d});
    }
  }
  for (char d1 = '0'; d1 <= '9'; ++d1)
    for (char d2 = '0'; d2 <= '9'; ++d2) keyed.push_back(std::string{'.', d1, d2});
  for (const std::string& keys : keyed) {
    SCOPED_TRACE(keys);
    const band_set bands = bands_of(keys);
    // In hundredths of an ohm: GOLD multiplies by 0.1, SILVER by 0.01.
    const long long digits = 10LL * band_colour_info(bands.band1).digit + band_colour_info(bands.band2).digit;
    // Counting in hundredths keeps the arithmetic whole: 47 becomes 4700, GOLD makes it 470 (4.7
    // ohms), SILVER 47 (.47 ohms), and both divisions leave no remainder. RED, digit 2, makes it
    // 470000 (4700 ohms). The largest value, 99000000 ohms, is 9900000000 hundredths, which needs
    // more than 32 bits.
    long long hundredths = digits * 100;
    if (bands.band3 == band_colour::GOLD)
      hundredths /= 10;
    else if (bands.band3 == band_colour::SILVER)
      hundredths /= 100;
    else
      for (int z = 0; z < band_colour_info(bands.band3).digit; ++z) hundredths *= 10;
    const std::string spelled =
        std::string(bands.pieces.ohms1) + std::string(bands.pieces.ohms2) + std::string(bands.pieces.ohms3);
    // The readout has no Enter, and some of the keyed strings have none either; giving both sides
    // one ending lets 4700\r and 4.7 be compared alike.
    EXPECT_EQ(spelled + "\r", keys.back() == '\r' ? keys : keys + "\r");
    // A fraction such as .47 has no exact binary form, so the product is rounded to the nearest
    // whole number before the comparison.
    EXPECT_EQ(hundredths, std::llround(std::stod(spelled) * 100));
  }
}

TEST(BandColours, NamesDigitsAndPaintingStreams) {
  struct row {
    band_colour colour;
    const char* name;
    int digit;
    // A pointer to member names a stream without an ohms_streams object, so the painters can be
    // compared with no screen or stream set up.
    console::constream ohms_streams::*painter;
  } rows[] = {
      {band_colour::BLACK, "BLACK", 0, &ohms_streams::BLACK},
      {band_colour::ORANGE, "ORANGE", 3, &ohms_streams::ORANGE},
      {band_colour::WHITE, "WHITE", 9, &ohms_streams::WHITE},
      {band_colour::GOLD, "GOLD", -1, &ohms_streams::GOLD},
      {band_colour::SILVER, "SILVER", -1, &ohms_streams::GRAY},
      {band_colour::NONE, "NONE", -1, &ohms_streams::SILVER},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    const band_colour_entry& e = band_colour_info(r.colour);
    EXPECT_STREQ(e.name, r.name);
    EXPECT_EQ(e.digit, r.digit);
    EXPECT_EQ(e.painter, r.painter);
  }
  // Goes from digit to colour and back to the digit, which must return the number it began with.
  for (int d = 0; d <= 9; ++d)
    EXPECT_EQ(band_colour_info(digit_colour(static_cast<std::uint8_t>('0' + d))).digit, d);
  // Six is the most an entry can hold: two digits and six zeros fill its eight characters.
  for (int zeros = 0; zeros <= 6; ++zeros) EXPECT_EQ(band_colour_info(multiplier_colour(zeros)).digit, zeros);
  EXPECT_EQ(band_colour_of(core::tolerance_band::GOLD), band_colour::GOLD);
  EXPECT_EQ(band_colour_of(core::tolerance_band::SILVER), band_colour::SILVER);
  EXPECT_EQ(band_colour_of(core::tolerance_band::NONE), band_colour::NONE);
}

}  // namespace
}  // namespace ohms
