// Every value of every series, in every decade and every band count that can
// show it, at every tolerance those bands have (six bands with every
// coefficient in turn): the bands of the value read back as the value, its
// tolerance and its exact range, and its letter-and-digit code reads back as
// the value and the tolerance. The same values through the SMD markings: each
// system that can show a value shows it, and its marking reads back as it.

#include <gtest/gtest.h>

#include <string>

#include "codes/colour_code.h"
#include "codes/rkm.h"
#include "codes/series.h"
#include "codes/smd.h"
#include "codes/value_reader.h"
#include "wide.h"

namespace codes {
namespace {

constexpr int tcrs[] = {250, 100, 50, 15, 25, 20, 10, 5, 1};

// The range the tolerance gives, worked out here apart from the code under
// test: value × (10000 ∓ hundredths) / 10000.
void expect_range(const reading& r, const decimal& value, const tolerance& tol) {
  const decimal low = make_decimal(significand_of(value) * (10000 - tol.hundredths), value.exponent() - 4);
  const decimal high = make_decimal(significand_of(value) * (10000 + tol.hundredths), value.exponent() - 4);
  EXPECT_EQ(r.min_ohms, low);
  EXPECT_EQ(r.max_ohms, high);
}

TEST(RoundTrip, EverySeriesValueInEveryBandCountThatShowsIt) {
  long checked = 0;
  for (const e_series& series : all_series()) {
    for (int decade = -3; decade <= 14; ++decade) {
      for (const std::uint16_t digits : series.values) {
        const decimal value(digits, decade - series.digits + 1);
        for (int count = 3; count <= 6; ++count) {
          // Two digits and the multipliers from pink to white: 4 bands show
          // 10 mΩ to 99 GΩ; three digits: 100 mΩ to 999 GΩ.
          const int d = count >= 5 ? 3 : 2;
          const int multiplier = value.exponent() - (d - value.digits());
          const bool shown = value.digits() <= d && multiplier >= -3 && multiplier <= 9;
          for (std::size_t t = 0; t < tolerance_classes.size(); ++t) {
            const tolerance& tol = tolerance_classes[t];
            if ((count == 3) != (tol == twenty_percent)) continue;
            // Six bands take each coefficient with one of the tolerances, in turn.
            const std::optional<int> tcr =
                count == 6 ? std::optional<int>(tcrs[t % std::size(tcrs)]) : std::nullopt;
            const std::string label = std::string(series.name) + " " + plain_text(value) + " in " +
                                      std::to_string(count) + " bands at " + plain_text(tol.percent()) + " %";
            const auto bands = bands_of(value, {count, tol, tcr});
            ASSERT_EQ(static_cast<bool>(bands), shown) << label;
            ++checked;
            if (!shown) continue;

            std::vector<colour> hues;
            for (const band& b : bands->bands) hues.push_back(b.hue);
            const auto back = read_bands(hues);
            ASSERT_TRUE(back) << label;
            // The reading as given is among the readings, and it is the value asked for.
            const reading* given = back->all[0].reversed ? &back->all[1] : &back->all[0];
            ASSERT_FALSE(given->reversed) << label;
            ASSERT_EQ(given->ohms, value) << label;
            ASSERT_EQ(given->tol, tol) << label;
            ASSERT_EQ(given->tcr, tcr) << label;
            expect_range(*given, value, tol);
            ASSERT_EQ(given->bands, bands->bands) << label;
            ASSERT_TRUE(given->series.contains(series.id)) << label;

            const auto code = read_value(rkm_code(value, tol));
            ASSERT_TRUE(code) << label;
            ASSERT_EQ(code->ohms, value) << label;
            ASSERT_EQ(code->tol, tol) << label;
          }
        }
      }
    }
  }
  // Every series value in 18 decades: 3+6+12+24 two-digit values and
  // 48+96+192 three-digit ones, each in three bands at ±20 % and in four,
  // five and six bands at the other ten tolerances.
  EXPECT_EQ(checked, 18L * (45 + 336) * (1 + 10 + 10 + 10));
}

TEST(RoundTrip, EverySeriesValueThroughEveryMarkingThatShowsIt) {
  const decimal most_three_digit(99, 9), most_four_digit(999, 9);
  long markings = 0;
  for (const e_series& series : all_series()) {
    for (int decade = -3; decade <= 14; ++decade) {
      for (const std::uint16_t digits : series.values) {
        const decimal value(digits, decade - series.digits + 1);
        const std::string label = std::string(series.name) + " " + plain_text(value);
        const auto m = markings_of(value);
        ASSERT_TRUE(m) << label;
        // 3-digit: two digits in whole hundredths of an ohm, from R01 to 999;
        // 4-digit: three in whole milliohms, from R001 to 9999; EIA-96: the
        // values of E96 from 01Z to 96F.
        ASSERT_EQ(m->three_digit.has_value(),
                  value.digits() <= 2 && value.exponent() >= -2 && value <= most_three_digit)
            << label;
        ASSERT_EQ(m->four_digit.has_value(),
                  value.digits() <= 3 && value.exponent() >= -3 && value <= most_four_digit)
            << label;
        ASSERT_EQ(m->eia_96.has_value(), contains(series_of(series_id::e96), value) &&
                                             value >= decimal(1, -1) && value <= decimal(976, 5))
            << label;
        for (const auto& marking : {m->three_digit, m->four_digit, m->eia_96}) {
          if (!marking) continue;
          ++markings;
          const auto back = read_smd(*marking);
          ASSERT_TRUE(back) << label << " as " << *marking;
          const auto* readings = std::get_if<smd_readings>(&*back);
          ASSERT_NE(readings, nullptr) << label << " as " << *marking;
          ASSERT_EQ(readings->count, 1U) << label << " as " << *marking;
          ASSERT_EQ(readings->all[0].ohms, value) << label << " as " << *marking;
        }
      }
    }
  }
  EXPECT_GT(markings, 0);
}

}  // namespace
}  // namespace codes
