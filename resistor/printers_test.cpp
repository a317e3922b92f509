// The two printers of one answer: the text for people (the words library's
// lines, with the terminal's preview), its one-line form, and JSON, whose
// numbers are the exact decimals.

#include "resistor/printers.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "codes/value_reader.h"
#include "resistor/command_line.h"
#include "resistor/json_writer.h"
#include "resistor/messages.h"
#include "resistor/preview.h"

namespace resistor {
namespace {

// The answer to a command line, which must have one.
answer answer_to(const std::vector<std::string>& words) {
  // The words must parse to a query: std::get throws std::bad_variant_access on anything else,
  // which fails the test that called.
  command_line cli;
  const parsed p = cli.parse(words, utf8_glyphs);
  const response r = respond(std::get<query>(p));
  // Records the refusal's message before the std::get below throws, so that the test log says why
  // there was no answer and not only that the variant held something else.
  if (const auto* why = std::get_if<refusal>(&r)) ADD_FAILURE() << failure_for(*why, utf8_glyphs).message;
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

TEST(TextPrinter, SaysWhatTheWordsSayWithoutColourAndInOneLineForBatches) {
  // The digits 475 times 10 make 4750 ohms, and 1 % of that is 47.5, hence 4702.5 to 4797.5. The
  // ASCII glyphs put "kohm" and "+/-" where the UTF-8 ones have symbols.
  EXPECT_EQ(text({"bands", "4.75k", "-t", "1"}, ascii_glyphs),
            "value    4.75 kohm +/-1 % (4K75F)\n"
            "bands    yellow   digit 4\n"
            "         violet   digit 7\n"
            "         green    digit 5\n"
            "         brown    x10\n"
            "         brown    +/-1 %\n"
            "range    4.7025 kohm to 4.7975 kohm\n"
            "series   E96 E192\n");
  // 4.3 k and 4.7 k both lie 200 ohms from 4.5 k, so the difference alone would not decide. By
  // ratio 4.7 k is nearer: 4.7/4.5 is about 1.044, while 4.5/4.3 is about 1.047. The deviation is
  // 200/4500, or 4.44444 %.
  EXPECT_EQ(
      line({"nearest", "4.5k"}),
      "4.5 k\u03a9: nearest in E24 4.7 k\u03a9 (+4.44444 %), below 4.3 k\u03a9, above 4.7 k\u03a9; in no "
      "series\n");
}

TEST(TextPrinter, PaintsEachPartOnATerminalBesideItsNamedBands) {
  const answer a = answer_to({"combine", "10k", "-n", "1"});
  std::string painted;
  // The style holds a pointer to the glyphs, so they must outlive the call; utf8_glyphs does.
  print_text(a, {&utf8_glyphs, colour_mode::ansi16}, painted);
  const codes::band_list& bands = std::get<codes::combine_answer>(a).results.front().parts.front().bands;
  // The expected row is built with preview() itself, in the same mode and from the same bands.
  // This pins where the preview stands, between the value and the band names, and leaves its
  // colours to the preview's own tests.
  EXPECT_NE(painted.find("10 k\u03a9     " + preview(bands, colour_mode::ansi16, utf8_glyphs) +
                         " brown black orange gold\n"),
            std::string::npos)
      << painted;
  std::string plain;
  print_text(a, {&utf8_glyphs, colour_mode::none}, plain);
  // Every colour sequence starts with the escape byte, so its absence shows that the plain text
  // has no colour at all.
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
}

TEST(JsonPrinter, AReadingWithItsKeysAndExactNumbers) {
  // The limits are 1.1 less and plus 10 %, 0.99 and 1.21. In binary floating point 1.1 * 1.1
  // prints as 1.2100000000000002, so comparing the whole text also catches arithmetic that is not
  // decimal. The gold multiplier is 0.1: 11 times 0.1 gives 1.1.
  const std::string out = json({"1.1", "-t", "10"});
  EXPECT_EQ(
      out,
      "{\"ohms\":1.1,\"tolerance_percent\":10,\"min_ohms\":0.99,\"max_ohms\":1.21,\"tcr_ppm_per_k\":null,"
      "\"rkm\":\"1R1K\",\"bands\":[{\"colour\":\"brown\",\"role\":\"digit\"},{\"colour\":\"brown\","
      "\"role\":\"digit\"},{\"colour\":\"gold\",\"role\":\"multiplier\"},{\"colour\":\"silver\",\"role\":"
      "\"tolerance\"}],\"series\":[\"E24\",\"E48\",\"E96\",\"E192\"]}\n");
  const auto j = nlohmann::json::parse(out);
  EXPECT_TRUE(j["tcr_ppm_per_k"].is_null());

  // No band count is given: the coefficient alone brings the sixth band, which comes last, after
  // the tolerance.
  const auto six = nlohmann::json::parse(json({"bands", "4k7", "--tcr", "25", "-t", "0.05"}));
  EXPECT_EQ(six["tcr_ppm_per_k"], 25);
  EXPECT_EQ(six["rkm"], "4K7W");
  EXPECT_EQ(six["bands"].back()["role"], "tcr");
  EXPECT_EQ(six["bands"].back()["colour"], "yellow");

  // A zero-ohm link has no tolerance, so the key is null and not left out, and both limits are 0.
  const auto link = nlohmann::json::parse(json({"0"}));
  EXPECT_TRUE(link["tolerance_percent"].is_null());
  EXPECT_EQ(link["min_ohms"], 0);
  EXPECT_EQ(link["max_ohms"], 0);
  EXPECT_EQ(link["bands"], nlohmann::json::parse(R"([{"colour":"black","role":"zero"}])"));
}

TEST(JsonPrinter, ValueGivesReversedAndTheOtherReading) {
  // Read forwards the bands are 100 times 100 at 1 %, which is 10000 ohms. From the other end they
  // are brown red black black brown, 120 times 1 at 1 %, also a valid code, hence the second
  // reading 120RF.
  const auto j = nlohmann::json::parse(json({"value", "brown", "black", "black", "red", "brown"}));
  EXPECT_EQ(j["ohms"], 10000);
  EXPECT_EQ(j["reversed"], false);
  // Asserted, not expected, because the next line indexes the array.
  ASSERT_EQ(j["other_readings"].size(), 1u);
  const auto& other = j["other_readings"][0];
  EXPECT_EQ(other["ohms"], 120);
  EXPECT_EQ(other["reversed"], true);
  EXPECT_EQ(other["rkm"], "120RF");
  // A nested reading does not carry other_readings of its own. That leaves nine keys: the eight of
  // a plain reading and "reversed".
  EXPECT_FALSE(other.contains("other_readings"));
  std::vector<std::string> keys;
  for (const auto& [key, value] : other.items()) keys.push_back(key);
  EXPECT_EQ(keys.size(), 9u);

  // Gold cannot be a first digit, so only the reading from the other end stands, yellow violet red
  // gold. The list of other readings is then an empty array, still present.
  const auto one = nlohmann::json::parse(json({"value", "gold", "red", "violet", "yellow"}));
  EXPECT_EQ(one["reversed"], true);
  EXPECT_TRUE(one["other_readings"].empty());
}

TEST(JsonPrinter, NearestAndSeries) {
  EXPECT_EQ(json({"nearest", "4.5k"}),
            "{\"ohms\":4500,\"series\":\"E24\",\"nearest_ohms\":4700,\"below_ohms\":4300,\"above_ohms\":4700,"
            "\"deviation_percent\":4.44444,\"in_series\":[]}\n");
  // A value that is in the series is its own nearest, below and above, with deviation 0. The
  // series of the question does not limit in_series, which names every series holding 0.47.
  EXPECT_EQ(json({"nearest", "R47", "-s", "E3"}),
            "{\"ohms\":0.47,\"series\":\"E3\",\"nearest_ohms\":0.47,\"below_ohms\":0.47,\"above_ohms\":0.47,"
            "\"deviation_percent\":0,\"in_series\":[\"E3\",\"E6\",\"E12\",\"E24\",\"E192\"]}\n");
  EXPECT_EQ(json({"series", "E6", "--decade", "0.1"}),
            "{\"series\":\"E6\",\"values_ohms\":[0.1,0.15,0.22,0.33,0.47,0.68]}\n");
}

TEST(JsonPrinter, CombineResultsWithTheirPartsBestFirst) {
  // The parts take the tolerance of the series, 20 % for E6, which shows as three bands without a
  // tolerance band. The limits are 4700 times 0.8 and 1.2. With one part the reachable range is
  // that of the parts themselves.
  EXPECT_EQ(json({"combine", "4.7k", "-n", "1", "-s", "E6"}),
            "{\"ohms\":4700,\"series\":\"E6\",\"tolerance_percent\":20,\"results\":[{\"arrangement\":"
            "\"single\",\"network\":\"R1\",\"parts\":[{\"ohms\":4700,\"tolerance_percent\":20,\"bands\":[{"
            "\"colour\":\"yellow\",\"role\":\"digit\"},{\"colour\":\"violet\",\"role\":"
            "\"digit\"},{\"colour\":\"red\",\"role\":\"multiplier\"}]}],\"result_ohms\":4700,"
            "\"deviation_percent\":0,\"min_ohms\":3760,\"max_ohms\":5640}],\"reachable\":true,"
            "\"min_reachable_ohms\":1,\"max_reachable_ohms\":10000000}\n");
  // Without -n up to three parts are combined. The two lists below pin the order of the results as
  // well as their forms, so a change in ranking shows here.
  const auto j = nlohmann::json::parse(json({"combine", "5k", "-s", "E12"}));
  EXPECT_EQ(j["ohms"], 5000);
  EXPECT_EQ(j["series"], "E12");
  ASSERT_EQ(j["results"].size(), 7u);
  std::vector<std::string> arrangements;
  for (const auto& r : j["results"]) arrangements.push_back(r["arrangement"]);
  EXPECT_EQ(arrangements, (std::vector<std::string>{"parallel", "series", "parallel-series",
                                                    "series-parallel", "parallel", "series", "single"}));
  std::vector<std::string> networks;
  for (const auto& r : j["results"]) networks.push_back(r["network"]);
  EXPECT_EQ(networks, (std::vector<std::string>{"R1||R2", "R1+R2+R3", "(R1||R2)+R3", "(R1+R2)||R3",
                                                "R1||R2||R3", "R1+R2", "R1"}));
  // R3 is the part beside the series pair: with 10 k there, the network gives 5 k when R1 and R2
  // add up to 10 k.
  const auto& sp = j["results"][3];
  EXPECT_EQ(sp["parts"].size(), 3u);
  EXPECT_EQ(sp["parts"][2]["ohms"], 10000);
  EXPECT_EQ(sp["parts"][2]["bands"][2], nlohmann::json::parse(R"({"colour":"orange","role":"multiplier"})"));
  EXPECT_EQ(sp["parts"][2]["bands"][3], nlohmann::json::parse(R"({"colour":"silver","role":"tolerance"})"));
  const auto& two = j["results"][5];
  // 4.7 k and 270 ohms in series make 4970, which is 30 below 5000, or -0.6 %. At 10 % for each
  // part the sum spans 4473 to 5467.
  EXPECT_EQ(two["result_ohms"], 4970);
  // Comparing the dumped text checks the digits as they are written, without a tolerance for
  // rounding.
  EXPECT_EQ(two["deviation_percent"].dump(), "-0.6");
  EXPECT_EQ(two["min_ohms"], 4473);
  EXPECT_EQ(two["max_ohms"], 5467);
}

TEST(JsonPrinter, DividerResultsWithVoutOnlyForAnInputVoltage) {
  // A total of exactly 2 k leaves 1 k over 1 k as the only E3 pair. At 20 % the least ratio is 800
  // / (1200 + 800) = 0.4 and the greatest 1200 / (800 + 1200) = 0.6. Without an input voltage no
  // key in volts appears.
  EXPECT_EQ(
      json({"divider", "--ratio", "0.5", "-s", "E3", "--total", "2k-2k"}),
      "{\"ratio\":0.5,\"series\":\"E3\",\"tolerance_percent\":20,\"results\":[{\"r1_ohms\":1000,"
      "\"r2_ohms\":1000,\"ratio\":0.5,\"deviation_percent\":0,\"total_ohms\":2000,"
      "\"r1_tolerance_percent\":20,\"r2_tolerance_percent\":20,\"min_ratio\":0.4,\"max_ratio\":0.6}]}\n");
  const auto j = nlohmann::json::parse(json({"divider", "--vin", "12", "--vout", "5"}));
  // 5/12 has no finite decimal, so the ratio is rounded to six significant digits.
  EXPECT_EQ(j["ratio"].dump(), "0.416667");
  EXPECT_EQ(j["results"].size(), 5u);
  for (const auto& r : j["results"]) {
    for (const char* key : {"vout", "min_vout_volts", "max_vout_volts"}) EXPECT_TRUE(r.contains(key)) << key;
    // The nine keys of a result given by ratio, and the three in volts.
    EXPECT_EQ(r.size(), 12u);
  }
  // 240 k over 91 k at ±5 %: 86.45 / (252 + 86.45) of 12 V at the least,
  // 95.55 / (228 + 95.55) at the most.
  const auto best = nlohmann::json::parse(json({"divider", "--vin", "12", "--vout", "3.3"}))["results"][0];
  EXPECT_EQ(best["min_vout_volts"].dump(), "3.06515");
  EXPECT_EQ(best["max_vout_volts"].dump(), "3.54381");
  // The same 86.45 / 338.45 before it is multiplied by the 12 V.
  EXPECT_EQ(best["min_ratio"].dump(), "0.255429");
}

TEST(JsonPrinter, NumbersAreTheExactDecimal) {
  // Covers whole numbers, fractions below one, a negative and zero. The longest and the smallest
  // must come out in plain digits, without an exponent.
  for (const char* text : {"4465", "0.47", "1.21", "-4.44444", "0", "99000000000", "0.0001"}) {
    std::string out;
    json_writer(out).number(*codes::parse_plain(text));
    EXPECT_EQ(out, text);
  }
}

TEST(JsonPrinter, ErrorsKeepTheLineAndEscapeWhatTheyQuote) {
  std::string out;
  print_json_error(3, "'yelow' is not a band colour; did you mean 'yellow'?", out);
  EXPECT_EQ(out, "{\"line\":3,\"error\":\"'yelow' is not a band colour; did you mean 'yellow'?\"}\n");

  // A quoted word may hold anything a line held: quotes, backslashes, bytes
  // that are not UTF-8. The line stays valid JSON.
  out.clear();
  // The byte 0xff cannot occur in UTF-8, so it goes out as U+FFFD, the three bytes ef bf bd. In
  // both literals the quote after the hex escape also ends it; a hex digit there would be taken
  // into the escape.
  print_json_error(7, "'a\"b\\c\xff' is not a value", out);
  const auto j = nlohmann::json::parse(out);
  EXPECT_EQ(j["line"], 7);
  EXPECT_EQ(j["error"], "'a\"b\\c\xef\xbf\xbd' is not a value");
  // The first line feed found must be the last character, so that one error stays one line of
  // output.
  EXPECT_EQ(out.find('\n'), out.size() - 1);
}

}  // namespace
}  // namespace resistor
