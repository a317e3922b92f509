// Every value of every series, in every decade and every band count that can
// show it, at every tolerance those bands have (six bands with every
// coefficient in turn): the bands of the value read back as the value, its
// tolerance and its exact range, and its letter-and-digit code reads back as
// the value and the tolerance.

#include <gtest/gtest.h>

#include <string>

#include "codes/colour_code.h"
#include "codes/rkm.h"
#include "codes/series.h"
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

}  // namespace
}  // namespace codes
