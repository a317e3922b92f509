/*
 * Checks the path from an address to a command line: fields_of() splits and decodes the query,
 * question_of() picks the command and its options, and command_line() writes them as a shell would
 * take them. Comparing the final command line covers both tables and the quoting in one string.
 * Questions that resistor does not answer as a command, such as choices and recounts, are checked
 * by their own members.
 */
#include "web/calculator/page_question.h"

#include <gtest/gtest.h>

namespace calculator {
namespace {

TEST(PageFields, AreDecodedAsAFormWritesThem) {
  struct row {
    std::string_view query;
    std::vector<field> fields;
  };
  // Decoding is a single pass: %25 becomes a percent sign that is not read again, and %zz or a
  // cut-off %4 stays as typed. %CE%A9 gives the two UTF-8 bytes of the ohm sign. Commas are left
  // in the value, since splitting a list is question_of()'s work.
  const row rows[] = {
      {"value=4k7J&bands=5", {{"value", "4k7J"}, {"bands", "5"}}},
      {"?nearest=4.5k", {{"nearest", "4.5k"}}},
      {"value=4.7+k%CE%A9", {{"value", "4.7 k\u03a9"}}},
      {"colours=brown,black,red", {{"colours", "brown,black,red"}}},
      {"a&&b=", {{"a", ""}, {"b", ""}}},
      {"value=100%25&x=%zz%4", {{"value", "100%"}, {"x", "%zz%4"}}},
      {"", {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.query);
    EXPECT_EQ(fields_of(r.query), r.fields);
  }
}

// Each address asks what resistor's command line asks: the command and its
// options, as the command line the page shows beside the answer.
TEST(PageQuestion, AsksWhatTheCommandLineAsks) {
  struct row {
    std::string_view query;
    std::string_view command;
  };
  // Options come out in the order of the option table, not of the address: tolerance, tcr, bands
  // is printed as -b, -t, --tcr. In the long stock row the entries are trimmed of spaces and
  // carriage returns, blank lines drop out, and the space inside "2x 2.2k" makes the list need
  // quotes. A lone 10k gains a comma so that it still reads as a list.
  const row rows[] = {
      {"colours=brown,black,black,red,brown", "resistor value brown black black red brown"},
      {"colours=brown+black+red", "resistor value brown black red"},
      {"value=4k7J&bands=5", "resistor bands 4k7J -b 5"},
      {"value=4.7+k%CE%A9&tolerance=1&tcr=50&bands=6", "resistor bands '4.7 k\u03a9' -b 6 -t 1 --tcr 50"},
      {"value=4.7k%CE%A9", "resistor bands 4.7k\u03a9"},
      {"nearest=4.5k&series=E96", "resistor nearest 4.5k -s E96"},
      {"series=E12&decade=1k", "resistor series E12 --decade 1k"},
      {"series=E12", "resistor series E12"},
      {"combine=5k&series=E12&parts=2&range=100-100k", "resistor combine 5k -s E12 -n 2 --range 100-100k"},
      {"ratio=0.5&series=E96&total=10k-20k", "resistor divider -s E96 --ratio 0.5 --total 10k-20k"},
      {"vin=12&vout=3.3", "resistor divider --vin 12 --vout 3.3"},
      // A stock, one entry a line in the page's box, goes as the list itself.
      {"combine=5k&stock=1k%0A2x+2.2k%0D%0A+4K7F+%0A%0A&parts=4&tolerance=1",
       "resistor combine 5k -t 1 -n 4 --stock '1k,2x 2.2k,4K7F'"},
      {"combine=5k&stock=10k", "resistor combine 5k --stock 10k,"},
      {"ratio=0.5&ratio_within=1%25", "resistor divider --ratio 0.5 --ratio-within 1%"},
      {"vin=12&vout=3.3&vout_within=50mV&stock=1k,2k&series=E6",
       "resistor divider -s E6 --vin 12 --vout 3.3 --stock 1k,2k --vout-within 50mV"},
      {"smd=01C", "resistor smd 01C"},
      // The first key that asks a command decides; the keys other commands take are left aside.
      {"nearest=1k&bands=5&tolerance=1&series=E6", "resistor nearest 1k -s E6"},
      {"series=E6&nearest=1k", "resistor nearest 1k -s E6"},
      {"value=4k7&series=E12&decade=1k", "resistor bands 4k7"},
      // Counts that are no whole number, or more parts than combine takes, are left out.
      {"value=1k&bands=x", "resistor bands 1k"},
      {"value=1k&bands=9", "resistor bands 1k -b 9"},
      {"combine=1k&parts=5", "resistor combine 1k"},
      {"value=it's", "resistor bands 'it'\\''s'"},
      {"value=1k&tolerance=", "resistor bands 1k"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.query);
    // The fields are a temporary that ends with this statement; the question keeps its own copies
    // of the strings.
    const question asked = question_of(fields_of(r.query));
    ASSERT_EQ(asked.what, asking::answer);
    EXPECT_EQ(command_line(asked.query), r.command);
  }
}

TEST(PageQuestion, AnEmptyBoxOrAnIncompleteDividerAsksNothing) {
  // An empty "nearest" still claims the question, so the series after it is not tried as a
  // command. ",," holds no words at all, and one voltage without the other or a ratio does not
  // make a divider.
  for (const std::string_view query : {"", "value=", "colours=", "colours=,,", "nearest=&series=E96",
                                       "bands=5&tolerance=1", "vin=12", "vout=3", "series=", "combine="}) {
    SCOPED_TRACE(query);
    EXPECT_EQ(question_of(fields_of(query)).what, asking::nothing);
  }
}

TEST(PageQuestion, AsksForTheChoicesOfBandsAndARecount) {
  const question choices = question_of(fields_of("choices=5"));
  EXPECT_EQ(choices.what, asking::choices);
  EXPECT_EQ(choices.count, 5);

  // "recount" is looked for before the command keys; otherwise "colours" would turn this into a
  // value question.
  const question recount = question_of(fields_of("colours=yellow,violet,red,gold&recount=3"));
  EXPECT_EQ(recount.what, asking::recount);
  EXPECT_EQ(recount.count, 3);
  EXPECT_EQ(recount.colours, (std::vector<std::string>{"yellow", "violet", "red", "gold"}));
}

}  // namespace
}  // namespace calculator
