// The two printers of one answer: the text for people, its one-line form,
// and JSON, whose numbers are the exact decimals.

#include "resistor/printers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "codes/value_reader.h"
#include "resistor/command_line.h"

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
