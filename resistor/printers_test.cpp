// The two printers of one answer: the text for people, its one-line form,
// and JSON, whose numbers are the exact decimals.

#include "resistor/printers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "codes/value_reader.h"
#include "resistor/command_line.h"
#include "resistor/preview.h"

namespace resistor {
namespace {

// The answer to a command line, which must have one.
answer answer_to(const std::vector<std::string>& words) {
  command_line cli;
  const parsed p = cli.parse(words, utf8_glyphs);
  const response r = respond(std::get<query>(p), utf8_glyphs);
  if (const auto* f = std::get_if<failure>(&r)) ADD_FAILURE() << f->message;
  return std::get<answer>(r);
}

std::string text(const std::vector<std::string>& words, const glyphs& g = utf8_glyphs) {
  std::string out;
  print_text(answer_to(words), {&g, colour_mode::none}, out);
  return out;
}

std::string line(const std::vector<std::string>& words) {
  std::string out;
  print_line(answer_to(words), utf8_glyphs, out);
  return out;
}

std::string json(const std::vector<std::string>& words) {
  std::string out;
  print_json(answer_to(words), out);
  return out;
}

TEST(TextPrinter, NamesEveryBandBesideWhatItMeans) {
  EXPECT_EQ(text({"4k7"}),
            "value    4.7 k\u03a9 \u00b15 % (4K7J)\n"
            "bands    yellow   digit 4\n"
            "         violet   digit 7\n"
            "         red      \u00d7100\n"
            "         gold     \u00b15 %\n"
            "range    4.465 k\u03a9 to 4.935 k\u03a9\n"
            "series   E3 E6 E12 E24 E192\n");
  EXPECT_EQ(text({"bands", "10k", "--tcr", "50"}, ascii_glyphs),
            "value    10 kohm +/-1 %, 50 ppm/K (10KF)\n"
            "bands    brown    digit 1\n"
            "         black    digit 0\n"
            "         black    digit 0\n"
            "         red      x100\n"
            "         brown    +/-1 %\n"
            "         red      50 ppm/K\n"
            "range    9.9 kohm to 10.1 kohm\n"
            "series   E3 E6 E12 E24 E48 E96 E192\n");
  EXPECT_EQ(text({"red", "red", "gold"}, ascii_glyphs),
            "value    2.2 ohm +/-20 % (2R2M)\n"
            "bands    red      digit 2\n"
            "         red      digit 2\n"
            "         gold     x0.1\n"
            "         none     +/-20 %\n"
            "range    1.76 ohm to 2.64 ohm\n"
            "series   E3 E6 E12 E24\n");
  EXPECT_EQ(text({"0"}),
            "value    0 \u03a9 (0R), a zero-ohm link\n"
            "bands    black    zero-ohm link\n"
            "range    0 \u03a9 to 0 \u03a9\n"
            "series   none\n");
}

TEST(TextPrinter, GivesBothReadingsTheLikelierFirstAndSaysWhy) {
  EXPECT_EQ(text({"value", "BN", "RD", "BK", "BK", "BN"}, ascii_glyphs),
            "Read from the other end:\n"
            "value    10 kohm +/-1 % (10KF)\n"
            "bands    brown    digit 1\n"
            "         black    digit 0\n"
            "         black    digit 0\n"
            "         red      x100\n"
            "         brown    +/-1 %\n"
            "range    9.9 kohm to 10.1 kohm\n"
            "series   E3 E6 E12 E24 E48 E96 E192\n"
            "\n"
            "Read in the order given, less likely (120 ohm +/-1 % is not an E96 value):\n"
            "value    120 ohm +/-1 % (120RF)\n"
            "bands    brown    digit 1\n"
            "         red      digit 2\n"
            "         black    digit 0\n"
            "         black    x1\n"
            "         brown    +/-1 %\n"
            "range    118.8 ohm to 121.2 ohm\n"
            "series   E12 E24 E192\n");
  const std::string both_in = text({"value", "brown", "black", "black", "brown", "brown"});
  EXPECT_NE(both_in.find("Read from the other end (both values are in their series):\n"), std::string::npos)
      << both_in;
}

TEST(TextPrinter, NearestAndSeries) {
  EXPECT_EQ(text({"nearest", "4.5k"}),
            "value    4.5 k\u03a9, in no series\n"
            "nearest  4.7 k\u03a9 in E24 (+4.44444 %)\n"
            "below    4.3 k\u03a9\n"
            "above    4.7 k\u03a9\n");
  EXPECT_EQ(text({"nearest", "4.7k", "-s", "e6"}, ascii_glyphs),
            "value    4.7 kohm, in E3 E6 E12 E24 E192\n"
            "nearest  4.7 kohm in E6 (0 %)\n"
            "below    4.7 kohm\n"
            "above    4.7 kohm\n");
  EXPECT_EQ(text({"series", "E12", "--decade", "1k"}),
            "E12 from 1 k\u03a9 to 8.2 k\u03a9, 12 values:\n"
            "1 k\u03a9      1.2 k\u03a9    1.5 k\u03a9    1.8 k\u03a9    2.2 k\u03a9    2.7 k\u03a9\n"
            "3.3 k\u03a9    3.9 k\u03a9    4.7 k\u03a9    5.6 k\u03a9    6.8 k\u03a9    8.2 k\u03a9\n");
  EXPECT_EQ(text({"series", "E3", "--decade", "10m"}, ascii_glyphs),
            "E3 from 10 mohm to 47 mohm, 3 values:\n"
            "10 mohm   22 mohm   47 mohm\n");
}

TEST(TextPrinter, CombineGivesEachArrangementWithItsPartsAndTheirBands) {
  EXPECT_EQ(text({"combine", "4.7k", "-n", "2"}),
            "4.7 k\u03a9 from at most two E24 parts (\u00b15 %) of 1 \u03a9 to 10 M\u03a9, best first:\n"
            "single           4.7 k\u03a9 (0 %)\n"
            "                 range 4.465 k\u03a9 to 4.935 k\u03a9\n"
            "                 4.7 k\u03a9    yellow violet red gold\n"
            "series           2.7 k\u03a9 + 2 k\u03a9 = 4.7 k\u03a9 (0 %)\n"
            "                 range 4.465 k\u03a9 to 4.935 k\u03a9\n"
            "                 2.7 k\u03a9    red violet red gold\n"
            "                 2 k\u03a9      red black red gold\n"
            "parallel         11 k\u03a9 \u2225 8.2 k\u03a9 \u2248 4.69792 k\u03a9 (-0.0443262 %)\n"
            "                 range 4.46302 k\u03a9 to 4.9328125 k\u03a9\n"
            "                 11 k\u03a9     brown brown orange gold\n"
            "                 8.2 k\u03a9    grey red red gold\n");
  // The arrangements of three, each written as it is wired; three-band
  // parts for E6.
  const std::string e6 = text({"combine", "100", "-s", "E6", "--range", "10-1k"}, ascii_glyphs);
  for (const char* line :
       {"100 ohm from at most three E6 parts (+/-20 %) of 10 ohm to 1 kohm, best first:\n",
        "series           68 ohm + 22 ohm + 10 ohm = 100 ohm (0 %)\n",
        "series-parallel  (150 ohm + 150 ohm) || 150 ohm = 100 ohm (0 %)\n",
        "parallel-series  (100 ohm || 47 ohm) + 68 ohm ~= 99.9728 ohm (-0.0272109 %)\n",
        "parallel         1 kohm || 220 ohm || 220 ohm ~= 99.0991 ohm (-0.900901 %)\n",
        "                 range 79.2793 ohm to 118.919 ohm\n", "                 22 ohm    red red black\n"})
    EXPECT_NE(e6.find(line), std::string::npos) << line << e6;
}

TEST(TextPrinter, PaintsEachPartOnATerminalBesideItsNamedBands) {
  const answer a = answer_to({"combine", "10k", "-n", "1"});
  std::string painted;
  print_text(a, {&utf8_glyphs, colour_mode::ansi16}, painted);
  const codes::band_list& bands = std::get<codes::combine_answer>(a).results.front().parts.front().bands;
  EXPECT_NE(painted.find("10 k\u03a9     " + preview(bands, colour_mode::ansi16, utf8_glyphs) +
                         " brown black orange gold\n"),
            std::string::npos)
      << painted;
  std::string plain;
  print_text(a, {&utf8_glyphs, colour_mode::none}, plain);
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
}

TEST(TextPrinter, DividerGivesATableOfPairsAndTheBestPairsBands) {
  EXPECT_EQ(text({"divider", "--ratio", "0.5", "-s", "E6", "--total", "10k-100k"}),
            "0.5 from two E6 parts (\u00b120 %), 10 k\u03a9 to 100 k\u03a9 in all, best first:\n"
            "R1       R2       ratio      deviation    total\n"
            "47 k\u03a9    47 k\u03a9    0.5        0 %          94 k\u03a9\n"
            "47 k\u03a9    33 k\u03a9    0.4125     -17.5 %      80 k\u03a9\n"
            "33 k\u03a9    47 k\u03a9    0.5875     +17.5 %      80 k\u03a9\n"
            "6.8 k\u03a9   4.7 k\u03a9   0.408696   -18.2609 %   11.5 k\u03a9\n"
            "4.7 k\u03a9   6.8 k\u03a9   0.591304   +18.2609 %   11.5 k\u03a9\n"
            "best     R1 47 k\u03a9     yellow violet orange\n"
            "         R2 47 k\u03a9     yellow violet orange\n");
  const std::string with_vin = text({"divider", "--vin", "12", "--vout", "3.3"});
  EXPECT_NE(with_vin.find("0.275 of 12 V from two E24 parts (\u00b15 %), 1 k\u03a9 to 1 M\u03a9 in all, best "
                          "first:\nR1       R2       ratio      deviation     total    vout\n"
                          "240 k\u03a9   91 k\u03a9    0.274924   -0.027465 %   331 k\u03a9   3.29909 V\n"),
            std::string::npos)
      << with_vin;
}

TEST(LinePrinter, PutsEachAnswerOnOneLine) {
  EXPECT_EQ(line({"4k7"}),
            "4.7 k\u03a9 \u00b15 % 4K7J: yellow violet red gold; 4.465 k\u03a9 to 4.935 k\u03a9; E3 E6 E12 "
            "E24 E192\n");
  EXPECT_EQ(
      line({"value", "brown", "black", "black", "red", "brown"}),
      "10 k\u03a9 \u00b11 % 10KF: brown black black red brown; 9.9 k\u03a9 to 10.1 k\u03a9; "
      "E3 E6 E12 E24 E48 E96 E192 | 120 \u03a9 \u00b11 % 120RF, read from the other end: brown red black "
      "black brown; 118.8 \u03a9 to 121.2 \u03a9; E12 E24 E192\n");
  EXPECT_EQ(line({"nearest", "4.5k", "-s", "E96"}),
            "4.5 k\u03a9: nearest in E96 4.53 k\u03a9 (+0.666667 %), below 4.42 k\u03a9, above 4.53 k\u03a9; "
            "in no series\n");
  EXPECT_EQ(line({"series", "E6"}),
            "E6 from 1 \u03a9: 1 \u03a9, 1.5 \u03a9, 2.2 \u03a9, 3.3 \u03a9, 4.7 \u03a9, 6.8 \u03a9\n");
  EXPECT_EQ(line({"0"}), "0 \u03a9 0R: black; 0 \u03a9 to 0 \u03a9; in no series\n");
  EXPECT_EQ(
      line({"combine", "4.7k", "-n", "2"}),
      "4.7 k\u03a9 from E24: 4.7 k\u03a9 (0 %) | 2.7 k\u03a9 + 2 k\u03a9 = 4.7 k\u03a9 (0 %) | 11 k\u03a9 "
      "\u2225 8.2 k\u03a9 \u2248 4.69792 k\u03a9 (-0.0443262 %)\n");
  // 10 k over 4.7 k (0.319728) is nearer than 22 k over 10 k (0.3125).
  EXPECT_EQ(
      line({"divider", "--vin", "5", "--vout", "2.5", "-s", "E3", "--total", "1k-50k"}),
      "0.5 from E3: R1 22 k\u03a9, R2 22 k\u03a9: 0.5 (0 %), 44 k\u03a9 in all, 2.5 V | R1 10 k\u03a9, R2 "
      "4.7 k\u03a9: 0.319728 (-36.0544 %), 14.7 k\u03a9 in all, 1.59864 V | R1 4.7 k\u03a9, R2 10 k\u03a9: "
      "0.680272 (+36.0544 %), 14.7 k\u03a9 in all, 3.40136 V | R1 4.7 k\u03a9, R2 2.2 k\u03a9: 0.318841 "
      "(-36.2319 %), 6.9 k\u03a9 in all, 1.5942 V | R1 2.2 k\u03a9, R2 4.7 k\u03a9: 0.681159 (+36.2319 %), "
      "6.9 k\u03a9 in all, 3.4058 V\n");
}

TEST(JsonPrinter, AReadingWithItsKeysAndExactNumbers) {
  const std::string out = json({"1.1", "-t", "10"});
  EXPECT_EQ(
      out,
      "{\"ohms\":1.1,\"tolerance_percent\":10,\"min_ohms\":0.99,\"max_ohms\":1.21,\"tcr_ppm_per_k\":null,"
      "\"rkm\":\"1R1K\",\"bands\":[{\"colour\":\"brown\",\"role\":\"digit\"},{\"colour\":\"brown\","
      "\"role\":\"digit\"},{\"colour\":\"gold\",\"role\":\"multiplier\"},{\"colour\":\"silver\",\"role\":"
      "\"tolerance\"}],\"series\":[\"E24\",\"E48\",\"E96\",\"E192\"]}\n");
  const auto j = nlohmann::json::parse(out);
  EXPECT_TRUE(j["tcr_ppm_per_k"].is_null());

  const auto six = nlohmann::json::parse(json({"bands", "4k7", "--tcr", "25", "-t", "0.05"}));
  EXPECT_EQ(six["tcr_ppm_per_k"], 25);
  EXPECT_EQ(six["rkm"], "4K7W");
  EXPECT_EQ(six["bands"].back()["role"], "tcr");
  EXPECT_EQ(six["bands"].back()["colour"], "yellow");

  const auto link = nlohmann::json::parse(json({"0"}));
  EXPECT_TRUE(link["tolerance_percent"].is_null());
  EXPECT_EQ(link["min_ohms"], 0);
  EXPECT_EQ(link["max_ohms"], 0);
  EXPECT_EQ(link["bands"], nlohmann::json::parse(R"([{"colour":"black","role":"zero"}])"));
}

TEST(JsonPrinter, ValueGivesReversedAndTheOtherReading) {
  const auto j = nlohmann::json::parse(json({"value", "brown", "black", "black", "red", "brown"}));
  EXPECT_EQ(j["ohms"], 10000);
  EXPECT_EQ(j["reversed"], false);
  ASSERT_EQ(j["other_readings"].size(), 1u);
  const auto& other = j["other_readings"][0];
  EXPECT_EQ(other["ohms"], 120);
  EXPECT_EQ(other["reversed"], true);
  EXPECT_EQ(other["rkm"], "120RF");
  EXPECT_FALSE(other.contains("other_readings"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : other.items()) keys.push_back(key);
  EXPECT_EQ(keys.size(), 9u);

  const auto one = nlohmann::json::parse(json({"value", "gold", "red", "violet", "yellow"}));
  EXPECT_EQ(one["reversed"], true);
  EXPECT_TRUE(one["other_readings"].empty());
}

TEST(JsonPrinter, NearestAndSeries) {
  EXPECT_EQ(json({"nearest", "4.5k"}),
            "{\"ohms\":4500,\"series\":\"E24\",\"nearest_ohms\":4700,\"below_ohms\":4300,\"above_ohms\":4700,"
            "\"deviation_percent\":4.44444,\"in_series\":[]}\n");
  EXPECT_EQ(json({"nearest", "R47", "-s", "E3"}),
            "{\"ohms\":0.47,\"series\":\"E3\",\"nearest_ohms\":0.47,\"below_ohms\":0.47,\"above_ohms\":0.47,"
            "\"deviation_percent\":0,\"in_series\":[\"E3\",\"E6\",\"E12\",\"E24\",\"E192\"]}\n");
  EXPECT_EQ(json({"series", "E6", "--decade", "0.1"}),
            "{\"series\":\"E6\",\"values_ohms\":[0.1,0.15,0.22,0.33,0.47,0.68]}\n");
}

TEST(JsonPrinter, CombineResultsWithTheirPartsBestFirst) {
  EXPECT_EQ(json({"combine", "4.7k", "-n", "1", "-s", "E6"}),
            "{\"ohms\":4700,\"series\":\"E6\",\"results\":[{\"arrangement\":\"single\",\"parts\":[{\"ohms\":"
            "4700,\"bands\":[{\"colour\":\"yellow\",\"role\":\"digit\"},{\"colour\":\"violet\",\"role\":"
            "\"digit\"},{\"colour\":\"red\",\"role\":\"multiplier\"}]}],\"result_ohms\":4700,"
            "\"deviation_percent\":0,\"min_ohms\":3760,\"max_ohms\":5640}]}\n");
  const auto j = nlohmann::json::parse(json({"combine", "5k", "-s", "E12"}));
  EXPECT_EQ(j["ohms"], 5000);
  EXPECT_EQ(j["series"], "E12");
  ASSERT_EQ(j["results"].size(), 7u);
  std::vector<std::string> arrangements;
  for (const auto& r : j["results"]) arrangements.push_back(r["arrangement"]);
  EXPECT_EQ(arrangements, (std::vector<std::string>{"parallel", "series", "parallel-series",
                                                    "series-parallel", "parallel", "series", "single"}));
  const auto& sp = j["results"][3];
  EXPECT_EQ(sp["parts"].size(), 3u);
  EXPECT_EQ(sp["parts"][2]["ohms"], 10000);
  EXPECT_EQ(sp["parts"][2]["bands"][2], nlohmann::json::parse(R"({"colour":"orange","role":"multiplier"})"));
  EXPECT_EQ(sp["parts"][2]["bands"][3], nlohmann::json::parse(R"({"colour":"silver","role":"tolerance"})"));
  const auto& two = j["results"][5];
  EXPECT_EQ(two["result_ohms"], 4970);
  EXPECT_EQ(two["deviation_percent"].dump(), "-0.6");
  EXPECT_EQ(two["min_ohms"], 4473);
  EXPECT_EQ(two["max_ohms"], 5467);
}

TEST(JsonPrinter, DividerResultsWithVoutOnlyForAnInputVoltage) {
  EXPECT_EQ(json({"divider", "--ratio", "0.5", "-s", "E3", "--total", "2k-2k"}),
            "{\"ratio\":0.5,\"series\":\"E3\",\"results\":[{\"r1_ohms\":1000,\"r2_ohms\":1000,\"ratio\":0.5,"
            "\"deviation_percent\":0,\"total_ohms\":2000}]}\n");
  const auto j = nlohmann::json::parse(json({"divider", "--vin", "12", "--vout", "5"}));
  EXPECT_EQ(j["ratio"].dump(), "0.416667");
  EXPECT_EQ(j["results"].size(), 5u);
  for (const auto& r : j["results"]) {
    EXPECT_TRUE(r.contains("vout"));
    EXPECT_EQ(r.size(), 6u);
  }
}

TEST(JsonPrinter, ErrorsKeepTheLineAndEscapeWhatTheyQuote) {
  std::string out;
  print_json_error(3, "'yelow' is not a band colour; did you mean 'yellow'?", out);
  EXPECT_EQ(out, "{\"line\":3,\"error\":\"'yelow' is not a band colour; did you mean 'yellow'?\"}\n");

  // A quoted word may hold anything a line held: quotes, backslashes, bytes
  // that are not UTF-8. The line stays valid JSON.
  out.clear();
  print_json_error(7, "'a\"b\\c\xff' is not a value", out);
  const auto j = nlohmann::json::parse(out);
  EXPECT_EQ(j["line"], 7);
  EXPECT_EQ(j["error"], "'a\"b\\c\xef\xbf\xbd' is not a value");
  EXPECT_EQ(out.find('\n'), out.size() - 1);
}

}  // namespace
}  // namespace resistor
