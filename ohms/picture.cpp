/*
 * Draws a bare resistor from full and half blocks, then lays coloured bands over its body, each
 * with its name to the left. The resistor has to be drawn first, since its ten body rows would
 * cover the bands. A band repaints one row through a stream whose text colour fills the blocks.
 * The order of the writes is part of the result: it differs with the entry's form, and some rows
 * are written twice.
 */
#include "ohms/picture.h"

namespace ohms {

namespace {

using console::setxy;

constexpr int body_column = 15;
constexpr int label_column = 5;

// Code page 437: 219 the full block, 220 the lower half block.
constexpr char lead[] = "      \xDB     ";
constexpr char top_edge[] = "\xDC\xDC\xDC\xDC\xDC\xDC\xDB\xDC\xDC\xDC\xDC\xDC";
constexpr char body[] = "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB";
// Twelve characters and the closing zero: equal widths let a band cover its body row exactly.
static_assert(sizeof lead == 13 && sizeof top_edge == 13 && sizeof body == 13);

// Clears the multiplier row's label field, the one row labelled twice.
constexpr char label_blank[] = "       ";

constexpr const char* picture_rows[] = {
    lead, lead, top_edge, body, body, body, body, body, body, body, body, body, body, lead, lead,
};

void blocks(ohms_streams& s, int row, band_colour colour) {
  s.*band_colour_info(colour).painter << setxy(body_column, row) << body;
}

void label(ohms_streams& s, int row, band_colour colour) {
  s.out5 << setxy(label_column, row) << band_colour_info(colour).name;
}

}  // namespace

void draw_resistor(ohms_streams& s) {
  int row = 3;
  for (const char* text : picture_rows) s.out4 << setxy(body_column, row++) << text;
}

void draw_band(ohms_streams& s, int row, band_colour colour) {
  blocks(s, row, colour);
  label(s, row, colour);
}

void show_bands(ohms_streams& s, const band_set& bands, band_colour tolerance_colour) {
  switch (bands.pattern) {
    case core::entry_pattern::single_digit:
      draw_band(s, 6, bands.band1);
      // On this row the name comes before the blocks.
      label(s, 8, band_colour::BLACK);
      blocks(s, 8, band_colour::BLACK);
      // The first band is painted again here; the screen stays the same, but the writes are
      // repeated.
      draw_band(s, 6, bands.band1);
      draw_band(s, 10, band_colour::GOLD);
      break;
    case core::entry_pattern::two_digit:
      draw_band(s, 6, bands.band1);
      draw_band(s, 8, bands.band2);
      // The multiplier row shows BLACK first, then its own colour.
      blocks(s, 10, band_colour::BLACK);
      s.out5 << setxy(label_column, 10) << label_blank;
      label(s, 10, band_colour::BLACK);
      // A black multiplier is already on the screen, so only another colour needs a second pass.
      if (bands.band3 != band_colour::BLACK) {
        blocks(s, 10, bands.band3);
        // Without the blanks a shorter name would leave letters behind: RED over BLACK would read
        // REDCK.
        s.out5 << setxy(label_column, 10) << label_blank;
        label(s, 10, bands.band3);
      }
      break;
    case core::entry_pattern::digit_point_digit:
      draw_band(s, 6, bands.band1);
      draw_band(s, 10, band_colour::GOLD);
      draw_band(s, 8, bands.band2);
      break;
    case core::entry_pattern::point_digit_digit:
      draw_band(s, 10, band_colour::SILVER);
      draw_band(s, 6, bands.band1);
      draw_band(s, 8, bands.band2);
      break;
  }
  draw_band(s, 12, tolerance_colour);
}

}  // namespace ohms
