/*
 * Checks the JSON the page receives for answers, refusals, the marks of a nearest value, choices,
 * recounts and colour names. Each test goes through ask(), which hands an address's query to
 * page_answer() with resistor's respond() behind it and parses the string that comes back, so
 * malformed JSON throws and fails the test too. No state passes from one question to the next.
 * Many expectations compare whole objects or lists, so an extra key fails them as surely as a
 * wrong value.
 */
#include "web/calculator/page_answer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace calculator {
namespace {

// Matches the responder type, a plain function pointer that can carry no state of its own; the
// cache therefore arrives as an argument.
resistor::response every_answer(const resistor::query& q, resistor::answer_cache& cache) {
  return resistor::respond(q, cache);
}

// The cache lives for one call, so no answer can depend on a search made for an earlier question
// or on the order of the tests.
nlohmann::json ask(std::string_view query) {
  resistor::answer_cache cache;
  return nlohmann::json::parse(page_answer(query, cache, every_answer));
}

// An answer comes with resistor's own text and JSON for the same question,
// its command line, and the lines the text is laid out from.
TEST(PageAnswer, GivesResistorsLinesTextAndJson) {
  const auto view = ask("value=4k7");
  EXPECT_EQ(view["asked"], "answer");
  EXPECT_EQ(view["command_line"], "resistor bands 4k7");
  EXPECT_EQ(view["sentence"], "4.7 k\u03a9 \u00b15 %: yellow, violet, red, gold");
  EXPECT_EQ(view["text"],
            "value    4.7 k\u03a9 \u00b15 % (4K7J)\n"
            "bands    yellow   digit 4\n"
            "         violet   digit 7\n"
            "         red      \u00d7100\n"
            "         gold     \u00b15 %\n"
            "range    4.465 k\u03a9 to 4.935 k\u03a9\n"
            "series   E3 E6 E12 E24 E192\n");
  // The "json" member is a string that itself holds JSON, so it takes a second parse to look
  // inside.
  EXPECT_EQ(nlohmann::json::parse(view["json"].get<std::string>())["rkm"], "4K7J");
  const auto& lines = view["sections"][0]["lines"];
  // One value line, four bands, the range and the series make seven. The assertion must stop the
  // test here, because indexing a const JSON array past its end is undefined.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0]["cells"][0], "4.7 k\u03a9 \u00b15 % (4K7J)");
  EXPECT_FALSE(lines[0].contains("bands"));
  EXPECT_EQ(lines[1]["label"], "bands");
  EXPECT_EQ(lines[1]["colour"], "yellow");
  // Only the first line of a group carries its label; the later bands leave it empty, as the text
  // above leaves that column blank.
  EXPECT_EQ(lines[2]["label"], "");
  EXPECT_EQ(view["bands"][2], (nlohmann::json{{"colour", "red"}, {"role", "multiplier"}}));
}

// A value the bands cannot show says which count would, and offers it.
TEST(PageAnswer, ARefusalOffersTheBandCountThatShowsTheValue) {
  struct row {
    std::string_view query;
    std::string_view text;
    int way_out;  // 0: none
  };
  // A way out is expected only where another band count helps: 4.75k has three digits, which five
  // bands show, while 4.753k has four, which no count shows. The remaining rows are contradictory,
  // missing or unreadable input, where changing the count offers nothing.
  const row rows[] = {
      {"value=4.75k",
       "4.75 k\u03a9 has three significant digits; four bands show two: the 5-band code shows it", 5},
      {"value=4k7&bands=3&tolerance=5", "three bands show only \u00b120 %; \u00b15 % takes the 4-band code",
       4},
      {"value=4.753k&bands=5",
       "4.753 k\u03a9 has four significant digits; five bands show three; no colour code shows it", 0},
      {"value=4K7J&tolerance=1",
       "'4K7J' says \u00b15 % and the Tolerance list says \u00b11 %: give the tolerance once", 0},
      {"value=1k&bands=6",
       "six bands carry a temperature coefficient: give it with the temperature coefficient, such as 50 "
       "ppm/K",
       0},
      {"colours=yelow,violet,red", "'yelow' is not a band colour; did you mean 'yellow'?", 0},
      {"combine=5k&stock=10x", "the parts in stock: '10x' is not a value: 'x' is not understood", 0},
      {"ratio=0.5&ratio_within=50mV",
       "'50mV' is a margin in volts: the worst case of a ratio takes a percentage, that of the voltages "
       "takes "
       "volts too",
       0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.query);
    const auto view = ask(r.query);
    EXPECT_EQ(view["refusal"]["text"], r.text);
    // The refusal also stands in as the sentence, so a reader of "sentence" alone still gets the
    // reason.
    EXPECT_EQ(view["sentence"], r.text);
    EXPECT_FALSE(view.contains("sections"));
    if (r.way_out == 0) {
      EXPECT_FALSE(view["refusal"].contains("way_out"));
    } else {
      EXPECT_EQ(view["refusal"]["way_out"]["bands"], r.way_out);
      EXPECT_EQ(view["refusal"]["way_out"]["label"], "Shown with " + std::to_string(r.way_out) + " bands");
    }
  }
}

TEST(PageAnswer, ANearestValueNamesItsDecadeAndTheValuesToMark) {
  // 9.9k lies 0.1k under 10k and 0.8k over 9.1k, so 10k is nearest. The decade named is that of
  // the nearest value, 10k, not the 1k decade the question falls in.
  const auto view = ask("nearest=9.9k&series=E24");
  EXPECT_EQ(view["decade"], "10k");
  EXPECT_EQ(view["marks"], (nlohmann::json::parse(R"([{"value":"10 k\u03a9","as":"nearest"},)"
                                                  R"({"value":"9.1 k\u03a9","as":"below"},)"
                                                  R"({"value":"10 k\u03a9","as":"above"}])")));
}

// The parts a combination is made of carry their bands, to be drawn small.
TEST(PageAnswer, PartsCarryTheirBands) {
  const auto view = ask("combine=5k&series=E12&parts=2");
  const auto& way = view["sections"][1]["lines"];
  EXPECT_EQ(way[0]["label"], "parallel");
  // Brown, black, orange is 10 × 1000, or 10k, and two of those in parallel give the 5k asked for.
  // The cell has the colours as words, "bands" the same colours as objects.
  EXPECT_EQ(way[2]["cells"][1], "brown black orange silver");
  EXPECT_EQ(way[2]["bands"].size(), 4u);
  EXPECT_EQ(way[2]["bands"][3]["colour"], "silver");
}

TEST(PageAnswer, ChoicesSayWhatEachColourMeansInItsPlace) {
  // Copies the array out of the temporary ask() returns; a reference would dangle after this line.
  const auto places = ask("choices=4")["places"];
  ASSERT_EQ(places.size(), 4u);
  EXPECT_EQ(places[0]["colours"][0], (nlohmann::json{{"colour", "brown"}, {"meaning", "digit 1"}}));
  EXPECT_EQ(places[2]["role"], "multiplier");
  // Multipliers run upwards from ×1, so index 2 is 10 to the power 2.
  EXPECT_EQ(places[2]["colours"][2], (nlohmann::json{{"colour", "red"}, {"meaning", "\u00d7100"}}));
  EXPECT_EQ(places[3]["colours"][0], (nlohmann::json{{"colour", "brown"}, {"meaning", "\u00b11 %"}}));
  EXPECT_EQ(ask("choices=6")["places"][5]["colours"][0],
            (nlohmann::json{{"colour", "black"}, {"meaning", "250 ppm/K"}}));
  EXPECT_TRUE(ask("choices=9")["places"].empty());
}

TEST(PageAnswer, ARecountKeepsTheValueAndLeavesWordsItCannotReadAsTheyAre) {
  // Yellow, violet, red is 47 × 100; with three digits the same 4.7k becomes 470 × 10, hence black
  // and brown. The tolerance band is carried over.
  EXPECT_EQ(ask("colours=yellow,violet,red,gold&recount=5")["colours"],
            (nlohmann::json{"yellow", "violet", "black", "brown", "gold"}));
  // One unreadable word stops the whole recount: the list comes back with its three words, not
  // four.
  EXPECT_EQ(ask("colours=yellow,purpel,red&recount=4")["colours"],
            (nlohmann::json{"yellow", "purpel", "red"}));
}

TEST(PageAnswer, NamesColoursAsTheColourCodeDoes) {
  // The bare "names" key counts although it has no value, and it is looked for before "colours"
  // can ask for a value. An unknown spelling passes through here instead of being refused.
  EXPECT_EQ(ask("colours=purple,GY,Red,yelow&names")["colours"],
            (nlohmann::json{"violet", "grey", "red", "yelow"}));
}

TEST(PageAnswer, AnEmptyQuestionAsksNothing) {
  EXPECT_EQ(ask(""), (nlohmann::json{{"asked", "nothing"}}));
  // An option alone is no question: with the value empty, the band count is not even read.
  EXPECT_EQ(ask("value=&bands=5"), (nlohmann::json{{"asked", "nothing"}}));
}

}  // namespace
}  // namespace calculator
