// A program outside the tree that asks the installed library what resistor
// users ask: the bands of a value and its code, the value of bands, the
// nearest standard value, parts to make a value and a divider's pair, and
// the same in words for people. Every public header is included, so that
// each one builds on its own terms in a strict build that is not ours.

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codes/colour.h"
#include "codes/colour_code.h"
#include "codes/combine.h"
#include "codes/decimal.h"
#include "codes/divider.h"
#include "codes/drawer.h"
#include "codes/fraction.h"
#include "codes/outcome.h"
#include "codes/quantity_reader.h"
#include "codes/refusal.h"
#include "codes/rkm.h"
#include "codes/series.h"
#include "codes/spelling.h"
#include "codes/stock.h"
#include "codes/tolerance.h"
#include "codes/units.h"
#include "codes/value_limits.h"
#include "codes/value_reader.h"
#include "codes/value_span.h"
#include "words/answers.h"
#include "words/glyphs.h"
#include "words/numbers.h"
#include "words/refusals.h"
#include "words/said.h"

namespace {

std::string names(const codes::band_list& bands) {
  std::string text;
  for (const codes::band& b : bands)
    text += (text.empty() ? "" : " ") + std::string(codes::row_of(b.hue).name);
  return text;
}

void print(const std::string& line) { std::printf("%s\n", line.c_str()); }

// How this program would name the settings a refusal points to.
std::string setting_name(words::setting what, std::optional<int> value) {
  if (what == words::setting::band_count && value) return "the " + std::to_string(*value) + "-band code";
  return "that setting";
}

}  // namespace

int main() {
  const auto value = codes::read_value("4k7");
  const auto reading = codes::bands_of(value->ohms, {});
  print("4k7: " + names(reading->bands) + ", " + codes::rkm_code(reading->ohms, reading->tol) + ", " +
        codes::plain_text(reading->min_ohms) + " to " + codes::plain_text(reading->max_ohms));

  std::vector<codes::colour> bands;
  for (const char* word : {"brown", "black", "black", "red", "brown"})
    bands.push_back(*codes::read_colour(word));
  const auto both = codes::read_bands(bands);
  print("brown black black red brown: " + codes::plain_text(both->all[0].ohms) + " first of " +
        std::to_string(both->count));

  const auto misspelt = codes::read_colour("yelow");
  print("yelow: " + std::string(*std::get<codes::not_a_colour>(misspelt.refused()).suggestion));

  const auto nearest =
      codes::nearest_in(codes::series_of(codes::series_id::e24), *codes::parse_plain("4500"));
  print("4500 in " + std::string(nearest->series->name) + ": " + codes::plain_text(nearest->nearest) + " (" +
        codes::plain_text(nearest->deviation_percent.value) + " %)");

  // A drawer copied and moved keeps its parts and what it has worked out.
  auto made =
      codes::drawer_of(codes::series_of(codes::series_id::e12), {codes::smallest_part, codes::largest_part});
  codes::drawer parts = *made;
  codes::combine(parts, codes::decimal(5, 3), 3);
  codes::drawer kept = std::move(parts);
  const auto combined = codes::combine(kept, codes::decimal(5, 3), 3);
  const codes::combine_choice& best = combined->results.front();
  std::string line = "5000 from E12:";
  for (const codes::made_part& p : best.parts) line += " " + codes::plain_text(p.ohms);
  print(line + " = " + codes::plain_text(best.result_ohms.value) + ", " +
        std::to_string(combined->results.size()) + " choices");

  codes::divider_request request;
  request.ratio = *codes::ratio_of_voltages(*codes::read_voltage("12"), *codes::read_voltage("3.3"));
  const codes::drawer e24(codes::series_of(codes::series_id::e24),
                          {codes::smallest_part, codes::largest_part});
  const auto pairs = codes::divider(e24, request);
  const codes::divider_choice& pair = pairs->results.front();
  print("3.3 V of 12 V: " + codes::plain_text(pair.r1_ohms) + " over " + codes::plain_text(pair.r2_ohms) +
        " gives " + codes::plain_text(pair.ratio.value));

  // Parts from a stock, four at most, each network named by its formula.
  const auto stocked = codes::read_stock("1k\n2x 2.2k # two of them\n4K7F\n", std::nullopt);
  codes::drawer drawn(*stocked, {codes::smallest_part, codes::largest_part});
  const auto four = codes::combine(drawn, codes::decimal(3, 3), 4);
  const codes::combine_choice& first = four->results.front();
  std::string from_stock = "3000 from the stock: " + std::string(codes::network_formula(
                                                         first.how, static_cast<int>(first.parts.size())));
  for (const codes::made_part& p : first.parts) from_stock += " " + codes::plain_text(p.ohms);
  print(from_stock + ", " + std::to_string(four->results.size()) + " networks, " +
        codes::plain_text(first.min_ohms.value) + " at least");

  const words::style ascii{&words::ascii_glyphs, {}};
  std::printf("%s", words::said(nearest, ascii, setting_name).c_str());
  std::printf("%s",
              words::said(codes::bands_of(*codes::parse_plain("4750"), {}), ascii, setting_name).c_str());

  const codes::decimal big(9999999999999999999u, 0);
  print(codes::plain_text(big) + " squared: " + codes::plain_text(*codes::product(big, big)));
  return 0;
}
