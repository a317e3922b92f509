// The built program through pipes, as scripts and people at a shell use it:
// text and JSON answers, batch mode, exit statuses and their one-line errors.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "resistor/e2e_support.h"

namespace resistor::testing {
namespace {

using namespace std::chrono_literals;

// Runs the built program as a child process and compares its exit status, standard output and
// standard error with literal text or parsed JSON. A test passes arguments, and where needed
// environment entries and standard input, to run_resistor and gets back a finished record with
// status, out, err and peak_kib. The Resistor tests ask one query per process, while the Batch
// tests pass "-" and feed one query a line. Parts lists that must come from disk are written by
// stock_file, which has to outlive the runs that read it. One test drives piped_process by hand
// instead, because it must read an answer while the program is still waiting for input.
TEST(Resistor, AnswersEachCommandInText) {
  const finished bands = run_resistor({"4k7"});
  EXPECT_EQ(bands.status, 0);
  EXPECT_EQ(bands.err, "");
  EXPECT_EQ(bands.out,
            "value    4.7 k\u03a9 \u00b15 % (4K7J)\n"
            "bands    yellow   digit 4\n"
            "         violet   digit 7\n"
            "         red      \u00d7100\n"
            "         gold     \u00b15 %\n"
            "range    4.465 k\u03a9 to 4.935 k\u03a9\n"
            "series   E3 E6 E12 E24 E192\n");

  // The same through each command, and without a command from the colours.
  EXPECT_EQ(run_resistor({"bands", "4K7"}).out, bands.out);
  // Yellow violet red gold reads as 47 x 100 = 4700 ohms at 5 %, and the two-letter codes on the
  // next line name the same colours. Comparing with bands.out keeps the expected text in one
  // place.
  EXPECT_EQ(run_resistor({"value", "yellow", "violet", "red", "gold"}).out, bands.out);
  EXPECT_EQ(run_resistor({"YE", "VT", "RD", "GD"}).out, bands.out);

  // 4.5 k lies 200 ohms from both of its E24 neighbours, so this query also fixes which of the two
  // is named nearest: the upper one. Its deviation is 200 / 4500 = 4.44444 %.
  const finished nearest = run_resistor({"nearest", "4.5k"});
  EXPECT_EQ(nearest.status, 0);
  EXPECT_EQ(nearest.out,
            "value    4.5 k\u03a9, in no series\n"
            "nearest  4.7 k\u03a9 in E24 (+4.44444 %)\n"
            "below    4.3 k\u03a9\n"
            "above    4.7 k\u03a9\n");

  const finished series = run_resistor({"series", "E12", "--decade", "1k"});
  EXPECT_EQ(series.status, 0);
  EXPECT_EQ(lines_of(series.out).front(), "E12 from 1 k\u03a9 to 8.2 k\u03a9, 12 values:");
}

TEST(Resistor, CombinesPartsAndPicksDividers) {
  // One result is given for each arrangement, ranked by the size of the deviation whatever its
  // sign: 0, then 0.6, then 6 %. The ranges follow from the E12 tolerance of 10 %: 4.97 k gives
  // 4.473 k to 5.467 k.
  const finished combine = run_resistor({"combine", "5k", "-s", "E12", "-n", "2"});
  EXPECT_EQ(combine.status, 0);
  EXPECT_EQ(combine.err, "");
  EXPECT_EQ(combine.out,
            "5 k\u03a9 from at most two E12 parts (\u00b110 %) of 1 \u03a9 to 10 M\u03a9, best first:\n"
            "parallel         10 k\u03a9 \u2225 10 k\u03a9 = 5 k\u03a9 (0 %)\n"
            "                 range 4.5 k\u03a9 to 5.5 k\u03a9\n"
            "                 10 k\u03a9     brown black orange silver\n"
            "                 10 k\u03a9     brown black orange silver\n"
            "series           4.7 k\u03a9 + 270 \u03a9 = 4.97 k\u03a9 (-0.6 %)\n"
            "                 range 4.473 k\u03a9 to 5.467 k\u03a9\n"
            "                 4.7 k\u03a9    yellow violet red silver\n"
            "                 270 \u03a9     red violet brown silver\n"
            "single           4.7 k\u03a9 (-6 %)\n"
            "                 range 4.23 k\u03a9 to 5.17 k\u03a9\n"
            "                 4.7 k\u03a9    yellow violet red silver\n");

  // Without -n the search goes up to three parts. Seven results are one for each way to wire them:
  // 1 of a single part, 2 of two parts and 4 of three.
  const auto j = nlohmann::json::parse(run_resistor({"--json", "combine", "5k", "-s", "E12"}).out);
  EXPECT_EQ(j["results"].size(), 7u);
  EXPECT_EQ(j["results"][1]["arrangement"], "series");
  EXPECT_EQ(j["results"][1]["parts"].size(), 3u);

  const finished divider = run_resistor({"divider", "--vin", "12", "--vout", "3.3", "--json"});
  EXPECT_EQ(divider.status, 0);
  const auto d = nlohmann::json::parse(divider.out);
  // dump() writes the parsed number back as short text, so a ratio that carried rounding digits
  // from 3.3 / 12 would not match.
  EXPECT_EQ(d["ratio"].dump(), "0.275");
  EXPECT_EQ(d["series"], "E24");
  // Nominally 91 / (240 + 91) = 0.274924. The least ratio takes R2 5 % low and R1 5 % high, 86.45
  // / (86.45 + 252) = 0.255429; the greatest takes the opposite ends, 95.55 / (95.55 + 228) =
  // 0.295318. The voltages are these ratios times 12 V.
  EXPECT_EQ(d["results"][0], nlohmann::json::parse(R"({"r1_ohms":240000,"r2_ohms":91000,"ratio":0.274924,
      "deviation_percent":-0.027465,"total_ohms":331000,"vout":3.29909,"r1_tolerance_percent":5,
      "r2_tolerance_percent":5,"min_ratio":0.255429,"max_ratio":0.295318,"min_vout_volts":3.06515,
      "max_vout_volts":3.54381})"));
  // The ASCII text names the parallel join too.
  EXPECT_NE(
      run_resistor({"combine", "5k", "-s", "E12"}, {"LANG=C"}).out.find("10 kohm || 10 kohm = 5 kohm (0 %)"),
      std::string::npos);
}

// A file of parts in the test's own folder, gone with the test.
class stock_file {
 public:
  // The process id keeps test processes that run at the same time apart, and the counter keeps
  // several files of one process apart, as when a test holds a good and a bad stock together.
  explicit stock_file(const std::string& text)
      : path_(std::filesystem::temp_directory_path() /
              ("resistor_stock_" + std::to_string(::getpid()) + "_" + std::to_string(next_++) + ".txt")) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a child process can be started to read it.
    std::ofstream(path_) << text;
  }
  ~stock_file() { std::filesystem::remove(path_); }
  // Two copies would share one path, and the first to be destroyed would delete the file the other
  // still names.
  stock_file(const stock_file&) = delete;
  stock_file& operator=(const stock_file&) = delete;
  std::string path() const { return path_.string(); }

 private:
  // Shared by all objects in the process and used up by the constructor's post-increment, so no
  // two of them get the same number.
  static inline int next_ = 0;
  std::filesystem::path path_;
};

TEST(Resistor, CombinesFourPartsAndNamesEachNetwork) {
  // The winner can be checked by hand: 18 k + 510 = 18510, in parallel with 3000 gives 2581.58996,
  // and 560 more makes 3141.58996. That is short of 3141.59 by about 0.00004 ohms. The text joins
  // it with an "almost equal" sign, as the printed value is rounded.
  const finished f = run_resistor({"combine", "3141.59", "-n", "4"});
  EXPECT_EQ(f.status, 0);
  const std::vector<std::string> out = lines_of(f.out);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0],
            "3.14159 k\u03a9 from at most four E24 parts (\u00b15 %) of 1 \u03a9 to 10 M\u03a9, best first:");
  // The best of all is of four parts, written as it is wired.
  EXPECT_EQ(out[1],
            "series-parallel-series    ((18 k\u03a9 + 510 \u03a9) \u2225 3 k\u03a9) + 560 \u03a9 \u2248 "
            "3.14159 k\u03a9 "
            "(-0.00000133184 %)");
  const auto j = nlohmann::json::parse(run_resistor({"combine", "3141.59", "-n", "4", "--json"}).out);
  // Up to four parts there are 1 + 2 + 4 + 10 = 17 series and parallel networks. The set below
  // drops duplicates, so its size of 17 too shows that no network is reported twice.
  ASSERT_EQ(j["results"].size(), 17u);
  std::set<std::string> networks;
  for (const auto& r : j["results"]) networks.insert(r["network"].get<std::string>());
  EXPECT_EQ(networks.size(), 17u);
  EXPECT_EQ(j["results"][0]["network"], "((R1+R2)||R3)+R4");
  EXPECT_EQ(j["results"][0]["arrangement"], "series-parallel-series");
  // -t sets the parts' tolerance: E24 at ±1 % in five bands.
  const auto tight =
      nlohmann::json::parse(run_resistor({"combine", "4.7k", "-n", "1", "-t", "1", "--json"}).out);
  EXPECT_EQ(tight["tolerance_percent"], 1);
  // 4700 less 1 % is 4653. The five bands are three digits, a multiplier and the tolerance, where
  // the default 5 % would need only four.
  EXPECT_EQ(tight["results"][0]["min_ohms"], 4653);
  EXPECT_EQ(tight["results"][0]["parts"][0]["bands"].size(), 5u);
}

// A stock file of one value written over and over is one part: held as such
// while it is read, not as an entry a line. Half a million lines (3.5 MB)
// took 35 MB held as entries, and take under 7 MB held as one part.
TEST(Resistor, AStockOfOneValueRepeatedIsHeldAsOnePart) {
  std::string text;
  // Two spellings of the same resistance alternate, one with a count and a tolerance and one bare.
  // Neighbouring lines are therefore never equal as text, and merging them has to go by the value
  // read.
  for (int i = 0; i < 500'000; ++i) text += i % 2 ? "10k\n" : "3x 10k 1%\n";
  const stock_file parts(text);
  const finished f = run_resistor({"combine", "5k", "--stock", parts.path(), "-n", "2", "--json"});
  ASSERT_EQ(f.status, 0) << f.err;
  const auto j = nlohmann::json::parse(f.out);
  // 10 k in parallel with 10 k is exactly 5 k, so the single merged part has to be usable twice.
  EXPECT_EQ(j["results"][0]["network"], "R1||R2");
  // Of ±1 % and the ±5 % of the lines without one, the wider holds.
  EXPECT_EQ(j["results"][0]["parts"][0]["tolerance_percent"], 5);
  // A sanitizer's own bookkeeping counts towards resident memory, so the limit holds only for
  // plain builds. 16 MiB lies between the two figures given above the test, with room on both
  // sides for differences between systems.
  if (!memory_sanitized) {
    EXPECT_LE(f.peak_kib, 16 * 1024) << "peak resident memory in KiB";
  }
}

TEST(Resistor, TakesItsPartsFromAStock) {
  // The forms a stock file may take: blank lines, whole-line and trailing comments, a tolerance as
  // a letter (F is 1 %) or a percentage, and a leading count. The seven lines hold five values.
  const stock_file parts(
      "# the drawer\n"
      "1k\n"
      "\n"
      "2.2k   # two of them\n"
      "4K7F\n"
      "10k 1%\n"
      "2x 22k\n");
  const finished text = run_resistor({"combine", "5k", "--stock", parts.path(), "-n", "2"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  // The 10 k entry has no count and is used twice, so a missing count sets no limit. 2.2 k has no
  // tolerance and gets 5 %, while the others keep their own 1 %. The series result is 2.2 k + 2.2
  // k because 4.4 k misses by 12 %, and 4.7 k + 1 k = 5.7 k would miss by 14 %.
  EXPECT_EQ(text.out,
            "5 k\u03a9 from at most two of the 5 values in stock, each at its own tolerance, best first:\n"
            "parallel         10 k\u03a9 \u2225 10 k\u03a9 = 5 k\u03a9 (0 %)\n"
            "                 range 4.95 k\u03a9 to 5.05 k\u03a9\n"
            "                 10 k\u03a9 \u00b11 %        brown black black red brown\n"
            "                 10 k\u03a9 \u00b11 %        brown black black red brown\n"
            "single           4.7 k\u03a9 (-6 %)\n"
            "                 range 4.653 k\u03a9 to 4.747 k\u03a9\n"
            "                 4.7 k\u03a9 \u00b11 %       yellow violet black brown brown\n"
            "series           2.2 k\u03a9 + 2.2 k\u03a9 = 4.4 k\u03a9 (-12 %)\n"
            "                 range 4.18 k\u03a9 to 4.62 k\u03a9\n"
            "                 2.2 k\u03a9 \u00b15 %       red red red gold\n"
            "                 2.2 k\u03a9 \u00b15 %       red red red gold\n");
  // With a count no result uses more of a value than the stock holds: four
  // 22 k in parallel would be 5.5 k, and the stock has two.
  const auto j = nlohmann::json::parse(
      run_resistor({"combine", "5.5k", "--stock", parts.path(), "-n", "4", "--json"}).out);
  // The key is present and null when the parts come from a stock, since no E series applies.
  EXPECT_EQ(j["series"], nullptr);
  for (const auto& r : j["results"]) {
    int of_22k = 0;
    for (const auto& p : r["parts"]) of_22k += p["ohms"] == 22000 ? 1 : 0;
    EXPECT_LE(of_22k, 2) << r["network"];
  }
  // The values themselves, joined by commas; -t for the entries without one.
  const auto inline_list = nlohmann::json::parse(
      run_resistor({"combine", "3k", "--stock", "1k,2k,4K7F", "-t", "2", "--json", "-n", "2"}).out);
  // 1 k + 2 k meets 3 k exactly. Either of these two entries may be listed first, as both lack a
  // tolerance and so take the 2 % of -t; only 4K7F brings its own.
  EXPECT_EQ(inline_list["results"][0]["network"], "R1+R2");
  EXPECT_EQ(inline_list["results"][0]["parts"][0]["tolerance_percent"], 2);

  // A line it cannot read: one line with its number, status 1, no answer.
  const stock_file bad("1k\n2.2k\n# fine so far\n4x7k\n10k\n");
  const finished refused = run_resistor({"combine", "5k", "--stock", bad.path()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err,
            "resistor: '" + bad.path() + "' line 4: '4x7k' is not a value: 'x7k' is not understood\n");
  // No file is ever made under this name, so opening it fails and the system's own reason is
  // passed on. Asking through divider shows that both commands report a stock in the same way.
  const finished missing = run_resistor({"divider", "--ratio", "0.5", "--stock", bad.path() + ".gone"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "resistor: cannot read the stock '" + bad.path() + ".gone': No such file or directory\n");
}

TEST(Resistor, GivesEachDividersWorstCase) {
  // The margin is tested against the worst case, not the nominal output. 3.3 V with 2 % either way
  // allows 3.234 V to 3.366 V, and 240 k over 91 k at 1 % can fall to 12 x 90.09 / (90.09 + 242.4)
  // = 3.25147 V, which still fits. Only two pairs pass.
  const finished text =
      run_resistor({"divider", "--vin", "12", "--vout", "3.3", "-t", "1", "--vout-within", "2%"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(
      text.out,
      "0.275 of 12 V from two E24 parts (\u00b11 %), 1 k\u03a9 to 1 M\u03a9 in all, each within 3.234 V to "
      "3.366 V at worst, best first:\n"
      "R1       R2      ratio      deviation     total    vout        worst case\n"
      "240 k\u03a9   91 k\u03a9   0.274924   -0.027465 %   331 k\u03a9   3.29909 V   3.25147 V to 3.34715 V\n"
      "180 k\u03a9   68 k\u03a9   0.274194   -0.293255 %   248 k\u03a9   3.29032 V   3.24277 V to 3.3383 V\n"
      "best     R1 240 k\u03a9    red yellow black orange brown\n"
      "         R2 91 k\u03a9     white brown black red brown\n");
  // The same question put as a bare ratio: 0.275 with 2 % either way is 0.2695 to 0.2805, and the
  // same number of pairs must pass as with the voltages above.
  const auto j = nlohmann::json::parse(
      run_resistor({"divider", "--ratio", "0.275", "-t", "1", "--ratio-within", "2%", "--json"}).out);
  EXPECT_EQ(j["within"], nlohmann::json::parse(R"({"min_ratio":0.2695,"max_ratio":0.2805})"));
  EXPECT_EQ(j["results"].size(), 2u);
  for (const auto& r : j["results"]) {
    EXPECT_GE(r["min_ratio"].get<double>(), 0.2695);
    EXPECT_LE(r["max_ratio"].get<double>(), 0.2805);
  }
  // A stock that holds one 10 k gives no 10 k over 10 k.
  const auto once = nlohmann::json::parse(
      run_resistor({"divider", "--ratio", "0.5", "--stock", "10k,4.7k,4.7k", "--json"}).out);
  // Equal parts halve the input exactly, so 10 k twice and 4.7 k twice both deviate by 0, and the
  // 10 k pair is listed first. With "1x" in the next query the 10 k can fill only one place, which
  // leaves the 4.7 k pair on top.
  EXPECT_EQ(once["results"][0]["r1_ohms"], 10000);
  EXPECT_EQ(once["results"][0]["r2_ohms"], 10000);
  const auto counted = nlohmann::json::parse(
      run_resistor({"divider", "--ratio", "0.5", "--stock", "1x 10k,4.7k", "--json"}).out);
  EXPECT_EQ(counted["results"][0]["r1_ohms"], 4700);
  EXPECT_EQ(counted["results"][0]["r2_ohms"], 4700);
}

TEST(Resistor, WritesAsciiWhereTheLocaleIsNotUtf8) {
  // 1.1 is 11 x 0.1, which needs the gold multiplier. In 1R1K the R stands where the decimal point
  // would be and the K means 10 %. The ohm, plus-minus and times signs all have an ASCII spelling
  // here.
  const finished f = run_resistor({"1.1", "-t", "10"}, {"LANG=C"});
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out,
            "value    1.1 ohm +/-10 % (1R1K)\n"
            "bands    brown    digit 1\n"
            "         brown    digit 1\n"
            "         gold     x0.1\n"
            "         silver   +/-10 %\n"
            "range    0.99 ohm to 1.21 ohm\n"
            "series   E24 E48 E96 E192\n");
  // Error messages follow the same rule as answers: "kohm" stands where a UTF-8 locale gets the
  // omega sign.
  EXPECT_EQ(run_resistor({"bands", "4.75k"}, {"LANG", "LC_ALL=POSIX"}).err,
            "resistor: 4.75 kohm has three significant digits; four bands show two: -b 5 shows it\n");
  for (const std::vector<std::string>& help :
       {std::vector<std::string>{"--help"}, std::vector<std::string>{"bands", "--help"}}) {
    SCOPED_TRACE(help.front());
    const std::string text = run_resistor(help, {"LANG=C"}).out;
    EXPECT_NE(text.find("+/-5 %"), std::string::npos) << "the help's tolerances as the answers write them";
    // Bytes from 0x80 up occur only in the multi-byte characters of UTF-8. The cast matters where
    // char is signed: such a byte would be negative there and would never compare as 0x80 or more.
    EXPECT_TRUE(std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }));
  }
}

TEST(Resistor, AnswersInJsonWithExactNumbers) {
  const finished bands = run_resistor({"bands", "1.1", "-t", "K", "--json"});
  EXPECT_EQ(bands.status, 0);
  // The numbers' text is the exact decimal: 0.99, never 0.9900000000000001.
  EXPECT_NE(bands.out.find("\"min_ohms\":0.99,\"max_ohms\":1.21,"), std::string::npos) << bands.out;
  const auto j = nlohmann::json::parse(bands.out);
  EXPECT_EQ(j["ohms"].dump(), "1.1");
  EXPECT_EQ(j["tolerance_percent"], 10);
  EXPECT_EQ(j["rkm"], "1R1K");
  EXPECT_EQ(j["bands"].size(), 4u);
  EXPECT_EQ(j["bands"][2], nlohmann::json::parse(R"({"colour":"gold","role":"multiplier"})"));
  EXPECT_EQ(j["series"], nlohmann::json::parse(R"(["E24","E48","E96","E192"])"));
  // The two absences differ: the temperature coefficient is a key with a null value, while
  // "reversed" is left out when the query was a value and not colours. That is why contains() is
  // used for it: operator[] on a const object needs the key to exist.
  EXPECT_TRUE(j["tcr_ppm_per_k"].is_null());
  EXPECT_FALSE(j.contains("reversed"));

  // Brown at both ends leaves the reading direction open. Forwards it is 100 x 100 = 10000 ohms,
  // and backwards, brown red black black brown, it is 120 x 1 = 120 ohms; the second is offered
  // under other_readings.
  const auto value =
      nlohmann::json::parse(run_resistor({"--json", "value", "brown", "black", "black", "red", "brown"}).out);
  EXPECT_EQ(value["ohms"], 10000);
  EXPECT_EQ(value["reversed"], false);
  EXPECT_EQ(value["other_readings"][0]["ohms"], 120);
  EXPECT_EQ(value["other_readings"][0]["reversed"], true);

  // Compared as raw text, which also fixes the order of the keys and the closing line feed. 4600
  // is 100 below 4700 and 300 above 4300, and 100 / 4600 = 2.17391 %. It belongs to no series, so
  // in_series is an empty array and not null.
  const finished nearest = run_resistor({"nearest", "4.6k", "--json"});
  EXPECT_EQ(nearest.out,
            "{\"ohms\":4600,\"series\":\"E24\",\"nearest_ohms\":4700,\"below_ohms\":4300,\"above_ohms\":4700,"
            "\"deviation_percent\":2.17391,\"in_series\":[]}\n");

  const auto series = nlohmann::json::parse(run_resistor({"series", "E192", "--json"}).out);
  EXPECT_EQ(series["series"], "E192");
  EXPECT_EQ(series["values_ohms"].size(), 192u);
  // The 186th value is a known exception in E192: the formula 10^(185/192) gives about 9.195,
  // which would round to 9.19, but the series has 9.20. A table computed from the formula alone
  // would fail here.
  EXPECT_EQ(series["values_ohms"][185].dump(), "9.2");
}

TEST(Resistor, ExitStatusesAndOneLineErrors) {
  // The rows separate two kinds of failure. Status 2 is for a command line that does not hold
  // together, such as an unknown command, option or series, or a missing operand; status 1 is for
  // a value, colour or range that is refused or has no answer. The "--" before -4.7k ends the
  // options, so the minus sign reaches the value reader.
  struct row {
    std::vector<std::string> arguments;
    int status;
    const char* message;  // the whole of standard error
  } rows[] = {
      {{"4k7"}, 0, ""},
      {{"bands", "4.75k"},
       1,
       "resistor: 4.75 k\u03a9 has three significant digits; four bands show two: -b 5 shows it\n"},
      {{"value", "yelow", "violet", "red", "gold"},
       1,
       "resistor: 'yelow' is not a band colour; did you mean 'yellow'?\n"},
      {{"value", "gold", "gold", "gold"}, 1, "resistor: band 1 of 3 is gold, which is no digit\n"},
      {{"4x7"}, 1, "resistor: '4x7' is not a value: 'x7' is not understood\n"},
      {{"bnads", "4k7"}, 2, "resistor: 'bnads' is not a command; did you mean 'bands'?\n"},
      {{"4k7", "--jsn"}, 2, "resistor: '--jsn' is not an option; did you mean '--json'?\n"},
      {{"nearest", "4k7", "-s", "E25"}, 2, "resistor: 'E25' is not a series; did you mean 'E24'?\n"},
      {{"series", "E7"}, 2, "resistor: 'E7' is not a series; did you mean 'E6'?\n"},
      {{"bands"}, 2, "resistor: bands needs a value, such as 'resistor bands 4k7'\n"},
      {{"4k7", "-t"}, 2, "resistor: '-t' needs a value\n"},
      {{"combine", "--", "-4.7k"},
       1,
       "resistor: '-4.7k' cannot be made from parts: the value must be positive\n"},
      {{"combine", "0"}, 1, "resistor: '0' cannot be made from parts: the value must be positive\n"},
      {{"combine", "5k", "--range", "100k-10k"},
       1,
       "resistor: '100k-10k' is the wrong way round: the smaller value comes first, as in 10k-100k\n"},
      {{"combine", "5k", "-n", "5"}, 2, "resistor: '5' is not a number of parts: -n takes 1, 2, 3 or 4\n"},
      {{"combine", "5k", "--stock", "1k,2k,4x"},
       1,
       "resistor: --stock: '4x' is not a value: 'x' is not understood\n"},
      {{"divider", "--vin", "12", "--vout", "3.3", "--vout-within", "1%"},
       1,
       "resistor: no pair stays within 3.267 V to 3.333 V at worst; the nearest, R1 240 k\u03a9 and R2 91 "
       "k\u03a9, "
       "gives 3.06515 V to 3.54381 V\n"},
      {{"divider", "--ratio", "0.5", "--ratio-within", "50mV"},
       2,
       "resistor: '50mV' is a margin in volts: --ratio-within takes a percentage, --vout-within takes volts "
       "too\n"},
      {{"divider", "--ratio", "0.5", "--ratio-within", "120%"},
       1,
       "resistor: '120%' is not a margin: give a percentage above 0 and below 100 with at most four digits, "
       "such as 1%, or a voltage, such as 50mV\n"},
      {{"divider", "--ratio", "1.5"},
       1,
       "resistor: '1.5' lies outside (0, 1): a divider's output is above zero and below its input\n"},
      {{"divider", "--ratio", "0.5", "--total", "1M-1k"},
       1,
       "resistor: '1M-1k' is the wrong way round: the smaller value comes first, as in 1k-1M\n"},
      {{"divider", "--vout", "3.3"}, 2, "resistor: '--vout' needs '--vin' too: the ratio is vout / vin\n"},
      {{},
       2,
       "resistor: nothing to answer: give a value (4k7), band colours (yellow violet red gold) or a "
       "command\n"},
  };
  // The arguments are joined into a label, so a failed expectation names the query it belongs to.
  // The row with no arguments has an empty label.
  for (const row& r : rows) {
    std::string label;
    for (const std::string& a : r.arguments) label += a + " ";
    SCOPED_TRACE(label);
    const finished f = run_resistor(r.arguments);
    EXPECT_EQ(f.status, r.status);
    EXPECT_EQ(f.err, r.message);
    // A refused query must leave standard output empty, so that a script reading it cannot take
    // half an answer for a whole one. The row that succeeds is skipped, as its text is checked
    // elsewhere.
    if (r.status != 0) {
      EXPECT_EQ(f.out, "");
    }
  }
  // A refusal in JSON mode is the same one line on standard error, nothing on standard output.
  const finished json = run_resistor({"--json", "bands", "4.75k"});
  EXPECT_EQ(json.status, 1);
  EXPECT_EQ(json.out, "");
  EXPECT_EQ(lines_of(json.err).size(), 1u);
}

// Answers that cannot be written are a failure that says so, for the help
// too; a reader that went away (head) needs no word.
// A word quoted back holds no byte a terminal would act on: the C0 and C1
// controls, DEL and what is no UTF-8 show escaped, on the command line and
// in batch mode, in text and in JSON (where the escape is a string's text).
TEST(Resistor, QuotesWordsWithTheirControlBytesEscaped) {
  // U+009B as a UTF-8 character and the lone byte 0x9b must show alike, as \x9b. U+202E is no
  // control of the C0 or C1 range but reverses the direction of text, and it is escaped by its
  // code point. The literals are split because a \x escape takes in all the hex digits after it,
  // and the 2 would become part of it.
  struct row {
    std::string word;
    const char* shown;
  } rows[] = {
      {"\u009b"
       "2Jx",
       "\\x9b2Jx"},
      {"\x9b"
       "2Jx",
       "\\x9b2Jx"},
      {"\x1b]0;t\x07", "\\x1b]0;t\\x07"},
      {"x\xff\xfe", "x\\xff\\xfe"},
      {"x\x7f", "x\\x7f"},
      {"x\u202e", "x\\u202e"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.shown);
    const std::string refusal = "'" + std::string(r.shown) + "' is not a value";
    const finished line = run_resistor({"nearest", r.word});
    EXPECT_EQ(line.err, "resistor: " + refusal + "\n");
    EXPECT_EQ(line.status, 1);
    // The single quotes keep the word in one piece when the batch line is split. The message is
    // the same as on the command line, apart from the line number in front.
    const finished batch = run_resistor({"--json", "-"}, {}, "nearest '" + r.word + "'\n");
    EXPECT_EQ(batch.err, "resistor: line 1: " + refusal + "\n");
    const auto error = nlohmann::json::parse(batch.out);
    // Parsing removes JSON's own level of escaping, so what is left must hold a visible backslash
    // and digits, not the raw control byte.
    EXPECT_EQ(error["error"], refusal);
    // Both streams are scanned byte by byte: printable ASCII and the line feed are all that may
    // appear.
    for (const char c : batch.out + batch.err) {
      const auto u = static_cast<unsigned char>(c);
      EXPECT_TRUE((u >= 0x20 && u < 0x7f) || c == '\n') << "byte " << static_cast<int>(u);
    }
  }
  // A byte-order mark before a line is dropped; within a word it shows.
  const finished bom = run_resistor({"-"}, {},
                                    "\xef\xbb\xbf"
                                    "4k7\n\xef\xbb\xbf"
                                    "\xef\xbb\xbf"
                                    "4k7\n");
  EXPECT_EQ(lines_of(bom.out).size(), 1u);
  EXPECT_EQ(bom.err,
            "resistor: line 2: '\\ufeff4k7' is not a command, a value, a band colour or an SMD marking\n");
}

TEST(Resistor, SaysWhenItCannotWriteItsAnswers) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"4k7"}, std::vector<std::string>{"--help"}, std::vector<std::string>{"-"}}) {
    SCOPED_TRACE(arguments.front());
    // The program's path becomes $0 of the script and the arguments become $@, so no word needs
    // quoting. exec replaces the shell, which makes the status and the error text the program's
    // own. Every write to /dev/full fails for lack of space, and buffered output may meet that
    // only when it is flushed at the end.
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" >/dev/full", RESISTOR_PATH};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    // The input line matters only to the run with "-", which needs a query before it has something
    // to write.
    const finished f = run_program("/bin/bash", shell, {}, "4k7\n");
    EXPECT_EQ(f.status, 1);
    EXPECT_EQ(f.err, "resistor: cannot write standard output: No space left on device\n");
  }
}

// Through a pipe there is no colour unless --color always asks for it, for a
// pager that shows it; NO_COLOR gives way to the option.
TEST(Resistor, ColourThroughAPipeOnlyWhenAskedFor) {
  // The escape byte 0x1b starts every terminal colour sequence, so its presence or absence is
  // enough to tell the two cases apart. The calls also cover the option before and after the
  // value, and with a space or an equals sign.
  EXPECT_EQ(run_resistor({"4k7"}).out.find('\x1b'), std::string::npos);
  EXPECT_NE(run_resistor({"4k7", "--color", "always"}).out.find('\x1b'), std::string::npos);
  EXPECT_NE(run_resistor({"--color=always", "4k7"}, {"NO_COLOR=1"}).out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run_resistor({"4k7", "--color", "never"}).out.find('\x1b'), std::string::npos);
  const finished wrong = run_resistor({"4k7", "--color", "sometimes"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err,
            "resistor: 'sometimes' is not a choice of colour: --color takes auto, always or never\n");
}

TEST(Resistor, HelpAndVersion) {
  const finished help = run_resistor({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with("resistor: "));
  EXPECT_NE(help.out.find("Examples:"), std::string::npos);
  EXPECT_EQ(run_resistor({"nearest", "-h"}).status, 0);
  EXPECT_NE(run_resistor({"nearest", "-h"}).out.find("Usage: resistor nearest VALUE"), std::string::npos);
  const finished version = run_resistor({"--version"});
  EXPECT_EQ(version.out, std::string("resistor ") + RESISTOR_VERSION + "\n");
  EXPECT_EQ(version.status, 0);
}

// Every option and command the help names is in the manual page too.
TEST(Manual, DescribesEveryOptionAndCommandOfTheHelp) {
  // If the page cannot be opened, the text stays empty and every name looked up at the end fails,
  // so a wrong path does not pass unnoticed.
  std::ifstream page(MAN_PAGE_PATH);
  std::ostringstream text;
  text << page.rdbuf();
  std::string manual = text.str();
  // Manual page source writes a literal hyphen as a backslash and a hyphen. Each pass shortens the
  // text by one character, so the loop ends; without it "--json" would not be found.
  for (std::size_t at; (at = manual.find("\\-")) != std::string::npos;) manual.replace(at, 2, "-");

  std::set<std::string> named;
  // An option counts only at the start or after white space or a comma, so the hyphen inside a
  // compound word starts none. The second group holds the option without the character before it.
  static const std::regex option(R"((^|[\s,])(--?[a-z][a-z-]*))");
  for (const std::vector<std::string>& help : {std::vector<std::string>{"--help"},
                                               {"bands", "--help"},
                                               {"value", "--help"},
                                               {"nearest", "--help"},
                                               {"series", "--help"},
                                               {"combine", "--help"},
                                               {"divider", "--help"}}) {
    // The match iterators point into this string, so it needs a name and must live until the inner
    // loop is done.
    const std::string out = run_resistor(help).out;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), option); it != std::sregex_iterator(); ++it)
      named.insert((*it)[2]);
  }
  for (const char* command : {"bands", "value", "nearest", "series", "combine", "divider"})
    named.insert(command);
  // Guards against a pattern that matches nothing. Six of the names are the commands added just
  // above, so at least 15 options must have been found in the help texts.
  EXPECT_GT(named.size(), 20u);
  for (const std::string& name : named) EXPECT_NE(manual.find(name), std::string::npos) << name;
}

TEST(Batch, AnswersEveryLineAndReportsFailedOnesByNumber) {
  const std::string input =
      "4k7\n"
      "value yelow violet red gold\n"
      "\n"
      "# a comment keeps its place\n"
      "nearest 4.5k -s E96\n"
      "bnads 4k7\n"
      "4k7 -t '\u00b11 %'\n"
      "series E6";  // the last line without its line feed
  const finished text = run_resistor({"-"}, {}, input);
  EXPECT_EQ(text.status, 2);  // the worst of the lines: one malformed
  // In text mode a failed line leaves nothing on standard output, while the blank line and the
  // comment each give an empty line. Eight lines of input with two failures thus give six lines of
  // output.
  EXPECT_EQ(
      text.out,
      "4.7 k\u03a9 \u00b15 % 4K7J: yellow violet red gold; 4.465 k\u03a9 to 4.935 k\u03a9; E3 E6 E12 E24 "
      "E192\n"
      "\n"
      "\n"
      "4.5 k\u03a9: nearest in E96 4.53 k\u03a9 (+0.666667 %), below 4.42 k\u03a9, above 4.53 k\u03a9; in "
      "no series\n"
      "4.7 k\u03a9 \u00b11 % 4K7F: yellow violet black brown brown; 4.653 k\u03a9 to 4.747 k\u03a9; E3 E6 "
      "E12 E24 E192\n"
      "E6 from 1 \u03a9: 1 \u03a9, 1.5 \u03a9, 2.2 \u03a9, 3.3 \u03a9, 4.7 \u03a9, 6.8 \u03a9\n");
  EXPECT_EQ(text.err,
            "resistor: line 2: 'yelow' is not a band colour; did you mean 'yellow'?\n"
            "resistor: line 6: 'bnads' is not a command; did you mean 'bands'?\n");

  // In JSON every line has its line of output, a failed one its error object.
  const finished json = run_resistor({"--json", "-"}, {}, input);
  EXPECT_EQ(json.status, 2);
  const auto lines = lines_of(json.out);
  // Must hold before the lines are indexed. With --json, output line n belongs to input line n, so
  // a caller can pair them by position alone; the text mode above does not offer that.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["rkm"], "4K7J");
  EXPECT_EQ(lines[1], "{\"line\":2,\"error\":\"'yelow' is not a band colour; did you mean 'yellow'?\"}");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(nlohmann::json::parse(lines[4])["nearest_ohms"], 4530);
  EXPECT_EQ(nlohmann::json::parse(lines[5])["line"], 6);
  EXPECT_EQ(nlohmann::json::parse(lines[6])["tolerance_percent"], 1);
  EXPECT_EQ(nlohmann::json::parse(lines[7])["values_ohms"].size(), 6u);
  // The error objects on standard output come in addition to the messages on standard error, which
  // are the same in both modes.
  EXPECT_EQ(json.err, text.err);
}

TEST(Batch, CombinesAndPicksDividersLineByLine) {
  const std::string input =
      "combine 5k -s E12 -n 1\n"
      "divider --ratio 0.5 -s E3 --total 2k-2k\n"
      "combine 0\n"
      "combine 4.99k -s E96\n"
      "divider --ratio 2\n"
      "combine 10k -s E96 --range 1k-100k\n";
  const finished text = run_resistor({"-"}, {}, input);
  // Both failed lines are values without an answer, status 1, and no line is malformed, so the
  // worst is 1.
  EXPECT_EQ(text.status, 1);
  const auto out = lines_of(text.out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0], "5 k\u03a9 from E12: 4.7 k\u03a9 (-6 %)");
  // --total 2k-2k allows one exact sum, which 1 k + 1 k meets. E3 parts have a 20 % tolerance, so
  // at worst the ratio is 800 / (800 + 1200) = 0.4 or 1200 / (1200 + 800) = 0.6.
  EXPECT_EQ(out[1],
            "0.5 from E3: R1 1 k\u03a9, R2 1 k\u03a9: 0.5 (0 %), 2 k\u03a9 in all, at worst 0.4 to 0.6");
  // Only the exact single part at the front is fixed. The bar after it shows that results of other
  // arrangements follow on the same line.
  EXPECT_TRUE(out[2].starts_with("4.99 k\u03a9 from E96: 4.99 k\u03a9 (0 %) | ")) << out[2];
  EXPECT_TRUE(out[3].starts_with("10 k\u03a9 from E96: 10 k\u03a9 (0 %) | ")) << out[3];
  EXPECT_EQ(
      text.err,
      "resistor: line 3: '0' cannot be made from parts: the value must be positive\n"
      "resistor: line 5: '2' lies outside (0, 1): a divider's output is above zero and below its input\n");

  const finished json = run_resistor({"--json", "-"}, {}, input);
  const auto lines = lines_of(json.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["results"][0]["parts"][0]["ohms"], 4700);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["results"].size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["line"], 3);
  EXPECT_EQ(nlohmann::json::parse(lines[3])["results"].size(), 7u);
  EXPECT_EQ(nlohmann::json::parse(lines[4])["line"], 5);
  EXPECT_EQ(nlohmann::json::parse(lines[5])["series"], "E96");
}

TEST(Batch, AStockGivenOnceHoldsForEveryLineThatTakesIt) {
  // The lines differ in how they treat the stock given at the start: the first two take it, the
  // third replaces it with a series, the fourth brings its own, and the last is a query that uses
  // no parts at all.
  const std::string input =
      "combine 5k -n 2\n"
      "divider --ratio 0.5\n"
      "combine 5k -s E12 -n 1\n"
      "combine 5k --stock 2k,3k -n 2\n"
      "4k7\n";
  const finished text = run_resistor({"--stock", "1k,10k,2x 4.7k", "-"}, {}, input);
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(text.err, "");
  const auto out = lines_of(text.out);
  ASSERT_EQ(out.size(), 5u);
  // The 10 k has no count and serves twice. The series result is 4.7 k + 1 k, 14 % too high, since
  // the other sums from this stock lie further from 5 k.
  EXPECT_EQ(out[0],
            "5 k\u03a9 from stock: 10 k\u03a9 \u2225 10 k\u03a9 = 5 k\u03a9 (0 %) | 4.7 k\u03a9 (-6 %) | "
            "4.7 k\u03a9 + 1 k\u03a9 = 5.7 k\u03a9 (+14 %)");
  EXPECT_TRUE(out[1].starts_with("0.5 from stock: R1 10 k\u03a9, R2 10 k\u03a9: 0.5 (0 %)")) << out[1];
  EXPECT_EQ(out[2], "5 k\u03a9 from E12: 4.7 k\u03a9 (-6 %)");
  EXPECT_TRUE(out[3].starts_with("5 k\u03a9 from stock: 3 k\u03a9 + 2 k\u03a9 = 5 k\u03a9 (0 %)")) << out[3];
  EXPECT_TRUE(out[4].starts_with("4.7 k\u03a9 \u00b15 % 4K7J")) << out[4];

  const auto json = lines_of(run_resistor({"--json", "--stock", "1k,10k,2x 4.7k", "-"}, {}, input).out);
  ASSERT_EQ(json.size(), 5u);
  EXPECT_EQ(nlohmann::json::parse(json[0])["series"], nullptr);
  EXPECT_EQ(nlohmann::json::parse(json[2])["series"], "E12");

  // A stock that cannot be read fails each line that takes it, by number.
  const finished bad = run_resistor({"--stock", "1k,zz", "-"}, {}, "combine 5k\n4k7\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "resistor: line 1: --stock: 'zz' is not a value\n");
}

TEST(Batch, StatusIsOneWhenALineHasNoAnswerAndZeroWhenAllHave) {
  // The status of 1 comes from 4.75 k, which has too many digits for four bands. A carriage return
  // left on a line would become part of its last word.
  EXPECT_EQ(run_resistor({"-"}, {}, "4k7\r\nbands 4.75k\r\n").status, 1);  // CR LF lines too
  EXPECT_EQ(run_resistor({"-"}, {}, "red red red\n4k7\r").err, "") << "a last line ending in CR alone";
  const finished all = run_resistor({"-"}, {}, "4k7\r\nred red red\n");
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.err, "");
  EXPECT_EQ(lines_of(all.out).size(), 2u);
  // Input without a single line is no failure: nothing was asked, so nothing is written.
  EXPECT_EQ(run_resistor({"-"}, {}, "").status, 0);
  EXPECT_EQ(run_resistor({"-"}, {}, "").out, "");
  // Lines that cannot stand in batch mode.
  const finished nested = run_resistor({"-"}, {}, "-\n--help\n4k7 -t '5\n");
  // All three are malformed rather than unanswerable, hence 2. The quote opened in the last line
  // does not reach past that line.
  EXPECT_EQ(nested.status, 2);
  EXPECT_EQ(nested.out, "");
  EXPECT_EQ(nested.err,
            "resistor: line 1: '-' cannot stand in a line of standard input\n"
            "resistor: line 2: --help and --version are not answered in a line of standard input\n"
            "resistor: line 3: a quote is left open\n");
}

// A line past a mebibyte is refused as one short line without being held,
// and the lines around it are answered in step: 20 MB of a line cost the
// program a few megabytes at most, its peak as the system counts it.
TEST(Batch, ALineOfMegabytesIsRefusedInStepWithoutBeingHeld) {
  std::string input = "4k7\n";
  // Adds twenty million bytes to the second line, so that it lies between two good queries.
  input.resize(input.size() + 20'000'000, 'x');
  input += "\nred red red\n";
  const finished text = run_resistor({"-"}, {}, input);
  EXPECT_EQ(text.status, 2);
  EXPECT_EQ(text.err,
            "resistor: line 2: the line is longer than 1048576 bytes (1 MiB): a query has a few words\n");
  const auto out = lines_of(text.out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].starts_with("4.7 k\u03a9")) << out[0];
  EXPECT_TRUE(out[1].starts_with("2.2 k\u03a9")) << out[1];
  // A peak that was not measured and stayed 0 would meet any upper limit, so it is ruled out
  // first.
  EXPECT_GT(text.peak_kib, 0);
  if (!memory_sanitized) {
    EXPECT_LE(text.peak_kib, 64 * 1024) << "peak resident memory in KiB";
  }

  const finished json = run_resistor({"--json", "-"}, {}, input);
  const auto lines = lines_of(json.out);
  // Three lines of JSON against two of text: the refused line keeps its place as an error object,
  // and red red red, 22 x 100 = 2200 ohms, is still the third.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["ohms"], 4700);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["line"], 2);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["ohms"], 2200);
  if (!memory_sanitized) {
    EXPECT_LE(json.peak_kib, 64 * 1024);
  }

  // A mebibyte is read as a line; one byte more is not.
  const finished edge =
      run_resistor({"-"}, {}, std::string(1 << 20, 'x') + "\n" + std::string((1 << 20) + 1, 'x') + "\n");
  // The first line is exactly 1048576 bytes and is read as a word, then refused for its content,
  // with its first 60 characters quoted. The second is one byte longer and is refused for its
  // length, with nothing quoted.
  EXPECT_EQ(edge.err,
            "resistor: line 1: '" + std::string(60, 'x') +
                "...' is not a command, a value, a band colour or an SMD marking\n"
                "resistor: line 2: the line is longer than 1048576 bytes (1 MiB): a query has a few words\n");
}

// A megabyte of each kind of character the readers look at, as a word alone
// and as the value of nearest: one refusal line each, in step, and the next
// line answered. A line of more words than any query has is refused before
// it is split further.
TEST(Batch, HostileWordsAreOneRefusalEach) {
  struct row {
    char c;
    const char* refusal;  // after the quoted word, as a value
  } rows[] = {
      {'-', " is not a value"}, {'+', " is not a value"},
      {'.', " is not a value"}, {'7', " has 1000000 significant digits; a value has at most 40"},
      {'a', " is not a value"},
  };
  // Each hostile line is followed by a good one: the refusals are of the odd lines.
  std::string input;
  // Built along with the input. The number starts at 1 and grows by 2, because a good query
  // follows each bad one.
  std::string expected;
  int line = 1;
  for (const row& r : rows) {
    const std::string word(1'000'000, r.c);
    input += "nearest " + word + "\n4k7\n";
    expected +=
        "resistor: line " + std::to_string(line) + ": '" + std::string(60, r.c) + "...'" + r.refusal + "\n";
    line += 2;
  }
  std::string many;
  // 200,000 words of four bytes make 800,000 bytes, which is below the limit of 1048576 for a
  // line. The refusal therefore comes from the number of words and not from the length.
  for (int i = 0; i < 200'000; ++i) many += "red ";
  input += "value " + many + "\n4k7\n";
  expected += "resistor: line " + std::to_string(line) + ": more than 32 words: a query has a few\n";
  const finished f = run_resistor({"-"}, {}, input);
  EXPECT_EQ(f.status, 2);
  EXPECT_EQ(f.err, expected);
  const auto out = lines_of(f.out);
  // One good answer for each of the five rows and one after the line of many words.
  ASSERT_EQ(out.size(), 6u);
  for (const std::string& o : out) EXPECT_TRUE(o.starts_with("4.7 k\u03a9")) << o;
  if (!memory_sanitized) {
    EXPECT_LE(f.peak_kib, 64 * 1024);
  }

  // On the command line, as long as a word there may be (128 KiB), alone and
  // after nearest: the readers once called themselves for each minus sign.
  for (const row& r : rows) {
    const std::string word(100'000, r.c);
    SCOPED_TRACE(std::string(1, r.c));
    for (const auto& arguments :
         {std::vector<std::string>{word}, std::vector<std::string>{"nearest", word}}) {
      const finished alone = run_resistor(arguments);
      EXPECT_EQ(lines_of(alone.err).size(), 1u) << alone.err;
      // A long word of letters alone stands where a command could, so it counts as a malformed
      // command line, 2. The words of signs, points or digits are taken as values, as is any word
      // after nearest, and are refused with 1.
      EXPECT_EQ(alone.status, r.c == 'a' && arguments.size() == 1 ? 2 : 1);
      EXPECT_EQ(alone.out, "");
    }
  }
}

// A program that writes a query and waits for its answer before it writes the
// next gets each answer at once: output is written before each read that waits.
TEST(Batch, AnswersEachLineBeforeWaitingForTheNext) {
  // The child's output goes to a pipe, where output is commonly held back until a buffer fills. If
  // the program did that, both sides would wait for each other, and the five-second limit on the
  // read turns that into a failure instead of a hang.
  piped_process p({RESISTOR_PATH, "--json", "-"}, {});
  for (const char* query : {"4k7", "value red red brown", "nearest 95 -s E12"}) {
    SCOPED_TRACE(query);
    ASSERT_TRUE(p.send(std::string(query) + "\n"));
    const auto answer = p.read_line(5s);
    // Stops the test before an answer that never came is dereferenced.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(nlohmann::json::accept(*answer)) << *answer;
  }
  const finished f = p.finish();
  EXPECT_EQ(f.status, 0);
}

TEST(Batch, ManyLinesGiveAsManyAnswers) {
  std::string input;
  // Even lines ask for 4k7 at 1 %, odd ones for colours that can be read from both ends.
  for (int i = 0; i < 20000; ++i) input += i % 2 ? "value brown black black red brown\n" : "4k7 -t 1\n";
  const finished f = run_resistor({"--json", "-"}, {}, input);
  EXPECT_EQ(f.status, 0);
  const auto lines = lines_of(f.out);
  ASSERT_EQ(lines.size(), 20000u);
  // Indexes 0 and 19998 are both even and so hold the same query; equal text shows that nothing
  // carries over between lines. Index 19999 is odd and must give the reversed reading of 120 ohms,
  // which shows that the answers have not slipped by a line.
  EXPECT_EQ(lines[0], lines[19998]);
  EXPECT_EQ(nlohmann::json::parse(lines[19999])["other_readings"][0]["ohms"], 120);
}

}  // namespace
}  // namespace resistor::testing
