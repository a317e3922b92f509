#include "web/calculator/band_choices.h"

#include <gtest/gtest.h>

#include "codes/colour_code.h"

namespace calculator {
namespace {

using codes::band_role;
using codes::colour;

std::vector<std::string_view> names(const std::vector<colour>& colours) {
  std::vector<std::string_view> out;
  for (const colour c : colours) out.push_back(codes::row_of(c).name);
  return out;
}

using name_list = std::vector<std::string_view>;

const name_list all_digits = {"black", "brown", "red",    "orange", "yellow",
                              "green", "blue",  "violet", "grey",   "white"};
const name_list first_digits = {"brown", "red",    "orange", "yellow", "green",
                                "blue",  "violet", "grey",   "white"};
const name_list multipliers = {"black",  "brown", "red",   "orange", "yellow", "green", "blue",
                               "violet", "grey",  "white", "gold",   "silver", "pink"};
const name_list tolerances = {"brown", "red",    "orange", "yellow", "green",
                              "blue",  "violet", "grey",   "gold",   "silver"};
const name_list coefficients = {"black", "brown", "red",    "orange", "yellow",
                                "green", "blue",  "violet", "grey"};

// Each place offers what the colour code reads there: no black as the first
// digit, no gold among the digits, no white or black as the tolerance, and
// the coefficients on a sixth band.
TEST(BandPlaces, OfferOnlyTheColoursTheirPlaceCanTake) {
  struct row {
    int count;
    std::vector<band_role> roles;
    std::vector<name_list> colours;
  };
  const row rows[] = {
      {3,
       {band_role::digit, band_role::digit, band_role::multiplier},
       {first_digits, all_digits, multipliers}},
      {4,
       {band_role::digit, band_role::digit, band_role::multiplier, band_role::tolerance},
       {first_digits, all_digits, multipliers, tolerances}},
      {5,
       {band_role::digit, band_role::digit, band_role::digit, band_role::multiplier, band_role::tolerance},
       {first_digits, all_digits, all_digits, multipliers, tolerances}},
      {6,
       {band_role::digit, band_role::digit, band_role::digit, band_role::multiplier, band_role::tolerance,
        band_role::tcr},
       {first_digits, all_digits, all_digits, multipliers, tolerances, coefficients}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.count);
    const auto places = places_of(r.count);
    ASSERT_EQ(places.size(), r.roles.size());
    int digit = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(places[i].role, r.roles[i]);
      if (places[i].role == band_role::digit) {
        EXPECT_EQ(places[i].digit, digit++);
      }
      EXPECT_EQ(names(places[i].colours), r.colours[i]);
    }
  }
  EXPECT_TRUE(places_of(2).empty());
  EXPECT_TRUE(places_of(7).empty());
}

// Another count keeps the value, and the tolerance where the count shows it;
// where it cannot show the value, what can stay in place stays.
TEST(BandRecount, KeepsTheValueWhereTheCountShowsIt) {
  struct row {
    name_list from;
    int count;
    name_list to;
  };
  const row rows[] = {
      {{"yellow", "violet", "red", "gold"}, 5, {"yellow", "violet", "black", "brown", "gold"}},
      {{"yellow", "violet", "red", "gold"}, 3, {"yellow", "violet", "red"}},
      {{"yellow", "violet", "red", "gold"}, 6, {"yellow", "violet", "black", "brown", "gold", "brown"}},
      {{"brown", "black", "black", "red", "brown"}, 4, {"brown", "black", "orange", "brown"}},
      {{"brown", "black", "red"}, 4, {"brown", "black", "red", "gold"}},
      {{"brown", "black", "black", "red", "brown", "red"}, 5, {"brown", "black", "black", "red", "brown"}},
      {{"brown", "black", "black", "red", "brown", "red"},
       6,
       {"brown", "black", "black", "red", "brown", "red"}},
      // 4.75 kΩ needs three digits: four bands keep the first three colours where they can be.
      {{"yellow", "violet", "green", "brown", "brown"}, 4, {"yellow", "violet", "green", "brown"}},
      // Bands that do not read keep what their new places can take.
      {{"gold", "red", "violet", "yellow"}, 5, {"brown", "red", "violet", "yellow", "brown"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.from) + " to " + std::to_string(r.count));
    std::vector<colour> from;
    for (const std::string_view name : r.from) from.push_back(*codes::read_colour(name));
    EXPECT_EQ(names(recounted(from, r.count)), r.to);
  }
}

}  // namespace
}  // namespace calculator
