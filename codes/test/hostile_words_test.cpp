// A megabyte of each character the readers treat specially, through every
// reader: each answers at once with one refusal that names the word, or the
// end of a span at fault (or, for a megabyte of zeros, the value zero), in
// time and memory that grow with the word alone. A reader that called itself once per character, as the
// value reader once did for each minus sign, runs out of stack here.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "codes/colour_code.h"
#include "codes/quantity_reader.h"
#include "codes/series.h"
#include "codes/smd.h"
#include "codes/stock.h"
#include "codes/tolerance.h"
#include "codes/value_reader.h"

namespace codes {
namespace {

// The word a refusal names, where it names one.
const std::string* word_of(const refusal& why) {
  return std::visit(
      [](const auto& r) -> const std::string* {
        if constexpr (requires { r.word; }) {
          if constexpr (std::is_same_v<std::decay_t<decltype(r.word)>, std::string>) return &r.word;
        }
        return nullptr;
      },
      why);
}

template <class T>
void expect_refused_naming(const outcome<T>& o, const std::string& word, const char* reader) {
  SCOPED_TRACE(reader);
  ASSERT_FALSE(o);
  const std::string* named = word_of(o.refused());
  ASSERT_NE(named, nullptr);
  // The whole word, or the end of a span at fault.
  EXPECT_FALSE(named->empty());
  EXPECT_NE(word.find(*named), std::string::npos);
}

TEST(HostileWords, AMegabyteOfEachKindIsOneRefusal) {
  constexpr std::size_t megabyte = 1'000'000;
  for (const char c : {'-', '+', '.', '7', 'a', ' ', 'R', 'e', 'k', ',', '%'}) {
    const std::string word(megabyte, c);
    SCOPED_TRACE(std::string(1, c));
    expect_refused_naming(read_value(word), word, "value");
    expect_refused_naming(read_colour(word), word, "colour");
    expect_refused_naming(read_series(word), word, "series");
    expect_refused_naming(read_tolerance(word), word, "tolerance");
    expect_refused_naming(read_tcr(word), word, "tcr");
    expect_refused_naming(read_span(word), word, "span");
    expect_refused_naming(read_ratio(word), word, "ratio");
    expect_refused_naming(read_voltage(word), word, "voltage");
    expect_refused_naming(read_marking(word), word, "marking");
    expect_refused_naming(read_smd(word), word, "smd");
    expect_refused_naming(decade_of(series_of(series_id::e12), word), word, "decade");
    EXPECT_FALSE(only_a_marking(word));
    EXPECT_FALSE(is_scale_word(word));
  }
  // Zeros are zero, however many; digits too many to hold are counted.
  EXPECT_EQ(read_value(std::string(megabyte, '0'))->ohms, decimal());
  const auto digits = read_value("1" + std::string(megabyte, '0') + "1");
  EXPECT_EQ(std::get<too_precise_value>(digits.refused()).digits, static_cast<int>(megabyte) + 2);
  // A minus sign before a megabyte of anything is one refusal, not a
  // megabyte of them.
  EXPECT_TRUE(std::holds_alternative<not_a_value>(read_value("-" + std::string(megabyte, '-')).refused()));
  EXPECT_TRUE(std::holds_alternative<negative_value>(read_value("-" + std::string(megabyte, '7')).refused()));
}

// An entry of a stock is a value and perhaps a tolerance after it, split at
// a blank or a sign: a megabyte of blanks or signs in one entry is one
// refusal, or one part, all the same.
TEST(HostileWords, AMegabyteStockEntryIsOnePass) {
  constexpr std::size_t half = 500'000;
  std::string words;
  std::string signs;
  for (std::size_t i = 0; i < half; ++i) words += "1 ";
  for (std::size_t i = 0; i < half / 2; ++i) signs += "\u00b1";
  const struct {
    const char* label;
    std::string text;
    std::size_t why;  // the refused entry's reason, as its index in the variant
  } refused[] = {
      {"words", words, refusal(not_a_tolerance{}).index()},
      {"signs", "1" + std::string(2 * half, '+'), refusal(not_a_tolerance{}).index()},
      {"plus-minus", "10k" + std::string(half / 2, ' ') + signs, refusal(not_a_tolerance{}).index()},
      {"digits then blanks", std::string(half, '1') + std::string(half, ' ') + "k",
       refusal(too_precise_value{}).index()},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.label);
    const auto s = read_stock(r.text, std::nullopt);
    ASSERT_FALSE(s);
    const auto& line = std::get<not_a_stock_line>(s.refused());
    EXPECT_EQ(line.line, 1);
    EXPECT_EQ(line.why->why.index(), r.why);
  }
  const auto spaced =
      read_stock("4.7" + std::string(half, ' ') + "k" + std::string(half, ' ') + "1%", std::nullopt);
  ASSERT_TRUE(spaced);
  ASSERT_EQ(spaced->entries.size(), 1u);
  EXPECT_EQ(spaced->entries[0].ohms, decimal(47, 2));
  EXPECT_EQ(spaced->entries[0].tol.hundredths, 100);
}

}  // namespace
}  // namespace codes
