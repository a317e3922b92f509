// The command line: which command each form of it asks, the options each
// command takes, and the one-line refusals of malformed ones.

#include "resistor/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace resistor {
namespace {

// Runs whole command lines, written as plain strings, through the real parser and checks which
// kind of result comes back: a query, a failure or text to show. A line is cut into words at
// whitespace, so there is no shell quoting and a word cannot contain a space. The fixture hands
// the words to its command_line, and the tests walk tables of rows, comparing the query's fields
// or the refusal's exact text. The parser is shared by the lines of a test, so a row also runs on
// whatever state the rows before it left.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// GoogleTest builds a fresh fixture for each test, so state can pass between the lines of one test
// but not from one test to another.
class CommandLine : public ::testing::Test {
 protected:
  // An empty line gives no words at all, not one empty word; that is how the "nothing to answer"
  // refusal is reached. With utf8_glyphs the help text keeps its symbols as written, since
  // in_glyphs skips a symbol that is the same on both sides.
  parsed parse(const std::string& line) { return cli.parse(split(line), utf8_glyphs); }
  command_line cli;
};

// The query's words as one line, a space between each two.
std::string joined(const std::vector<std::string>& words) {
  std::string line;
  // The empty check leaves out the space before the first word. Joining hides where words were
  // divided: "4.7 kOhm" as one word and as two give the same line, so a comparison through this
  // function cannot tell whether scale words were merged.
  for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
  return line;
}

// Follows accepted lines to the command chosen. A named command sets it directly; without one,
// bare_query looks at the first word. "4x7" starts with a digit, so it counts as a value and goes
// to bands although it cannot be read as one. "red yelow red" goes to value because its first word
// is a colour; the later words are not looked at here.
TEST_F(CommandLine, NamesTheCommandItsWordsAndOptions) {
  // The fields are filled by position, so a new one must be added to every row at the same place.
  // An empty optional is an expectation too: the option must be absent from the query.
  struct row {
    const char* line;
    command what;
    const char* words;
    // The band count is the one option here that is turned into a number while parsing. The others
    // keep the text as typed, so "--series=e12" is expected as "e12", not "E12".
    std::optional<int> band_count;
    std::optional<std::string> tolerance;
    std::optional<std::string> tcr;
    std::optional<std::string> series;
    std::optional<std::string> decade;
    bool json;
  } rows[] = {
      {"bands 4k7", command::bands, "4k7", {}, {}, {}, {}, {}, false},
      {"bands 4.75k -b 5 -t 1 --json", command::bands, "4.75k", 5, "1", {}, {}, {}, true},
      {"bands 4k7 --bands=6 --tolerance=J --tcr 50", command::bands, "4k7", 6, "J", "50", {}, {}, false},
      {"--json bands 4k7 -t5", command::bands, "4k7", {}, "5", {}, {}, {}, true},
      {"value yellow violet red gold", command::value, "yellow violet red gold", {}, {}, {}, {}, {}, false},
      {"nearest 4.5k -s E96", command::nearest, "4.5k", {}, {}, {}, "E96", {}, false},
      {"nearest 4.5k --series=e12 --json", command::nearest, "4.5k", {}, {}, {}, "e12", {}, true},
      {"series E12 --decade 1k", command::series, "E12", {}, {}, {}, {}, "1k", false},
      // Without a command: a value does what bands does, colours what value does.
      {"4k7", command::bands, "4k7", {}, {}, {}, {}, {}, false},
      {"4k7 -b 5 -t 1", command::bands, "4k7", 5, "1", {}, {}, {}, false},
      {"-t 1 4k7", command::bands, "4k7", {}, "1", {}, {}, {}, false},
      {"4x7", command::bands, "4x7", {}, {}, {}, {}, {}, false},  // meant as a value: refused as one later
      {"red red brown", command::value, "red red brown", {}, {}, {}, {}, {}, false},
      {"BN BK BK RD BN --json", command::value, "BN BK BK RD BN", {}, {}, {}, {}, {}, true},
      {"red yelow red", command::value, "red yelow red", {}, {}, {}, {}, {}, false},  // refused as a colour
                                                                                      // later
      {"-", command::batch, "-", {}, {}, {}, {}, {}, false},
      {"--json -", command::batch, "-", {}, {}, {}, {}, {}, true},
      // The last of an option given twice counts.
      {"4k7 -t 5 -t 1", command::bands, "4k7", {}, "1", {}, {}, {}, false},
  };
  for (const row& r : rows) {
    // Adds the command line to any failure reported in this pass of the loop; without it a failed
    // row could not be told from the others.
    SCOPED_TRACE(r.line);
    const parsed p = parse(r.line);
    // ASSERT leaves the test at once, because the std::get below would throw on another kind of
    // result. The streamed message is evaluated just when the check fails, so the refusal is not
    // asked of a good query.
    ASSERT_TRUE(std::holds_alternative<query>(p)) << std::get<failure>(p).message;
    const query& q = std::get<query>(p);
    EXPECT_EQ(q.what, r.what);
    EXPECT_EQ(joined(q.words), r.words);
    // Two optionals are equal when both are empty or both hold equal values, so an option that
    // turns up uninvited fails as surely as a wrong value.
    EXPECT_EQ(q.band_count, r.band_count);
    EXPECT_EQ(q.tolerance, r.tolerance);
    EXPECT_EQ(q.tcr, r.tcr);
    EXPECT_EQ(q.series, r.series);
    EXPECT_EQ(q.decade, r.decade);
    EXPECT_EQ(q.json, r.json);
  }
}

// These options reach the query as text. In "divider --ratio=-0.5" the equals sign ties the value
// to its option, and "-0.5" is kept for a later step to judge. In "combine -- -4.7k" CLI11 hands
// back the "--" as an extra and option_checks erases it, leaving "-4.7k" as the word. "divider
// --ratio 0.5 --vin 5V" passes because one complete form is enough.
TEST_F(CommandLine, TakesCombineAndDividerWithTheirOptions) {
  struct row {
    const char* line;
    command what;
    // Divider takes no words, so its rows expect an empty string, which is what joined makes of an
    // empty list.
    const char* words;
    std::optional<std::string> series;
    // count_of compares the text with each number of the range in turn, so "2" becomes 2, while a
    // number outside the range or written another way is refused.
    std::optional<int> most_parts;
    std::optional<std::string> range;
    std::optional<std::string> ratio;
    std::optional<std::string> vin;
    std::optional<std::string> vout;
    std::optional<std::string> total;
  } rows[] = {
      {"combine 5k", command::combine, "5k", {}, {}, {}, {}, {}, {}, {}},
      {"combine 5k -s E12 -n 2 --range 100-10k", command::combine, "5k", "E12", 2, "100-10k", {}, {}, {}, {}},
      {"combine --parts=1 --series e96 4k99 --json", command::combine, "4k99", "e96", 1, {}, {}, {}, {}, {}},
      // After "--" a word starting with "-" is the value, refused later.
      {"combine -- -4.7k", command::combine, "-4.7k", {}, {}, {}, {}, {}, {}, {}},
      {"divider --ratio 0.275", command::divider, "", {}, {}, {}, "0.275", {}, {}, {}},
      {"divider --vin 12 --vout 3.3 -s E96 --total 10k-100k",
       command::divider,
       "",
       "E96",
       {},
       {},
       {},
       "12",
       "3.3",
       "10k-100k"},
      {"divider --ratio 0.5 --vin 5V", command::divider, "", {}, {}, {}, "0.5", "5V", {}, {}},
      {"divider --ratio=-0.5", command::divider, "", {}, {}, {}, "-0.5", {}, {}, {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    const parsed p = parse(r.line);
    ASSERT_TRUE(std::holds_alternative<query>(p)) << std::get<failure>(p).message;
    const query& q = std::get<query>(p);
    EXPECT_EQ(q.what, r.what);
    EXPECT_EQ(joined(q.words), r.words);
    EXPECT_EQ(q.series, r.series);
    EXPECT_EQ(q.most_parts, r.most_parts);
    EXPECT_EQ(q.range, r.range);
    EXPECT_EQ(q.ratio, r.ratio);
    EXPECT_EQ(q.vin, r.vin);
    EXPECT_EQ(q.vout, r.vout);
    EXPECT_EQ(q.total, r.total);
  }
}

// The order of the parser's checks decides which fault is named. In "-s E12 4k7" the unknown "-s"
// stands before the first word "E12", so the option is blamed; in "nearset 4k7 -s E96" it stands
// after "nearset", so the misspelt command is. In "4.7 kOhm ohm" the word "kOhm" joins the number,
// but "kOhm ohm" is no scale, which leaves "ohm" as the surplus word.
TEST_F(CommandLine, RefusesMalformedLinesInOneLineWithWhatWouldBeRight) {
  struct row {
    const char* line;
    // The whole message, compared exactly. Options appear in some messages as typed ("-t") and in
    // others by the name shown_name gives, so "--colour sometimes" is answered with "--color".
    const char* message;
    int status;
  } rows[] = {
      // Misspelt commands and options, with the nearest.
      {"bnads 4k7", "'bnads' is not a command; did you mean 'bands'?", 2},
      {"nearset 4k7", "'nearset' is not a command; did you mean 'nearest'?", 2},
      {"seires E12", "'seires' is not a command; did you mean 'series'?", 2},
      {"nearset 4k7 -s E96", "'nearset' is not a command; did you mean 'nearest'?", 2},
      // A first word that is no command, value, colour or marking is one fault
      // with one status, whatever follows it.
      {"foo", "'foo' is not a command, a value, a band colour or an SMD marking", 2},
      {"decode red red red", "'decode' is not a command, a value, a band colour or an SMD marking", 2},
      {"help", "'help' is not a command; did you mean '--help'?", 2},
      {"version", "'version' is not a command; did you mean '--version'?", 2},
      {"yelow", "'yelow' is not a band colour; did you mean 'yellow'?", 2},
      {"yelow violet red gold", "'yelow' is not a band colour; did you mean 'yellow'?", 2},
      {"gre red red", "'gre' is not a band colour: it begins green and grey", 2},
      // Band colours given where a value is asked for, which value reads.
      {"bands red red red", "bands takes a value, not band colours; did you mean 'value red red red'?", 2},
      {"combine yel vio red", "combine takes a value, not band colours; did you mean 'value yel vio red'?",
       2},
      {"bands red red", "'red' is one word too many: bands takes one", 2},
      {"4.7 kOhm ohm", "'ohm' is one word too many", 2},
      {"01C -b 5", "'-b' is not an option of 'smd'", 2},
      {"smd 472 100", "'100' is one word too many: smd takes one", 2},
      {"4k7 --colour sometimes", "'sometimes' is not a choice of colour: --color takes auto, always or never",
       2},
      {"4k7 --colur", "'--colur' is not an option; did you mean '--color'?", 2},
      {"4k7 --jsn", "'--jsn' is not an option; did you mean '--json'?", 2},
      {"bands 4k7 --tolerence 5", "'--tolerence' is not an option of 'bands'; did you mean '--tolerance'?",
       2},
      {"nearest 4k7 --serie E12", "'--serie' is not an option of 'nearest'; did you mean '--series'?", 2},
      {"value red red red --decade 1k", "'--decade' is not an option of 'value'", 2},
      {"bands 4k7 -x", "'-x' is not an option of 'bands'", 2},
      {"4k7 --frobnicate", "'--frobnicate' is not an option", 2},
      // Options given before the words they belong with, and a second command.
      {"-s E12 4k7", "'-s' is not an option", 2},
      {"--series E96 nearest 4.5k", "'--series' goes after 'nearest'", 2},
      {"-s E96 nearest 4.5k", "'-s' goes after 'nearest'", 2},
      {"-b 5 value red red red", "'-b' is not an option of 'value'", 2},
      {"bands 4k7 nearest", "'nearest' is a second command after 'bands': one command at a time", 2},
      {"combine value 5k", "'value' is a second command after 'combine': one command at a time", 2},
      // Words before a command, which the command's own would quietly replace.
      {"foo nearest 1k", "'foo' is not a command, a value, a band colour or an SMD marking", 2},
      {"help combine", "'help' is not a command; did you mean '--help'?", 2},
      {"4k7 combine", "'combine' goes before '4k7': the command is the first word", 2},
      {"2k nearest 1k", "'nearest' goes before '2k': the command is the first word", 2},
      {"red red red value", "'value' goes before 'red': the command is the first word", 2},
      {"- combine 5k", "'combine' goes before '-': the command is the first word", 2},
      // Options that belong to another command.
      {"nearest 4k7 -b 5", "'-b' is not an option of 'nearest'", 2},
      {"series E12 -t 5", "'-t' is not an option of 'series'", 2},
      {"value red red red --tcr 50", "'--tcr' is not an option of 'value'", 2},
      {"red red red -b 3", "'-b' goes with a value, not with band colours", 2},
      {"- -b 5", "'-' takes no band options: each line carries its own", 2},
      // Missing and surplus words, and option values missing.
      {"bands", "bands needs a value, such as 'resistor bands 4k7'", 2},
      {"nearest", "nearest needs a value, such as 'resistor nearest 4.5k'", 2},
      {"series", "series needs a series, such as 'resistor series E12'", 2},
      {"value", "value needs band colours, such as 'resistor value yellow violet red gold'", 2},
      {"", "nothing to answer: give a value (4k7), band colours (yellow violet red gold) or a command", 2},
      {"bands 4k7 5k6", "'5k6' is one word too many: bands takes one", 2},
      {"4k7 5k6", "'5k6' is one word too many", 2},
      {"- 4k7", "'4k7' does not go with '-': each line is a query", 2},
      {"4k7 -t", "'-t' needs a value", 2},
      {"bands 4k7 --tolerance", "'--tolerance' needs a value", 2},
      {"nearest 4k7 -s", "'-s' needs a value", 2},
      {"4k7 -b 7", "'7' is not a band count: -b takes 3, 4, 5 or 6", 2},
      {"4k7 -b five", "'five' is not a band count: -b takes 3, 4, 5 or 6", 2},
      // combine and divider.
      {"combin 5k", "'combin' is not a command; did you mean 'combine'?", 2},
      {"dividr --ratio 0.5", "'dividr' is not a command; did you mean 'divider'?", 2},
      {"combine", "combine needs a value to make, such as 'resistor combine 5k'", 2},
      {"combine 5k 6k", "'6k' is one word too many: combine takes one", 2},
      {"combine 5k -n 5", "'5' is not a number of parts: -n takes 1, 2, 3 or 4", 2},
      {"combine 5k --stock 1k,2k -s E12",
       "'--stock' does not go with '-s': the stock takes the series' place", 2},
      {"--stock 1k,2k 4k7", "'--stock' goes with combine or divider, or with - for standard input", 2},
      {"--stock 1k,2k bands 4k7", "'--stock' is not an option of 'bands'", 2},
      {"combine 5k -n", "'-n' needs a value", 2},
      {"combine 5k --rnage 1-2", "'--rnage' is not an option of 'combine'; did you mean '--range'?", 2},
      {"combine 5k -b 4", "'-b' is not an option of 'combine'", 2},
      {"combine 5k --total 1k-1M", "'--total' is not an option of 'combine'", 2},
      {"divider",
       "divider needs --ratio R, or --vin V and --vout V, such as 'resistor divider --vin 12 --vout 3.3'", 2},
      {"divider --vin 12", "'--vin' needs '--vout' or '--ratio'", 2},
      {"divider --vout 3.3", "'--vout' needs '--vin' too: the ratio is vout / vin", 2},
      {"divider --ratio 0.5 --vin 12 --vout 3",
       "'--vout' does not go with '--ratio': give the ratio or both voltages", 2},
      {"divider 0.5",
       "'0.5' is one word too many: divider takes its ratio as --ratio, or the voltages as --vin and --vout",
       2},
      {"divider --ratio", "'--ratio' needs a value", 2},
      {"divider --ratio 0.5 --totl 1k-2k", "'--totl' is not an option of 'divider'; did you mean '--total'?",
       2},
      {"divider --ratio 0.5 --range 1-2", "'--range' is not an option of 'divider'", 2},
      {"divider --ratio 0.5 --vout-within 1%",
       "'--vout-within' needs '--vin': the output is vin times the ratio", 2},
      {"divider --vin 12 --vout 3.3 --vout-within 1% --ratio-within 1%",
       "'--vout-within' does not go with '--ratio-within': give one margin", 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    const parsed p = parse(r.line);
    // A line accepted by mistake stops the test here, before std::get<failure> could throw.
    ASSERT_TRUE(std::holds_alternative<failure>(p));
    EXPECT_EQ(std::get<failure>(p).message, r.message);
    EXPECT_EQ(std::get<failure>(p).status, r.status);
    // The comparison above would accept a line break that the table itself contained; this check
    // keeps the refusals to one line even if an expected text is edited.
    EXPECT_EQ(std::get<failure>(p).message.find('\n'), std::string::npos);
  }
}

// CLI11 reports help and version by throwing, and cli11_parse turns both into shown_text, so they
// come back as ordinary results and nothing is printed or ended here.
TEST_F(CommandLine, ShowsHelpAndVersion) {
  const parsed help = parse("--help");
  ASSERT_TRUE(std::holds_alternative<shown_text>(help));
  // A reference into help, which must stay alive while the text is searched.
  const std::string& text = std::get<shown_text>(help).text;
  // The program itself has no parent in CLI11, so usage_formatter gives the program's own usage
  // instead of a command's forms.
  EXPECT_NE(text.find("Usage: resistor"), std::string::npos);
  for (const char* part : {"bands", "value", "nearest", "series", "--json", "--no-color", "Examples:"})
    EXPECT_NE(text.find(part), std::string::npos) << part;

  // Help asked after a command is that command's: cli11_parse shows the subcommand that was
  // parsed, with its own usage and options.
  const parsed bands_help = parse("bands --help");
  ASSERT_TRUE(std::holds_alternative<shown_text>(bands_help));
  EXPECT_NE(std::get<shown_text>(bands_help).text.find("Usage: resistor bands VALUE"), std::string::npos);
  EXPECT_NE(std::get<shown_text>(bands_help).text.find("--tcr"), std::string::npos);

  const parsed version = parse("--version");
  ASSERT_TRUE(std::holds_alternative<shown_text>(version));
  // Built from the same macro the parser uses, so a new version number needs no change here. The
  // parser adds the line break, as CLI11's text comes without one.
  EXPECT_EQ(std::get<shown_text>(version).text, std::string("resistor ") + RESISTOR_VERSION + "\n");
}

// Batch mode parses every line with one command_line: nothing of one line
// may carry over into the next.
TEST_F(CommandLine, EachParseStandsOnItsOwn) {
  // Sets as many options as one line can, so that anything left behind shows in the bare "4k7"
  // parsed next. The order of the parses is the test.
  ASSERT_TRUE(std::holds_alternative<query>(parse("bands 4k7 -b 5 -t 1 --tcr 50 --json --no-color")));
  const parsed p = parse("4k7");
  ASSERT_TRUE(std::holds_alternative<query>(p));
  const query& q = std::get<query>(p);
  EXPECT_EQ(q.what, command::bands);
  // Whether an option was given is read from CLI11's own counts, while its text, flag and words
  // are emptied by clear(); both must start afresh for these fields to be unset.
  EXPECT_FALSE(q.band_count);
  EXPECT_FALSE(q.tolerance);
  EXPECT_FALSE(q.tcr);
  EXPECT_FALSE(q.json);
  EXPECT_FALSE(q.no_color);
  // A refused line must leave nothing behind either. "-b" is known to the program, so CLI11 parses
  // the line in full and stores its word and count before option_checks refuses it.
  ASSERT_TRUE(std::holds_alternative<failure>(parse("nearest 4k7 -b 5")));
  const parsed after = parse("nearest 4k7");
  ASSERT_TRUE(std::holds_alternative<query>(after));
  // Compares the list itself, not the joined line: exactly one word, with none kept from the
  // refused line.
  EXPECT_EQ(std::get<query>(after).words, std::vector<std::string>{"4k7"});
  EXPECT_FALSE(std::get<query>(after).series);
  // Combine and divider each have their own copy of a shared option such as "-s", and an option
  // counts as given if any copy was used. A count left on combine's copy would therefore show up
  // in the divider query below.
  ASSERT_TRUE(std::holds_alternative<query>(parse("combine 5k -n 2 --range 1-2 -s E12")));
  ASSERT_TRUE(std::holds_alternative<query>(parse("divider --vin 12 --vout 3 --total 1-2")));
  const parsed bare = parse("divider --ratio 0.5");
  ASSERT_TRUE(std::holds_alternative<query>(bare));
  const query& d = std::get<query>(bare);
  // One check for all the leftovers: the parts, range and series would come from the combine line,
  // the voltages and total from the divider line before this one.
  EXPECT_FALSE(d.most_parts || d.range || d.vin || d.vout || d.total || d.series);
}

}  // namespace
}  // namespace resistor
