// The answers in words: labelled lines for people and the same on one line,
// in UTF-8 and in ASCII, from the answers of the codes library.

#include "words/answers.h"
#include "words/lines.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "codes/drawer.h"
#include "codes/quantity_reader.h"
#include "codes/smd.h"
#include "codes/value_limits.h"
#include "codes/value_reader.h"

namespace words {
namespace {

// Each helper asks the codes library the question and takes its answer,
// which it must have.
template <class T>
T sure(const codes::outcome<T>& o) {
  EXPECT_TRUE(o);
  return *o;
}

// The outcome holds something pointer-like, and the dereference yields a reference to what it
// points at. The copy returned by `sure` ends with this statement, so the series itself must live
// elsewhere for the reference to stay good.
const codes::e_series& series(std::string_view name) { return *sure(codes::read_series(name)); }

// The value text may bring its own tolerance, passed on as `v.tol`; the first of the three options
// is left unset. Where the text gives no tolerance, the tests expect one to be chosen: ±5 % for a
// plain "4k7", ±1 % for "10k" with a temperature coefficient of 50.
answer bands(std::string_view value, std::optional<int> tcr = std::nullopt) {
  const codes::value_read v = sure(codes::read_value(value));
  return sure(codes::bands_of(v.ohms, {std::nullopt, v.tol, tcr}));
}

// Order matters: the names are passed on as they stand, and the library decides from which end to
// read them. Full names and short codes such as "BN" both go through `read_colour`.
answer colours(std::initializer_list<std::string_view> names) {
  std::vector<codes::colour> bands;
  for (const std::string_view n : names) bands.push_back(sure(codes::read_colour(n)));
  return sure(codes::read_bands(bands));
}

answer nearest(std::string_view value, std::string_view in = "E24") {
  return sure(codes::nearest_in(series(in), sure(codes::read_value(value)).ohms));
}

// Unlike the other helpers, this one hands `first` over as text, so `decade_of` itself has to read
// "1k" or "10m".
answer decade(std::string_view in, std::string_view first) {
  return sure(codes::decade_of(series(in), first));
}

// `most_parts` is an upper limit, so an answer for 2 also holds single parts. `span` limits the
// value of each part in the drawer, not the total, which is why 10 M + 10 M = 20 M can come out of
// the default span.
answer combine(std::string_view value, std::string_view in, int most_parts, std::string_view span = "1-10M") {
  codes::drawer parts = sure(codes::drawer_of(series(in), sure(codes::read_span(span))));
  return sure(codes::combine(parts, sure(codes::read_value(value)).ohms, most_parts));
}

// The span in `total` bounds R1 + R2, while the parts themselves may come from the library's whole
// range. `vin` stays unset here, so the answer has no output voltage and its worst case is given
// as ratios.
answer divider_by_ratio(std::string_view ratio, std::string_view in, std::string_view total) {
  codes::divider_request request;
  request.ratio = sure(codes::read_ratio(ratio));
  request.total = sure(codes::read_span(total));
  return sure(
      codes::divider(codes::drawer(series(in), {codes::smallest_part, codes::largest_part}), request));
}

answer divider_by_voltages(std::string_view vin, std::string_view vout, std::string_view in = "E24",
                           std::string_view total = "1k-1M") {
  codes::divider_request request;
  // Must be set before the ratio, which is worked out from it: 3.3 V out of 12 V gives 0.275.
  // Keeping it in the request is also what brings the vout column and a worst case in volts.
  request.vin = sure(codes::read_voltage(vin));
  request.ratio = sure(codes::ratio_of_voltages(*request.vin, sure(codes::read_voltage(vout))));
  request.total = sure(codes::read_span(total));
  return sure(
      codes::divider(codes::drawer(series(in), {codes::smallest_part, codes::largest_part}), request));
}

// Goes from a marking to its values, of which there may be two, as with 47R; `markings` below goes
// the other way, from one value to how each system writes it.
answer marking(std::string_view word) { return sure(codes::read_marking(word)); }

answer markings(std::string_view value) {
  return sure(codes::markings_of(sure(codes::read_value(value)).ohms));
}

// The empty second member of the style means no pictures. `append_lines` adds to the string it is
// given, so each call starts from an empty one and the result can be compared whole.
std::string text(const answer& a, const glyphs& g = utf8_glyphs) {
  std::string out;
  append_lines(out, a, {&g, {}});
  return out;
}

std::string line(const answer& a) {
  std::string out;
  append_line(out, a, utf8_glyphs);
  return out;
}

TEST(AnswerLines, NamesEveryBandBesideWhatItMeans) {
  // Yellow, violet, red reads as 47 × 100 = 4700, and ±5 % of that gives 4465 to 4935. The series
  // line skips E48 and E96 because they hold 4.64 and 4.75 but not 4.7.
  EXPECT_EQ(text(bands("4k7")),
            "value    4.7 k\u03a9 \u00b15 % (4K7J)\n"
            "bands    yellow   digit 4\n"
            "         violet   digit 7\n"
            "         red      \u00d7100\n"
            "         gold     \u00b15 %\n"
            "range    4.465 k\u03a9 to 4.935 k\u03a9\n"
            "series   E3 E6 E12 E24 E192\n");
  // The coefficient adds a sixth band. Red appears twice with different meanings, ×100 in fourth
  // place and 50 ppm/K in sixth, so this checks that the meaning follows the position and not the
  // colour alone.
  EXPECT_EQ(text(bands("10k", 50), ascii_glyphs),
            "value    10 kohm +/-1 %, 50 ppm/K (10KF)\n"
            "bands    brown    digit 1\n"
            "         black    digit 0\n"
            "         black    digit 0\n"
            "         red      x100\n"
            "         brown    +/-1 %\n"
            "         red      50 ppm/K\n"
            "range    9.9 kohm to 10.1 kohm\n"
            "series   E3 E6 E12 E24 E48 E96 E192\n");
  // Three bands leave no tolerance band: 22 × 0.1 = 2.2 ohm, and the missing band is still listed,
  // as "none" with ±20 %, giving 1.76 to 2.64.
  EXPECT_EQ(text(colours({"red", "red", "gold"}), ascii_glyphs),
            "value    2.2 ohm +/-20 % (2R2M)\n"
            "bands    red      digit 2\n"
            "         red      digit 2\n"
            "         gold     x0.1\n"
            "         none     +/-20 %\n"
            "range    1.76 ohm to 2.64 ohm\n"
            "series   E3 E6 E12 E24\n");
  // Zero has a single black band, no tolerance and no series, so the range collapses to 0 to 0 and
  // the series line says "none" instead of being left out.
  EXPECT_EQ(text(bands("0")),
            "value    0 \u03a9 (0R), a zero-ohm link\n"
            "bands    black    zero-ohm link\n"
            "range    0 \u03a9 to 0 \u03a9\n"
            "series   none\n");
}

TEST(AnswerLines, GivesBothReadingsTheLikelierFirstAndSaysWhy) {
  // Brown at both ends makes both directions readable. As given it is 120 × 1 = 120 ohm, which E96
  // lacks at ±1 %; reversed it is 100 × 100 = 10 kohm, which E96 has. The reversed reading
  // therefore comes first, and the other one states the reason.
  EXPECT_EQ(text(colours({"BN", "RD", "BK", "BK", "BN"}), ascii_glyphs),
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
  // Here the series cannot settle it: 100 × 10 = 1 kohm and, reversed, 110 × 1 = 110 ohm are both
  // E96 values, so the heading has to say so.
  const std::string both_in = text(colours({"brown", "black", "black", "brown", "brown"}));
  EXPECT_NE(both_in.find("Read from the other end (both values are in their series):\n"), std::string::npos)
      << both_in;
}

TEST(AnswerLines, NearestAndSeries) {
  // 4.5 k lies 200 ohm from both 4.3 k and 4.7 k. The upper one is expected as nearest, and its
  // deviation is 200 / 4500 = +4.44444 %.
  EXPECT_EQ(text(nearest("4.5k")),
            "value    4.5 k\u03a9, in no series\n"
            "nearest  4.7 k\u03a9 in E24 (+4.44444 %)\n"
            "below    4.3 k\u03a9\n"
            "above    4.7 k\u03a9\n");
  // An exact member is its own neighbour on both sides, so nearest, below and above agree. The
  // series name is accepted in lower case and printed as E6.
  EXPECT_EQ(text(nearest("4.7k", "e6"), ascii_glyphs),
            "value    4.7 kohm, in E3 E6 E12 E24 E192\n"
            "nearest  4.7 kohm in E6 (0 %)\n"
            "below    4.7 kohm\n"
            "above    4.7 kohm\n");
  // Values stand six to a row in columns of ten cells. The ohm sign is two bytes but one cell, so
  // padding by byte length would pull these columns out of line. The decade ends at 8.2 k; 10 k
  // belongs to the next one.
  EXPECT_EQ(text(decade("E12", "1k")),
            "E12 from 1 k\u03a9 to 8.2 k\u03a9, 12 values:\n"
            "1 k\u03a9      1.2 k\u03a9    1.5 k\u03a9    1.8 k\u03a9    2.2 k\u03a9    2.7 k\u03a9\n"
            "3.3 k\u03a9    3.9 k\u03a9    4.7 k\u03a9    5.6 k\u03a9    6.8 k\u03a9    8.2 k\u03a9\n");
  // Case matters in the unit: "10m" is 10 milliohm, where "10M" elsewhere is 10 megohm.
  EXPECT_EQ(text(decade("E3", "10m"), ascii_glyphs),
            "E3 from 10 mohm to 47 mohm, 3 values:\n"
            "10 mohm   22 mohm   47 mohm\n");
}

TEST(AnswerLines, CombineGivesEachArrangementWithItsPartsAndTheirBands) {
  // 11 k in parallel with 8.2 k is 90.2 / 19.2 = 4.697916... k, so it is written with the "about"
  // sign and rounded to six digits, while exact results take "=". With ±5 % parts the range is ±5
  // % of the result; its upper end, 4.9328125 k, is exact and expected in full.
  EXPECT_EQ(text(combine("4.7k", "E24", 2)),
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
  const std::string e6 = text(combine("100", "E6", 3, "10-1k"), ascii_glyphs);
  // Looks for each line anywhere in the text, so the order of the arrangements is not checked
  // here. The labels name the inner pair first: (150 + 150) || 150 = 300 × 150 / 450 = 100 is
  // series-parallel, and (100 || 47) + 68 = 31.9728 + 68 is parallel-series.
  for (const char* line :
       {"100 ohm from at most three E6 parts (+/-20 %) of 10 ohm to 1 kohm, best first:\n",
        "series           68 ohm + 22 ohm + 10 ohm = 100 ohm (0 %)\n",
        "series-parallel  (150 ohm + 150 ohm) || 150 ohm = 100 ohm (0 %)\n",
        "parallel-series  (100 ohm || 47 ohm) + 68 ohm ~= 99.9728 ohm (-0.0272109 %)\n",
        "parallel         1 kohm || 220 ohm || 220 ohm ~= 99.0991 ohm (-0.900901 %)\n",
        "                 range 79.2793 ohm to 118.919 ohm\n", "                 22 ohm    red red black\n"})
    EXPECT_NE(e6.find(line), std::string::npos) << line << e6;
}

TEST(AnswerLines, CombineSaysFirstWhenTheValueIsOutOfReach) {
  // The limits in the message come from the extreme parts: three of 1 ohm in parallel give
  // 0.333333 ohm, three of 10 M in series give 30 M. The usual answer must still follow on the
  // next line.
  const std::string low = text(combine("1m", "E24", 3));
  EXPECT_TRUE(
      low.starts_with("1 m\u03a9 is out of reach: at most three E24 parts of 1 \u03a9 to 10 M\u03a9 give "
                      "\u22480.333333 \u03a9 to 30 M\u03a9; the closest follow\n"
                      "1 m\u03a9 from at most three E24 parts"))
      << low;
  // With one part the wording turns singular, "one E12 part ... gives", and the reach is simply
  // the span of the parts.
  EXPECT_TRUE(
      text(combine("40M", "E12", 1), ascii_glyphs)
          .starts_with("40 Mohm is out of reach: one E12 part of 1 ohm to 10 Mohm gives 1 ohm to 10 Mohm;"))
      << text(combine("40M", "E12", 1), ascii_glyphs);
  // A value within reach must not bring the notice.
  EXPECT_EQ(text(combine("4.7k", "E24", 2)).find("out of reach"), std::string::npos);
  EXPECT_TRUE(
      line(combine("50M", "E6", 2))
          .starts_with("50 M\u03a9 from E6, out of reach (at most two E6 parts of 1 \u03a9 to 10 M\u03a9 "
                       "give 0.5 \u03a9 to 20 M\u03a9): 10 M\u03a9 + 10 M\u03a9 = 20 M\u03a9"))
      << line(combine("50M", "E6", 2));
}

TEST(AnswerLines, MarkingsAndTheirValues) {
  // 47 × 10² = 4700. This kind of marking tells no tolerance, so neither the value line nor the
  // short code 4K7 carries one.
  EXPECT_EQ(text(marking("472")),
            "value    4.7 k\u03a9 (4K7)\n"
            "marking  472 (3-digit)\n"
            "series   E3 E6 E12 E24 E192\n");
  // In EIA-96 the number is a place in the E96 series and the letter a multiplier: 01 stands for
  // 100 and C for ×100, giving 10 k. Lower case is accepted and printed as 01C.
  EXPECT_EQ(text(marking("01c")),
            "value    10 k\u03a9 \u00b11 % (10KF)\n"
            "marking  01C (EIA-96)\n"
            "series   E3 E6 E12 E24 E48 E96 E192\n");
  // One word, two valid readings. As a 3-digit marking R is the decimal point, so 47 ohm; as
  // EIA-96, 47 is the place of 301 and R means ×0.01, so 3.01 ohm. The second reading gets its own
  // heading after a blank line.
  EXPECT_EQ(text(marking("47R"), ascii_glyphs),
            "value    47 ohm (47R)\n"
            "marking  47R (3-digit)\n"
            "series   E3 E6 E12 E24 E192\n"
            "\n"
            "Also read as EIA-96:\n"
            "value    3.01 ohm +/-1 % (3R01F)\n"
            "marking  47R (EIA-96)\n"
            "series   E48 E96 E192\n");
  EXPECT_EQ(text(marking("000")),
            "value    0 \u03a9 (0R), a zero-ohm jumper\n"
            "marking  000 (jumper)\n"
            "series   none\n");
  EXPECT_EQ(text(markings("4k7")),
            "value    4.7 k\u03a9 (4K7)\n"
            "3-digit  472\n"
            "4-digit  4701\n"
            "EIA-96   none: it shows the values of E96, 01Z to 96F\n");
  // Three significant digits do not fit the 3-digit form, while four places hold them as 499 × 10.
  // In EIA-96, 68 stands for 499 and B for ×10.
  EXPECT_EQ(text(markings("4.99k")),
            "value    4.99 k\u03a9 (4K99)\n"
            "3-digit  none: it shows two significant digits, R01 to 999\n"
            "4-digit  4991\n"
            "EIA-96   68B\n");
  // No system can write 4.7 milliohm: it is below R01, falls between R004 and R005, and 47 is not
  // in E96. Each line gives its own reason.
  EXPECT_EQ(text(markings("0.0047")),
            "value    4.7 m\u03a9 (4L7)\n"
            "3-digit  none: it shows two significant digits, R01 to 999\n"
            "4-digit  none: it shows three significant digits, R001 to 9999\n"
            "EIA-96   none: it shows the values of E96, 01Z to 96F\n");
  EXPECT_EQ(
      line(marking("47R")),
      "47 \u03a9 47R: 3-digit 47R; E3 E6 E12 E24 E192 | 3.01 \u03a9 \u00b11 % 3R01F: EIA-96 47R; E48 E96 "
      "E192\n");
  // The marking is shown as it was written, a single 0, not widened to 000.
  EXPECT_EQ(line(marking("0")), "0 \u03a9 0R: jumper 0; in no series\n");
  EXPECT_EQ(line(markings("10k")), "10 k\u03a9: 3-digit 103, 4-digit 1002, EIA-96 01C\n");
  // Below 10 ohm R takes the place of the decimal point, and the 4-digit form fills up with a
  // zero. On one line a system that cannot show the value says just "none", without the reason.
  EXPECT_EQ(line(markings("4.7")), "4.7 \u03a9: 3-digit 4R7, 4-digit 4R70, EIA-96 none\n");
}

TEST(MarkingNote, SaysWhatANumberIsAsAMarking) {
  // `marking_note` takes one reading, not a whole answer. The lambda returns by value, so the
  // reading is copied out before the temporary outcome is gone.
  const auto first = [](std::string_view word) { return sure(codes::read_marking(word)).all[0]; };
  EXPECT_EQ(marking_note(first("472"), utf8_glyphs, "resistor smd 472"),
            "as an SMD marking, 472 is 4.7 k\u03a9 (resistor smd 472)");
  // An empty third argument drops the parentheses as well.
  EXPECT_EQ(marking_note(first("1002"), ascii_glyphs, ""), "as an SMD marking, 1002 is 10 kohm");
  EXPECT_EQ(marking_note(first("0000"), utf8_glyphs, "smd"),
            "as an SMD marking, 0000 is a zero-ohm jumper (smd)");
}

TEST(AnswerLines, DividerGivesATableOfPairsAndTheBestPairsBands) {
  // The ratio is R2 / (R1 + R2): 33 / 80 = 0.4125. The worst case sets the two parts to opposite
  // limits, at ±20 % 26.4 / (26.4 + 56.4) = 0.318841 at the low end. Equal ratios are listed once:
  // 33 k over 33 k gives 0.5 too, but 47 k over 47 k has the largest total within 100 k.
  EXPECT_EQ(text(divider_by_ratio("0.5", "E6", "10k-100k")),
            "0.5 from two E6 parts (\u00b120 %), 10 k\u03a9 to 100 k\u03a9 in all, best first:\n"
            "R1       R2       ratio      deviation    total     worst case\n"
            "47 k\u03a9    47 k\u03a9    0.5        0 %          94 k\u03a9     0.4 to 0.6\n"
            "47 k\u03a9    33 k\u03a9    0.4125     -17.5 %      80 k\u03a9     0.318841 to 0.512953\n"
            "33 k\u03a9    47 k\u03a9    0.5875     +17.5 %      80 k\u03a9     0.487047 to 0.681159\n"
            "6.8 k\u03a9   4.7 k\u03a9   0.408696   -18.2609 %   11.5 k\u03a9   0.315436 to 0.509025\n"
            "4.7 k\u03a9   6.8 k\u03a9   0.591304   +18.2609 %   11.5 k\u03a9   0.490975 to 0.684564\n"
            "best     R1 47 k\u03a9     yellow violet orange\n"
            "         R2 47 k\u03a9     yellow violet orange\n");
  // With a supply voltage the table gains a vout column, 12 V × 91 / 331 = 3.29909 V, and the
  // worst case turns from ratios into volts.
  const std::string with_vin = text(divider_by_voltages("12", "3.3"));
  EXPECT_NE(
      with_vin.find("0.275 of 12 V from two E24 parts (\u00b15 %), 1 k\u03a9 to 1 M\u03a9 in all, best "
                    "first:\nR1       R2       ratio      deviation     total    vout        worst case\n"
                    "240 k\u03a9   91 k\u03a9    0.274924   -0.027465 %   331 k\u03a9   3.29909 V   "
                    "3.06515 V to 3.54381 V\n"),
      std::string::npos)
      << with_vin;
}

TEST(AnswerLine, PutsEachAnswerOnOneLine) {
  EXPECT_EQ(line(bands("4k7")),
            "4.7 k\u03a9 \u00b15 % 4K7J: yellow violet red gold; 4.465 k\u03a9 to 4.935 k\u03a9; E3 E6 E12 "
            "E24 E192\n");
  // A bar separates the readings. The likelier one is in the order given and needs no remark; only
  // the second says that it was read from the other end.
  EXPECT_EQ(
      line(colours({"brown", "black", "black", "red", "brown"})),
      "10 k\u03a9 \u00b11 % 10KF: brown black black red brown; 9.9 k\u03a9 to 10.1 k\u03a9; "
      "E3 E6 E12 E24 E48 E96 E192 | 120 \u03a9 \u00b11 % 120RF, read from the other end: brown red black "
      "black brown; 118.8 \u03a9 to 121.2 \u03a9; E12 E24 E192\n");
  EXPECT_EQ(line(nearest("4.5k", "E96")),
            "4.5 k\u03a9: nearest in E96 4.53 k\u03a9 (+0.666667 %), below 4.42 k\u03a9, above 4.53 k\u03a9; "
            "in no series\n");
  EXPECT_EQ(line(decade("E6", "1")),
            "E6 from 1 \u03a9: 1 \u03a9, 1.5 \u03a9, 2.2 \u03a9, 3.3 \u03a9, 4.7 \u03a9, 6.8 \u03a9\n");
  EXPECT_EQ(line(bands("0")), "0 \u03a9 0R: black; 0 \u03a9 to 0 \u03a9; in no series\n");
  EXPECT_EQ(
      line(combine("4.7k", "E24", 2)),
      "4.7 k\u03a9 from E24: 4.7 k\u03a9 (0 %) | 2.7 k\u03a9 + 2 k\u03a9 = 4.7 k\u03a9 (0 %) | 11 k\u03a9 "
      "\u2225 8.2 k\u03a9 \u2248 4.69792 k\u03a9 (-0.0443262 %)\n");
  // 10 k over 4.7 k (0.319728) is nearer than 22 k over 10 k (0.3125).
  EXPECT_EQ(
      line(divider_by_voltages("5", "2.5", "E3", "1k-50k")),
      "0.5 from E3: R1 22 k\u03a9, R2 22 k\u03a9: 0.5 (0 %), 44 k\u03a9 in all, 2.5 V, at worst 2 V to 3 V | "
      "R1 10 k\u03a9, R2 4.7 k\u03a9: 0.319728 (-36.0544 %), 14.7 k\u03a9 in all, 1.59864 V, at worst "
      "1.19289 V "
      "to 2.06745 V | R1 4.7 k\u03a9, R2 10 k\u03a9: 0.680272 (+36.0544 %), 14.7 k\u03a9 in all, 3.40136 V, "
      "at "
      "worst 2.93255 V to 3.80711 V | R1 4.7 k\u03a9, R2 2.2 k\u03a9: 0.318841 (-36.2319 %), 6.9 k\u03a9 in "
      "all, 1.5942 V, at worst 1.18919 V to 2.0625 V | R1 2.2 k\u03a9, R2 4.7 k\u03a9: 0.681159 (+36.2319 "
      "%), "
      "6.9 k\u03a9 in all, 3.4058 V, at worst 2.9375 V to 3.81081 V\n");
}

// A picture stands before the names of each band list where the style
// gives one, and nothing stands there where it gives none.
TEST(AnswerLines, PutTheStylesPictureBeforeEachBandListsNames) {
  std::vector<std::string> pictured;
  const style pictures{&utf8_glyphs, [&pictured](const codes::band_list& b) {
                         pictured.push_back(std::string(codes::row_of(b[0].hue).name));
                         return "<" + pictured.back() + ">";
                       }};
  std::string out;
  append_lines(out, bands("4k7"), pictures);
  // For a single resistor the picture gets a line of its own between the value and the bands,
  // indented to the text column; for the parts of combine and divider, below, it stands on the
  // same line as the names.
  EXPECT_NE(out.find("\n         <yellow>\nbands    yellow   digit 4\n"), std::string::npos) << out;
  out.clear();
  append_lines(out, combine("10k", "E24", 2, "1k-100k"), pictures);
  EXPECT_NE(out.find("10 k\u03a9     <brown> brown black orange gold\n"), std::string::npos) << out;
  out.clear();
  append_lines(out, divider_by_ratio("0.5", "E6", "10k-100k"), pictures);
  EXPECT_NE(out.find("best     R1 47 k\u03a9     <yellow> yellow violet orange\n"), std::string::npos) << out;
  // A picture function that returns an empty string must give the same text as having no function,
  // so no blank line is left where the picture would stand.
  const style none{&utf8_glyphs, [](const codes::band_list&) { return std::string(); }};
  out.clear();
  append_lines(out, bands("4k7"), none);
  EXPECT_EQ(out, text(bands("4k7")));
}

// The lines as data, as a page lays them out: each band's line carries its
// colour (named in its first cell), each part's line its bands (named in
// its last cell), a table's head is marked, and the sections of combine
// are one for each way.
TEST(AnswerSections, CarryTheColoursTheirCellsName) {
  const auto sections = sections_of(colours({"brown", "red", "black", "black", "brown"}), utf8_glyphs);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].heading, "Read from the other end:");
  EXPECT_TRUE(sections[1].gap_before);
  for (const section& s : sections) {
    ASSERT_GT(s.lines.size(), 6u);
    // The value line carries the whole band list and asks for the picture below it, which is where
    // the text form puts it.
    ASSERT_TRUE(s.lines[0].bands);
    EXPECT_TRUE(s.lines[0].picture_below);
    for (std::size_t i = 1; i <= 5; ++i) {
      SCOPED_TRACE(i);
      // Spelled with its namespace because the helper function `line` above hides the type of the
      // same name.
      const words::line& l = s.lines[i];
      ASSERT_TRUE(l.colour);
      EXPECT_EQ(l.cells.at(0), codes::row_of(*l.colour).name);
      // Band lines start at 1 and the band list at 0, hence `i - 1`.
      EXPECT_EQ(*l.colour, (*s.lines[0].bands)[i - 1].hue);
    }
    EXPECT_EQ(s.lines[6].label, "range");
  }

  const auto ways = sections_of(combine("5k", "E12", 2), utf8_glyphs);
  // One section more than there are results: the first holds the heading alone, without lines.
  ASSERT_EQ(ways.size(), 1 + std::get<codes::combine_answer>(combine("5k", "E12", 2)).results.size());
  EXPECT_TRUE(ways[0].lines.empty());
  EXPECT_EQ(ways[1].lines[0].label, "parallel");
  for (std::size_t w = 1; w < ways.size(); ++w) {
    for (const words::line& l : ways[w].lines) {
      // Lines such as the range belong to the arrangement as a whole and carry no bands.
      if (!l.bands) continue;
      std::string named;
      for (const codes::band& b : *l.bands)
        named += (named.empty() ? "" : " ") + std::string(codes::row_of(b.hue).name);
      EXPECT_EQ(l.cells.back(), named);
    }
  }

  const auto readings = sections_of(marking("47R"), utf8_glyphs);
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_EQ(readings[1].heading, "Also read as EIA-96:");
  EXPECT_TRUE(readings[1].gap_before);
  EXPECT_EQ(readings[1].lines[1].label, "marking");

  const auto pairs = sections_of(divider_by_voltages("12", "3.3"), utf8_glyphs);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_TRUE(pairs[0].lines[0].head);
  EXPECT_EQ(pairs[0].lines[0].cells.back(), "worst case");
  // Cell 5 follows R1, R2, ratio, deviation and total; it is vout here because the request has a
  // supply voltage.
  EXPECT_EQ(pairs[0].lines[0].cells.at(5), "vout");
  EXPECT_FALSE(pairs[0].lines[1].head);
  EXPECT_EQ(pairs[1].lines[0].label, "best");
  EXPECT_TRUE(pairs[1].lines[1].bands);
}

TEST(AnswerSentence, SaysEachAnswerInOneSentence) {
  struct row {
    answer a;
    std::string_view said;
  };
  // Among the colour cases, gold cannot be a first digit, so gold, red, violet, yellow has just
  // the reversed reading and no "or, less likely" part. Brown, black, red reads both ways, as 10 ×
  // 100 = 1 k or 20 × 10 = 200 ohm, so both are told.
  const row rows[] = {
      {bands("4k7"), "4.7 k\u03a9 \u00b15 %: yellow, violet, red, gold"},
      {bands("10k", 50), "10 k\u03a9 \u00b11 %, 50 ppm/K: brown, black, black, red, brown, red"},
      {bands("0"), "0 \u03a9, a zero-ohm link: black"},
      {colours({"red", "red", "red"}), "2.2 k\u03a9 \u00b120 %: red, red, red"},
      {colours({"brown", "black", "red"}),
       "1 k\u03a9 \u00b120 %: brown, black, red; or, less likely, 200 \u03a9 \u00b120 %, read from the other "
       "end"},
      {colours({"gold", "red", "violet", "yellow"}),
       "4.7 k\u03a9 \u00b15 %, read from the other end: yellow, violet, red, gold"},
      {colours({"brown", "red", "black", "black", "brown"}),
       "10 k\u03a9 \u00b11 %, read from the other end: brown, black, black, red, brown; or, less likely, "
       "120 \u03a9 \u00b11 %, read in the order given"},
      {nearest("4.5k"),
       "nearest to 4.5 k\u03a9 in E24: 4.7 k\u03a9 (+4.44444 %); below 4.3 k\u03a9, above 4.7 k\u03a9"},
      {decade("E12", "1k"), "E12 from 1 k\u03a9 to 8.2 k\u03a9, 12 values"},
      {combine("5k", "E12", 3),
       "5 k\u03a9 from E12 parts: best 10 k\u03a9 \u2225 10 k\u03a9 = 5 k\u03a9 (0 %)"},
      {divider_by_voltages("12", "3.3"),
       "0.275 from two E24 parts: best R1 240 k\u03a9 and R2 91 k\u03a9, 0.274924 (-0.027465 %), 3.29909 V, "
       "at worst 3.06515 V to 3.54381 V"},
      {marking("472"), "4.7 k\u03a9 (4K7) as the 3-digit marking 472"},
      {marking("47R"),
       "47 \u03a9 (47R) as the 3-digit marking 47R; or 3.01 \u03a9 \u00b11 % (3R01F) as the EIA-96 marking "
       "47R"},
      {marking("000"), "0 \u03a9 (0R), a zero-ohm jumper as the jumper marking 000"},
      {markings("4.75k"), "4.75 k\u03a9: 3-digit none, 4-digit 4751, EIA-96 66B"},
  };
  for (const row& r : rows) {
    // Names the expected sentence in a failure, which tells the rows of the loop apart.
    SCOPED_TRACE(r.said);
    EXPECT_EQ(sentence(r.a, utf8_glyphs), r.said);
  }
}

}  // namespace
}  // namespace words
