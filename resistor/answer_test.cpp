// Questions without an answer: each refusal in one line that names the word
// or value at fault and says what would be right, with its exit status.

#include "resistor/answer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "resistor/command_line.h"
#include "resistor/json_printer.h"
#include "resistor/messages.h"

namespace resistor {
namespace {

// Takes a typed line through the same steps as a real query: split, parse, respond, and word the
// refusal. A failure can come from the parser, already worded, or from respond(), in which case
// failure_for() words it. The glyphs go to both, so that either kind of message is spelt the same
// way.
failure refusal_of(const std::string& line, const glyphs& g = utf8_glyphs) {
  std::vector<std::string> words;
  // The line is split at white space with no quoting, so a word in these tests cannot contain a
  // blank.
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  command_line cli;
  const parsed p = cli.parse(words, g);
  if (const auto* f = std::get_if<failure>(&p)) return *f;
  const response r = respond(std::get<query>(p));
  // ADD_FAILURE records the error and goes on; an ASSERT would not compile in a function that
  // returns a value. An answered line therefore yields an empty failure, which the caller's
  // comparisons report as well.
  if (!std::holds_alternative<refusal>(r)) ADD_FAILURE() << "answered: " << line;
  return std::holds_alternative<refusal>(r) ? failure_for(std::get<refusal>(r), g) : failure{};
}

// The limits in the first rows follow from digits times multiplier. Four bands have two digits, so
// they run from 10 times 0.001, which is 10 mΩ, to 99 times 10^9, which is 99 GΩ. Five bands have
// three digits and start at 100 times 0.001, which is 0.1 Ω. So 0.047 fits four bands as 47 times
// 0.001 but lies below the least that five can show.
TEST(Refusals, SayWhatWasWrongAndWhatWouldBeRight) {
  struct row {
    const char* line;
    const char* message;
    // The status is checked apart from the text because faults differ in it: an unknown series
    // such as E25 gives 2, an unreadable value such as 4x7 gives 1.
    int status;
  } rows[] = {
      // Values the bands cannot show exactly, never rounded.
      {"bands 4.75k", "4.75 k\u03a9 has three significant digits; four bands show two: -b 5 shows it", 1},
      {"4.753k -b 5",
       "4.753 k\u03a9 has four significant digits; five bands show three; no colour code shows it", 1},
      {"0.047 -b 5", "47 m\u03a9 is below the 0.1 \u03a9 that five bands show at the least: -b 4 shows it",
       1},
      {"100G", "100 G\u03a9 is above the 99 G\u03a9 that four bands show at the most: -b 5 shows it", 1},
      {"1m", "1 m\u03a9 is below the 10 m\u03a9 that four bands show at the least; no colour code shows it",
       1},
      {"4k7 -b 3 -t 5", "three bands show only \u00b120 %; \u00b15 % takes -b 4", 1},
      {"4k7 -b 4 -t 20", "\u00b120 % has no tolerance band; it takes three bands: -b 3", 1},
      {"4k7 -b 4 --tcr 50", "--tcr needs six bands; -b 4 has no temperature coefficient band", 2},
      {"4k7 -b 6", "six bands carry a temperature coefficient: give it with --tcr, such as --tcr 50", 2},
      {"0 -b 4", "0 \u03a9 is the single black band of a zero-ohm link: leave out -b", 1},
      {"0 -t 5", "0 \u03a9 is the single black band of a zero-ohm link: leave out the tolerance", 1},
      {"4K7J -t 1", "'4K7J' says \u00b15 % and -t says \u00b11 %: give the tolerance once", 2},
      // Words that are no value, tolerance or coefficient.
      {"4x7", "'4x7' is not a value: 'x7' is not understood", 1},
      {"4,7k", "'4,7k' is not a value: the decimal point is written '.', as in 4.7k", 1},
      {"bands 4.7kJ", "'4.7kJ' is not a value: 'kJ' is not understood", 1},
      {"3.14159265358979323846264338327950288419716",
       "'3.14159265358979323846264338327950288419716' has 42 significant digits; a value has at most 40", 1},
      {"0.5m", "'0.5m' is too small: values are read from 1 m\u03a9", 1},
      {"1001T", "'1001T' is too large: values are read up to 1000 T\u03a9", 1},
      {"4k7 -t 3", "'3' is not a tolerance of the colour code; the nearest are \u00b12 % and \u00b15 %", 1},
      {"4k7 -t 30", "'30' is not a tolerance of the colour code; the widest is \u00b120 %", 1},
      {"4k7 -t 0", "'0' is not a tolerance of the colour code; the tightest is \u00b10.01 %", 1},
      {"4k7 -t X", "'X' is not a tolerance: give a percentage such as 5 or a letter such as J", 1},
      {"4k7 --tcr 30",
       "'30' is not a temperature coefficient of the colour code; the nearest are 25 and 50 ppm/K", 1},
      {"4k7 --tcr 300", "'300' is not a temperature coefficient of the colour code; the largest is 250 ppm/K",
       1},
      {"4k7 --tcr x", "'x' is not a temperature coefficient: give it in ppm/K, such as 50", 1},
      // Colours that make no resistor.
      {"value yelow violet red gold", "'yelow' is not a band colour; did you mean 'yellow'?", 1},
      {"value red red", "two bands make no resistor: a code has one band (a zero-ohm link) or three to six",
       1},
      {"value red red red red red red red",
       "seven bands make no resistor: a code has one band (a zero-ohm link) or three to six", 1},
      {"value red", "a single red band makes no resistor: only a single black band does", 1},
      {"black violet red gold", "band 1 of 4 is black, which cannot be the first digit", 1},
      {"gold gold gold gold", "band 1 of 4 is gold, which is no digit", 1},
      {"yellow violet red pink", "band 4 of 4 is pink, which has no tolerance", 1},
      {"brown black black red brown gold", "band 6 of 6 is gold, which has no temperature coefficient", 1},
      // Series and decades.
      {"nearest 4k7 -s E25", "'E25' is not a series; did you mean 'E24'?", 2},
      {"series E7", "'E7' is not a series; did you mean 'E6'?", 2},
      {"series X", "'X' is not a series: give E3, E6, E12, E24, E48, E96 or E192", 2},
      {"series E12 --decade 4k7", "'4k7' does not start a decade: give a power of ten; did you mean '1k'?",
       1},
      {"series E12 --decade 0.05", "'0.05' does not start a decade: give a power of ten; did you mean '10m'?",
       1},
      {"nearest 0", "0 \u03a9 has no nearest series value: series values are above zero", 1},
      {"nearest abc", "'abc' is not a value", 1},
      // Negative numbers, wherever they stand.
      {"-5", "'-5' is not a value: a resistance is not negative", 1},
      {"bands -4.7k", "'-4.7k' is not a value: a resistance is not negative", 1},
      {"nearest -4k7", "'-4k7' is not a value: a resistance is not negative", 1},
      // What combine cannot make.
      {"combine -4.7k", "'-4.7k' cannot be made from parts: the value must be positive", 1},
      {"combine -- -4.7k", "'-4.7k' cannot be made from parts: the value must be positive", 1},
      {"combine 0", "'0' cannot be made from parts: the value must be positive", 1},
      {"combine 4x7", "'4x7' is not a value: 'x7' is not understood", 1},
      {"combine 5k -s E25", "'E25' is not a series; did you mean 'E24'?", 2},
      {"combine 5k --range 100k-10k",
       "'100k-10k' is the wrong way round: the smaller value comes first, as in 10k-100k", 1},
      {"combine 5k --range 10k", "'10k' is not a range: give MIN-MAX, such as 100-10k", 1},
      {"combine 5k --range 1x-10k", "'1x' is not a value: 'x' is not understood", 1},
      {"combine 5k --range 1.05-1.09 -s E12", "no E12 value lies in 1.05 \u03a9 to 1.09 \u03a9", 1},
      {"combine 5k --range 20M-30M",
       "no E24 value lies in 20 M\u03a9 to 30 M\u03a9: parts come from 1 \u03a9 to 10 M\u03a9", 1},
      // Dividers that cannot be.
      {"divider --ratio 1.5",
       "'1.5' lies outside (0, 1): a divider's output is above zero and below its input", 1},
      {"divider --ratio 0", "'0' lies outside (0, 1): a divider's output is above zero and below its input",
       1},
      {"divider --ratio=-0.5",
       "'-0.5' lies outside (0, 1): a divider's output is above zero and below its input", 1},
      {"divider --ratio half", "'half' is not a ratio: give a number between 0 and 1, such as 0.275", 1},
      {"divider --ratio 0.12345678901", "'0.12345678901' has 11 significant digits; a ratio has at most 10",
       1},
      {"divider --ratio 0.0000000000001",
       "'0.0000000000001' is too small: ratios are read from 0.000000000001", 1},
      {"divider --vin 3.3 --vout 12",
       "--vout 12 V is not below --vin 3.3 V: a divider's ratio lies in (0, 1)", 1},
      {"divider --vin 5 --vout 5V", "--vout 5 V is not below --vin 5 V: a divider's ratio lies in (0, 1)", 1},
      {"divider --vin 12x --vout 3", "'12x' is not a voltage: 'x' is not understood", 1},
      {"divider --vin 12 --vout 0", "'0' is not a voltage for a divider: it must be positive", 1},
      {"divider --vin 2MV --vout 1", "'2MV' is not a voltage: 'M' is not understood", 1},
      {"divider --vin 2000kV --vout 1", "'2000kV' is too large: voltages are read below 1 MV", 1},
      {"divider --vin 12 --vout 0.1uV", "'0.1uV' is too small: voltages are read from 0.000001 V", 1},
      {"divider --ratio 0.5 --total 1M-1k",
       "'1M-1k' is the wrong way round: the smaller value comes first, as in 1k-1M", 1},
      {"divider --ratio 0.5 --total 30M-40M",
       "no two E24 values of 1 \u03a9 to 10 M\u03a9 add up to 30 M\u03a9 to 40 M\u03a9", 1},
      {"divider --ratio 0.5 -s E7", "'E7' is not a series; did you mean 'E6'?", 2},
  };
  for (const row& r : rows) {
    // The trace adds the typed line to every failure in this scope, including one raised inside
    // refusal_of(), where the location alone would not tell the rows apart.
    SCOPED_TRACE(r.line);
    const failure f = refusal_of(r.line);
    // EXPECT rather than ASSERT lets a wrong message and a wrong status show together, and the
    // remaining rows still run.
    EXPECT_EQ(f.message, r.message);
    EXPECT_EQ(f.status, r.status);
  }
}

// Answered at once, a query gets the answer or refusal respond() gives it,
// but a search's, which it leaves to respond().
TEST(RespondAtOnce, AnswersAllButTheSearchesAsRespondDoes) {
  // One parser takes all the lines in turn, so the test relies on parse() starting afresh each
  // time, with no option carried over from the line before.
  command_line cli;
  // The lines reach all five commands that respond_at_once() answers. Three of them, 4.75k in
  // bands, the misspelt yelow and 4K7J with -t 1, are refused in the table above, so both kinds of
  // response are compared.
  for (const std::string_view line :
       {"4k7", "bands 4.75k", "value brown black black red brown", "value yelow", "nearest 4.5k -s E96",
        "series E12 --decade 1k", "smd 01C", "smd 4k7", "4K7J -t 1"}) {
    SCOPED_TRACE(line);
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    // std::get throws if the parser returned a failure, so each line here has to be one that
    // parses, even where its answer is a refusal.
    const query q = std::get<query>(cli.parse(words, utf8_glyphs));
    std::string at_once;
    std::string full;
    // Each response is paired with the string that receives its text. The pair is const but the
    // pointer's target is not, so the loop can write through it.
    for (const auto& [r, out] : {std::pair{respond_at_once(q), &at_once}, std::pair{respond(q), &full}}) {
      // An answer becomes JSON and a refusal its message, which gives two responses a form in
      // which they can be compared with one check. An answer on one side and a refusal on the
      // other would differ as well.
      if (const auto* a = std::get_if<answer>(&r))
        print_json(*a, *out);
      else
        *out = failure_for(std::get<refusal>(r), utf8_glyphs).message;
    }
    EXPECT_EQ(at_once, full);
  }
  // Both lines parse as proper questions, so the refusal checked below comes from
  // respond_at_once() declining the command and not from a fault in the words.
  for (const std::string_view line : {"combine 5k", "divider --ratio 0.5"}) {
    SCOPED_TRACE(line);
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    const response r = respond_at_once(std::get<query>(cli.parse(words, utf8_glyphs)));
    // This guards the std::get on the next line, which would throw on an answer.
    ASSERT_TRUE(std::holds_alternative<refusal>(r));
    // Checking the kind of refusal matters: a search that had run and failed would also give a
    // refusal, but one from the codes library.
    EXPECT_TRUE(std::holds_alternative<not_a_question>(std::get<refusal>(r)));
  }
}

// An escape character sent to a terminal could start a colour sequence, so the message has to
// spell it in printable characters.
TEST(Refusals, ShowControlCharactersRatherThanSendThem) {
  // In the typed line \x1b is the single byte 27, and the bracket ends the escape because it is no
  // hex digit. The expected text doubles the backslash, so there it stands for four visible
  // characters.
  EXPECT_EQ(refusal_of("value \x1b[31mred").message, "'\\x1b[31mred' is not a band colour");
}

TEST(Refusals, SpeakAsciiWhereTheLocaleDoes) {
  // The same line opens the table of refusals above. Only the unit differs: kΩ there, kohm here.
  EXPECT_EQ(refusal_of("bands 4.75k", ascii_glyphs).message,
            "4.75 kohm has three significant digits; four bands show two: -b 5 shows it");
}

}  // namespace
}  // namespace resistor
