// What people and scripts type, through the built program: SMD markings and
// the markings of values, units as words, scientific notation and long
// digits, the suggestions, and one exit status for one kind of fault, in
// text, in JSON and line by line.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "resistor/e2e_support.h"

namespace resistor::testing {
namespace {

// The first line of what the program wrote.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// Each row pins the whole output. 472 is 47 times 10^2; in R010 the R is the decimal point, giving
// 0.010 ohms; 68X is the 68th E96 value, 499, times 0.1. In the last row the argument is a value,
// so the answer runs the other way and lists its markings: 4701 is 470 times 10, and EIA-96 has
// none because 4.7 k is not in E96.
TEST(Smd, ReadsMarkingsAndGivesTheMarkingsOfValues) {
  struct row {
    std::vector<std::string> arguments;
    const char* out;  // the whole answer
  } rows[] = {
      {{"smd", "472"}, "value    4.7 k\u03a9 (4K7)\nmarking  472 (3-digit)\nseries   E3 E6 E12 E24 E192\n"},
      {{"smd", "R010"},
       "value    10 m\u03a9 (10L)\nmarking  R010 (4-digit)\nseries   E3 E6 E12 E24 E48 E96 E192\n"},
      {{"smd", "68x"}, "value    49.9 \u03a9 \u00b11 % (49R9F)\nmarking  68X (EIA-96)\nseries   E96 E192\n"},
      // A bare word that can only be a marking is answered as one.
      {{"01C"},
       "value    10 k\u03a9 \u00b11 % (10KF)\nmarking  01C (EIA-96)\nseries   E3 E6 E12 E24 E48 E96 E192\n"},
      {{"smd", "4.7", "kOhm"},
       "value    4.7 k\u03a9 (4K7)\n3-digit  472\n4-digit  4701\nEIA-96   none: it shows the values of E96, "
       "01Z to "
       "96F\n"},
  };
  for (const row& r : rows) {
    // The last argument labels the row, since most rows begin with the same "smd".
    SCOPED_TRACE(r.arguments.back());
    const finished f = run_resistor(r.arguments);
    EXPECT_EQ(f.status, 0);
    EXPECT_EQ(f.out, r.out);
    EXPECT_EQ(f.err, "");
  }

  // Two digits and R read both ways, the decimal point first.
  const finished both = run_resistor({"smd", "47R"});
  // As three characters with R for the point, 47R is 47 ohms and carries no tolerance. As EIA-96
  // it is the 47th value, 301, times 0.01, which is 3.01 ohms at 1 %. The second reading follows
  // in full after a blank line.
  EXPECT_EQ(both.out,
            "value    47 \u03a9 (47R)\nmarking  47R (3-digit)\nseries   E3 E6 E12 E24 E192\n\n"
            "Also read as EIA-96:\nvalue    3.01 \u03a9 \u00b11 % (3R01F)\nmarking  47R (EIA-96)\n"
            "series   E48 E96 E192\n");
}

TEST(Smd, AnswersInJsonWithTheKeysOfEachForm) {
  // Puts --json before the command and returns the parsed answer. A refusal would leave nothing to
  // parse on standard output, and the parser would throw; the status check before it reports the
  // error text first.
  const auto json = [](const std::vector<std::string>& arguments) {
    std::vector<std::string> a = {"--json"};
    a.insert(a.end(), arguments.begin(), arguments.end());
    const finished f = run_resistor(a);
    EXPECT_EQ(f.status, 0) << f.err;
    return nlohmann::json::parse(f.out);
  };
  // The comparison is between parsed values, so the order of keys and the spacing do not matter
  // here. Unlike a reading of bands, the nested reading has an other_readings key too, an empty
  // one.
  EXPECT_EQ(json({"smd", "47R"}),
            nlohmann::json::parse(R"({"marking":"47R","system":"3-digit","ohms":47,"tolerance_percent":null,
              "series":["E3","E6","E12","E24","E192"],"other_readings":[{"marking":"47R","system":"eia-96",
              "ohms":3.01,"tolerance_percent":1,"series":["E48","E96","E192"],"other_readings":[]}]})"));
  // A jumper has its own system name, no tolerance and no series.
  EXPECT_EQ(json({"smd", "0000"}),
            nlohmann::json::parse(R"({"marking":"0000","system":"jumper","ohms":0,"tolerance_percent":null,
              "series":[],"other_readings":[]})"));
  EXPECT_EQ(json({"smd", "4701"})["system"], "4-digit");
  // 10k is no marking, so it is taken as a value and the answer has "markings" in place of
  // "marking". 103 is 10 times 10^3, 1002 is 100 times 10^2, and 01C is 100 times 100.
  EXPECT_EQ(json({"smd", "10k"}),
            nlohmann::json::parse(
                R"({"ohms":10000,"markings":{"3-digit":"103","4-digit":"1002","eia-96":"01C"}})"));
  // 499 has three significant digits and a three-digit marking has room for two, so that key is
  // null rather than a rounded value. The four-digit form is 499 times 10, and so is 68B.
  EXPECT_EQ(
      json({"smd", "4.99k"}),
      nlohmann::json::parse(R"({"ohms":4990,"markings":{"3-digit":null,"4-digit":"4991","eia-96":"68B"}})"));
}

// Status 1 is for a word that was given but cannot be read, status 2 for a command with a word
// missing or one too many. 99A gets the same refusal with and without the command.
TEST(Smd, RefusesNamingThePartAtFault) {
  struct row {
    std::vector<std::string> arguments;
    const char* err;
    int status;
  } rows[] = {
      {{"smd", "99A"}, "'99A' is not an SMD marking: EIA-96 numbers its values 01 to 96, not '99'", 1},
      {{"99A"}, "'99A' is not an SMD marking: EIA-96 numbers its values 01 to 96, not '99'", 1},
      {{"smd", "12Q"},
       "'12Q' is not an SMD marking: 'Q' is no EIA-96 multiplier (Z, Y or R, X or S, A, B or H, C, "
       "D, E, F)",
       1},
      {{"smd", "047"}, "'047' is not an SMD marking: a marking of digits alone starts with 1 to 9", 1},
      {{"smd", "R00"}, "'R00' is not an SMD marking: a zero-ohm jumper is marked 0, 00, 000 or 0000", 1},
      {{"smd", "xyz"}, "'xyz' is not an SMD marking (472, 4701, 4R7, 01C) or a value", 1},
      {{"smd"}, "smd needs an SMD marking or a value, such as 'resistor smd 472'", 2},
      {{"smd", "472", "J"}, "'J' is one word too many: smd takes one", 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.err);
    const finished f = run_resistor(r.arguments);
    EXPECT_EQ(f.err, "resistor: " + std::string(r.err) + "\n");
    EXPECT_EQ(f.status, r.status);
    // A refusal writes to standard error alone, so a script reading standard output gets nothing.
    EXPECT_EQ(f.out, "");
  }
}

// A bare number of three or four digits is a value in ohms, and one line
// more says what it is as a marking, after the answer or the refusal.
TEST(Smd, ABareNumberSaysWhatItIsAsAMarkingToo) {
  // As a value 472 needs three digits, more than the default four bands show, so it is refused
  // with status 1. The hint follows on a line of its own and does not change the status: as a
  // marking it is 47 times 10^2.
  const finished refused = run_resistor({"472"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "resistor: 472 \u03a9 has three significant digits; four bands show two: -b 5 shows it\n"
            "resistor: as an SMD marking, 472 is 4.7 k\u03a9 (resistor smd 472)\n");
  // 100 ohms fits four bands, so this one is answered, and the hint goes to standard output with
  // the answer. As a marking it is 10 times 10^0, only 10 ohms.
  const finished answered = run_resistor({"100"});
  EXPECT_EQ(answered.status, 0);
  // Only the start and the end are compared; the bands and the range between them are pinned
  // elsewhere.
  EXPECT_TRUE(answered.out.starts_with("value    100 \u03a9 \u00b15 % (100RJ)\n")) << answered.out;
  EXPECT_TRUE(answered.out.ends_with("\nas an SMD marking, 100 is 10 \u03a9 (resistor smd 100)\n"))
      << answered.out;
  // Not with a command, nor in JSON, nor for a number of other lengths.
  EXPECT_EQ(run_resistor({"bands", "100"}).out.find("SMD"), std::string::npos);
  // JSON must stay a single object, so an extra line of text would break its readers.
  EXPECT_EQ(run_resistor({"--json", "100"}).out.find("SMD"), std::string::npos);
  // Two digits here and five below: the lengths just outside the three and four that earn the
  // hint.
  EXPECT_EQ(run_resistor({"47"}).out.find("SMD"), std::string::npos);
  EXPECT_EQ(run_resistor({"10000"}).out.find("SMD"), std::string::npos);
  // In a line, at the end of the line.
  const finished batch = run_resistor({"-"}, {}, "100\n472\n");
  // The hint is joined with a semicolon instead of a line feed, which keeps one line of output for
  // one line of input.
  EXPECT_EQ(first_line(batch.out),
            "100 \u03a9 \u00b15 % 100RJ: brown black brown gold; 95 \u03a9 to 105 \u03a9; E3 E6 E12 E24 E48 "
            "E96 E192; "
            "as an SMD marking, 100 is 10 \u03a9 (resistor smd 100)");
  // The second input line fails while the first is answered, each on its own stream. The error
  // gives the number of the input line, and the hint is joined to it in the same way.
  EXPECT_EQ(batch.err,
            "resistor: line 2: 472 \u03a9 has three significant digits; four bands show two: -b 5 shows it; "
            "as an SMD "
            "marking, 472 is 4.7 k\u03a9 (resistor smd 472)\n");
}

// The words of a value may come apart or as one argument, so {"4.7", "kOhm"} and {"1.5 megohm"}
// are both read. The tolerance in the first line shows the default taken: 5 % for a value without
// one, 20 % for three colours. 470 milliohm becomes 0.47 ohms, written R47.
TEST(Reading, TakesWhatPeopleAndScriptsWrite) {
  struct row {
    std::vector<std::string> arguments;
    const char* first;  // the answer's first line
  } rows[] = {
      {{"4.7", "kOhm"}, "value    4.7 k\u03a9 \u00b15 % (4K7J)"},
      {{"4k7", "ohm"}, "value    4.7 k\u03a9 \u00b15 % (4K7J)"},
      {{"bands", "10", "k"}, "value    10 k\u03a9 \u00b15 % (10KJ)"},
      {{"bands", "4.7", "k", "ohm", "-t", "10"}, "value    4.7 k\u03a9 \u00b110 % (4K7K)"},
      {{"1.5 megohm"}, "value    1.5 M\u03a9 \u00b15 % (1M5J)"},
      {{"470", "milliohm"}, "value    0.47 \u03a9 \u00b15 % (R47J)"},
      {{"2.2", "MEG"}, "value    2.2 M\u03a9 \u00b15 % (2M2J)"},
      {{"1e3"}, "value    1 k\u03a9 \u00b15 % (1K0J)"},
      {{"4.7E3"}, "value    4.7 k\u03a9 \u00b15 % (4K7J)"},
      {{"bands", "4.7e-1"}, "value    0.47 \u03a9 \u00b15 % (R47J)"},
      {{"4.7", "\u2126"}, "value    4.7 \u03a9 \u00b15 % (4R7J)"},
      // Every digit, compared exactly: just below the square root of 1.1,
      // where the nearest double lies just above it.
      {{"nearest", "1.04880884817015154"}, "value    1.04880884817015154 \u03a9, in no series"},
      {{"nearest", "12000.000000000002", "-s", "E12"}, "value    12.000000000000002 k\u03a9, in no series"},
      {{"nearest", "4.5k", "-s", "96"}, "value    4.5 k\u03a9, in no series"},
      {{"value", "yel", "vio", "red", "gld"}, "value    4.7 k\u03a9 \u00b15 % (4K7J)"},
      {{"blk", "--no-colour"}, "value    0 \u03a9 (0R), a zero-ohm link"},
      {{"red", "red", "red", "--colour", "never"}, "value    2.2 k\u03a9 \u00b120 % (2K2M)"},
  };
  for (const row& r : rows) {
    // Both ends of the arguments are named, because several rows share their first word or their
    // last.
    SCOPED_TRACE(r.arguments.front() + " " + r.arguments.back());
    const finished f = run_resistor(r.arguments);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(first_line(f.out), r.first);
  }
  // The nearest value is chosen by ratio, so the border between 1 and 1.1 is the square root of
  // 1.1, 1.048808848170151546..., not 1.05. This value ends in 5154, just below the border, and
  // goes to 1.
  EXPECT_NE(
      run_resistor({"nearest", "1.04880884817015154"}).out.find("\nnearest  1 \u03a9 in E24 (-4.65374 %)\n"),
      std::string::npos);
  // One more in the last digit is just above the border and goes to 1.1. By plain difference both
  // values would go to 1.
  EXPECT_NE(run_resistor({"nearest", "1.04880884817015155"}).out.find("nearest  1.1 \u03a9 in E24"),
            std::string::npos);
  // The excess in the last digit is enough to keep the value out of every series, as the row above
  // shows, yet the nearest value is still 12 k.
  EXPECT_NE(run_resistor({"nearest", "12000.000000000002"}).out.find("nearest  12 k\u03a9 in E24"),
            std::string::npos);
  // A series may be given as "96", "e96" or "E96". For 4.5 k its neighbours are 4.42 k and 4.53 k,
  // and the upper one is nearer.
  EXPECT_NE(run_resistor({"nearest", "4.5k", "-s", "e96"}).out.find("nearest  4.53 k\u03a9 in E96"),
            std::string::npos);
  // What nearest answers the reader takes back: 1000 TΩ is read.
  const finished top = run_resistor({"--json", "nearest", "999T"});
  // 999 T rounds up into the next decade, to 10^15 ohms.
  EXPECT_EQ(nlohmann::json::parse(top.out)["nearest_ohms"], nlohmann::json::parse("1000000000000000"));
  // The refusal is about the bands and not about the number, which shows that the value was read.
  // Four bands end at 99 times 10^9.
  EXPECT_EQ(run_resistor({"1000T"}).err,
            "resistor: 1000 T\u03a9 is above the 99 G\u03a9 that four bands show at the most; no colour code "
            "shows it\n");
  // And in JSON the number goes out with every digit.
  EXPECT_EQ(
      run_resistor({"--json", "nearest", "1.048808848170151546991453513679937598475"}).out.substr(0, 49),
      "{\"ohms\":1.048808848170151546991453513679937598475");

  // The same forms line by line.
  const finished batch = run_resistor({"--json", "-"}, {}, "4.7 kOhm\n1e3\nsmd 01C\n4k7 ohm -t 1\n");
  const auto lines = lines_of(batch.out);
  // Asserted because the lines are indexed below. Four lines of input must give four of output, in
  // the same order.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["ohms"], 4700);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["ohms"], 1000);
  // A line may hold a command of its own, and the next one an option: -t 1 turns the tolerance
  // letter into F. The --json given to the program applies to all of them.
  EXPECT_EQ(nlohmann::json::parse(lines[2])["system"], "eia-96");
  EXPECT_EQ(nlohmann::json::parse(lines[3])["rkm"], "4K7F");
}

// One kind of fault, one status: a first word that is nothing known is a
// malformed command line, whatever follows it; so are band colours given to
// a command that takes a value.
TEST(Reading, OneStatusForOneKindOfFaultWithWhatWouldBeRight) {
  // The same misspelt colour has status 2 when it is the first word, where a command could stand,
  // and 1 after "value", where the command is already known. "gre" fits two colours, so the
  // message names both instead of suggesting one. The last two rows are well-formed questions
  // beyond what the command can do, hence status 1.
  struct row {
    std::vector<std::string> arguments;
    const char* err;
    int status;
  } rows[] = {
      {{"bogus"}, "'bogus' is not a command, a value, a band colour or an SMD marking", 2},
      {{"decode", "red", "red", "red"},
       "'decode' is not a command, a value, a band colour or an SMD marking",
       2},
      {{"yelow", "violet", "red", "gold"}, "'yelow' is not a band colour; did you mean 'yellow'?", 2},
      {{"value", "yelow", "violet", "red", "gold"},
       "'yelow' is not a band colour; did you mean 'yellow'?",
       1},
      {{"gre", "red", "red"}, "'gre' is not a band colour: it begins green and grey", 2},
      {{"bands", "red", "red", "red"},
       "bands takes a value, not band colours; did you mean 'value red red red'?",
       2},
      {{"nearest", "4.5k", "-s", "E13"}, "'E13' is not a series; did you mean 'E12'?", 2},
      {{"combine", "12000.000000000002"},
       "'12000.000000000002' has 17 significant digits; combine makes values of at most 10",
       1},
      {{"series", "E12", "--decade", "1000T"},
       "'1000T' starts no decade listed: the last starts at '100T', whose values are all read",
       1},
  };
  for (const row& r : rows) {
    // The message labels the row, as the arguments of several rows are nearly the same.
    SCOPED_TRACE(r.err);
    const finished f = run_resistor(r.arguments);
    EXPECT_EQ(f.err, "resistor: " + std::string(r.err) + "\n");
    EXPECT_EQ(f.status, r.status);
  }
}

TEST(Reading, CombineOutOfReachSaysSoWithWhatThePartsGive) {
  // Out of reach is an answer and not a refusal, so the status is 0 and the closest networks
  // follow. Three parts of 1 ohm in parallel give a third of an ohm, the least there is, and three
  // of 10 M in series give 30 M, the most.
  const finished text = run_resistor({"combine", "1m"});
  EXPECT_EQ(text.status, 0);
  EXPECT_EQ(first_line(text.out),
            "1 m\u03a9 is out of reach: at most three E24 parts of 1 \u03a9 to 10 M\u03a9 give "
            "\u22480.333333 \u03a9 to "
            "30 M\u03a9; the closest follow");
  const auto far = nlohmann::json::parse(run_resistor({"--json", "combine", "1m"}).out);
  EXPECT_EQ(far["reachable"], false);
  // The expected number is parsed from text as well, so both sides go through the same conversion
  // and compare equal exactly.
  EXPECT_EQ(far["min_reachable_ohms"], nlohmann::json::parse("0.333333"));
  EXPECT_EQ(far["max_reachable_ohms"], 30000000);
  EXPECT_FALSE(far["results"].empty());
  // With two parts the limits move to 1/2 ohm and 2 times 10 M, which shows that they follow -n. 5
  // k lies between them.
  const auto near = nlohmann::json::parse(run_resistor({"--json", "combine", "5k", "-n", "2"}).out);
  EXPECT_EQ(near["reachable"], true);
  EXPECT_EQ(near["min_reachable_ohms"], nlohmann::json::parse("0.5"));
  EXPECT_EQ(near["max_reachable_ohms"], 20000000);
}

}  // namespace
}  // namespace resistor::testing
