// The resistor picture and the order in which its bands are painted.

#include "ohms/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "console/testing/memory_host.h"
#include "console/testing/screen_text.h"
#include "core/testing/keyed_entry.h"
#include "core/tolerance.h"

namespace ohms {
namespace {

using console::make_attribute;
using console::testing::memory_host;
using console::testing::picture;
using console::testing::row_text;

constexpr std::uint8_t body_colour = make_attribute(7, 1);
// The tests read this after paint() has returned and its host binding has ended, so they rely on
// the screen model outlasting the binding.
const console::screen& model() { return console::current_screen(); }

// Sets up a fresh ohms screen with the bare resistor on `h`.
void fresh_screen(ohms_streams& s) {
  console::window(1, 1, 80, 25);
  // Colouring the streams also clears the screen, so the resistor has to be drawn after it.
  colour_streams(s);
  draw_resistor(s);
}

// Keys `typed` at the value entry, then paints its bands on a fresh screen
// with the tolerance band of `tolerance_key`; `h` records only the painting.
void paint(std::string_view typed, std::uint8_t tolerance_key, memory_host& h) {
  // Declared outside the block so that the typed value outlives the entry, which is destroyed
  // before `h` is bound.
  core::entry_text size{};
  {
    const core::testing::keyed_entry entry(typed);
    // A failed ASSERT leaves paint() but not the test that called it, which then goes on with no
    // writes recorded.
    ASSERT_EQ(entry.result, core::entry_result::accepted);
    size = entry.size;
  }
  console::host_binding bound(h);
  ohms_streams s;
  fresh_screen(s);
  const band_set bands = derive_bands(size);
  // Recording starts after the bare resistor is drawn; its body rows also begin with a full block
  // in column 15 and would count as bands.
  h.record_writes(true);
  show_bands(s, bands, band_colour_of(core::choice_for(tolerance_key).band4));
}

TEST(Picture, TheBareResistor) {
  memory_host h;
  console::host_binding bound(h);
  ohms_streams s;
  fresh_screen(s);
  const char* lead = "      █     ";
  const char* body = "████████████";
  const std::string expected[] = {lead, lead, "▄▄▄▄▄▄█▄▄▄▄▄", body, body, body, body, body,
                                  body, body, body,           body, body, lead, lead};
  for (int row = 3; row <= 17; ++row)
    EXPECT_EQ(row_text(model(), row, 15, 26), expected[row - 3]) << picture(model());
  // The colours are checked cell by cell, blanks included, because the row texts above say nothing
  // about a blank's background.
  for (int row = 3; row <= 17; ++row)
    for (int x = 15; x <= 26; ++x) EXPECT_EQ(model().at(x, row).attr, body_colour) << x << "," << row;
  // The cells just outside columns 15 to 26 must be blank, which shows that the top edge is no
  // wider than the body.
  EXPECT_EQ(row_text(model(), 5, 14, 14), " ");
  EXPECT_EQ(row_text(model(), 5, 27, 27), " ");
}

TEST(Picture, EachFormPaintsInItsOwnOrderAndTheToleranceBandLast) {
  struct row {
    const char* keys;
    std::uint8_t tolerance;
    // Yellow and gold both have text colour 14, so it takes the row to tell them apart. For 22000
    // the digits 2 and 2 are red (4), the multiplier row shows black (0) and then orange (12) for
    // three zeros, and gold closes on row 12.
    std::vector<std::pair<int, int>> order;  // (row, text colour) of each run of blocks
  } rows[] = {
      {"4\r", 'a', {{6, 14}, {8, 0}, {6, 14}, {10, 14}, {12, 14}}},
      {"22000\r", 'a', {{6, 4}, {8, 4}, {10, 0}, {10, 12}, {12, 14}}},
      {"47\r", 'b', {{6, 14}, {8, 5}, {10, 0}, {12, 8}}},
      {"4.7", 'c', {{6, 14}, {10, 14}, {8, 5}, {12, 7}}},
      {".47", 'b', {{10, 8}, {6, 14}, {8, 5}, {12, 8}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.keys);
    memory_host h;
    paint(r.keys, r.tolerance, h);
    std::vector<std::pair<int, int>> runs;
    // Each run of blocks starts in column 15, so counting that one cell gives one entry for each
    // run. Names start in column 5 and stay out of the count.
    for (const auto& w : h.writes())
      if (w.at.x == 15 && w.written.ch == 219)
        runs.emplace_back(w.at.y, console::text_colour(w.written.attr));
    EXPECT_EQ(runs, r.order);
  }
}

TEST(Picture, LabelsAreWrittenInOrderWithTheMultiplierShowingBlackFirst) {
  struct row {
    const char* keys;
    int label_row;
    const char* writes;  // the characters written left of the body on that row, in order
  } rows[] = {
      {"4700\r", 10, "       BLACK       RED"},
      {"47\r", 10, "       BLACK"},
      {"4\r", 8, "BLACK"},
      {"4\r", 6, "YELLOWYELLOW"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.keys);
    memory_host h;
    paint(r.keys, 'a', h);
    // The characters are joined in the order written, so text that was later overwritten still
    // shows. For 4700 this gives seven blanks, BLACK, seven blanks and RED, although the screen
    // ends with RED alone.
    std::string label_writes;
    for (const auto& w : h.writes())
      if (w.at.y == r.label_row && w.at.x < 15) label_writes += static_cast<char>(w.written.ch);
    EXPECT_EQ(label_writes, r.writes);
  }
  // The single-digit form writes row 8's name before its blocks.
  memory_host h;
  paint("4\r", 'a', h);
  const auto& w = h.writes();
  // Looks at whichever cell of row 8 was written first: column 5 means the name led, column 15
  // would mean the blocks did.
  const auto first_on_row_8 = std::find_if(w.begin(), w.end(), [](const auto& c) { return c.at.y == 8; });
  ASSERT_NE(first_on_row_8, w.end());
  EXPECT_EQ(first_on_row_8->at.x, 5);
}

TEST(Picture, BandsAndNamesAsTheUserSeesThem) {
  memory_host h;
  paint("22000\r", 'a', h);
  struct band {
    int row;
    const char* label;
    int colour;
  } bands[] = {{6, "RED    ", 4}, {8, "RED    ", 4}, {10, "ORANGE ", 12}, {12, "GOLD   ", 14}};
  for (const band& b : bands) {
    SCOPED_TRACE(b.row);
    // Seven columns are compared, the width of the cleared label field, so a letter left over from
    // a longer name would show up after RED or ORANGE.
    EXPECT_EQ(row_text(model(), b.row, 5, 11), b.label);
    EXPECT_EQ(model().at(5, b.row).attr, make_attribute(15, 1));
    EXPECT_EQ(row_text(model(), b.row, 15, 26), "████████████");
    for (int x = 15; x <= 26; ++x) EXPECT_EQ(console::text_colour(model().at(x, b.row).attr), b.colour);
  }
  // Between and below the bands the body keeps its light gray.
  for (int row : {7, 9, 11, 13, 14, 15}) EXPECT_EQ(model().at(20, row).attr, body_colour) << row;
}

TEST(Picture, ToleranceBands) {
  // Key 13 is Enter, which gives gold as 'a' does in the tests above. The capital 'B' gives the
  // same colour as the small 'b' there.
  struct row {
    std::uint8_t key;
    const char* label;
    int colour;
  } rows[] = {{13, "GOLD", 14}, {'B', "SILVER", 8}, {'c', "NONE", 7}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.label);
    memory_host h;
    paint("47\r", r.key, h);
    // The name starts in column 5, so its last column is 4 plus its length: GOLD fills columns 5
    // to 8.
    EXPECT_EQ(row_text(model(), 12, 5, 4 + static_cast<int>(std::strlen(r.label))), r.label);
    EXPECT_EQ(console::text_colour(model().at(15, 12).attr), r.colour);
  }
}

}  // namespace
}  // namespace ohms
