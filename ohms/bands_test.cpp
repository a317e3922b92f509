// The colour code of keyed values.

#include "ohms/bands.h"

#include <gtest/gtest.h>

#include "ohms/test_keys.h"

namespace ohms {
namespace {

const char* name(band_colour c) { return band_colour_info(c).name; }

TEST(DeriveBands, KeyedValuesGiveTheirBandsAndReadout) {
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
    const auto bands = derive_bands(testing::keyed(r.keys));
    ASSERT_TRUE(bands);
    EXPECT_STREQ(name(bands->band1), r.band1);
    EXPECT_STREQ(name(bands->band2), r.band2);
    EXPECT_STREQ(name(bands->band3), r.band3);
    EXPECT_EQ(bands->pieces.ohms1, r.ohms1);
    EXPECT_EQ(bands->pieces.ohms2, r.ohms2);
    EXPECT_EQ(bands->pieces.ohms3, r.ohms3);
  }
}

TEST(DeriveBands, ASizeOfNoFormIsReported) {
  using core::entry_text;
  for (const entry_text& size :
       {entry_text{}, entry_text{'0', 13}, entry_text{'4', 'x'}, entry_text{'4', '.', 13},
        entry_text{'.', '4', 13}, entry_text{'.', '.', '4'}, entry_text{'q'}}) {
    SCOPED_TRACE(::testing::Message() << int(size[0]) << " " << int(size[1]) << " " << int(size[2]));
    EXPECT_FALSE(derive_bands(size));
  }
}

TEST(BandColours, NamesDigitsAndPaintingStreams) {
  struct row {
    band_colour colour;
    const char* name;
    int digit;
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
    EXPECT_EQ(band_colour_named(r.name), r.colour);
  }
  for (int d = 0; d <= 9; ++d)
    EXPECT_EQ(band_colour_info(digit_colour(static_cast<std::uint8_t>('0' + d))).digit, d);
  for (int zeros = 0; zeros <= 6; ++zeros) EXPECT_EQ(band_colour_info(multiplier_colour(zeros)).digit, zeros);
}

}  // namespace
}  // namespace ohms
