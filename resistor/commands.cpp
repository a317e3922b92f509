/*
 * Describes the command line in constant tables and derives from them the row of a name or option,
 * the options a command takes, the values an option offers, and the wording of usage lines and
 * examples. Option rows are found by using the enumerator as an index, so their order is a rule;
 * command rows are found by search. Where a function takes a pointer to a command row, null stands
 * for the program run without a command name. The tables never change, so references, spans and
 * string views into them stay good for the whole run.
 */
#include "resistor/commands.h"

#include <algorithm>
#include <array>

#include "codes/colour_code.h"
#include "codes/decimal.h"
#include "codes/series.h"
#include "codes/tolerance.h"

namespace resistor {

namespace {

// ---------------------------------------------------------------- options

constexpr option_row flag(option id, std::string_view short_name, std::string_view long_name,
                          bool query::*field = nullptr) {
  // An option that takes no value. Only json passes a field; help, version and no-color leave the
  // pointer null, so code that stores through it has to test it first.
  option_row r{};
  r.id = id;
  r.short_name = short_name;
  r.long_name = long_name;
  r.flag = field;
  return r;
}

// The value is kept as the text that was typed, in an optional, so that "not given" differs from
// any text. With the default offer, offered_values() has nothing to list for the option.
constexpr option_row text(option id, std::string_view short_name, std::string_view long_name,
                          std::string_view value_name, std::optional<std::string> query::*field,
                          offer offered = offer::typed, bool capitals = false) {
  option_row r{};
  r.id = id;
  r.short_name = short_name;
  r.long_name = long_name;
  r.type = value_type::text;
  r.value_name = value_name;
  r.text = field;
  r.offered = offered;
  r.capitals = capitals;
  return r;
}

// A whole number from low to high, both ends included. No words are listed for it: values_of()
// counts them out from the bounds, so a change of bounds carries through to usage lines and
// offered values.
constexpr option_row count(option id, std::string_view short_name, std::string_view long_name,
                           std::string_view noun, int low, int high, std::optional<int> query::*field) {
  option_row r{};
  r.id = id;
  r.short_name = short_name;
  r.long_name = long_name;
  r.type = value_type::count;
  r.value_name = "N";
  r.low = low;
  r.high = high;
  r.noun = noun;
  r.offered = offer::listed;
  r.number = field;
  return r;
}

// One word out of a fixed set, given as one string with spaces between the words. The row has no
// short name and points to no field of the query, so the choice has to be handled by its id.
constexpr option_row choice(option id, std::string_view long_name, std::string_view value_name,
                            std::string_view noun, std::string_view words) {
  option_row r{};
  r.id = id;
  r.long_name = long_name;
  r.type = value_type::choice;
  r.value_name = value_name;
  r.listed = words;
  r.noun = noun;
  r.offered = offer::listed;
  return r;
}

// Works on a copy of the row and returns it, so it can wrap another builder inside the constant
// table. The second spelling shows up in long_names() but not in usage lines, which go by
// shown_name().
constexpr option_row also_named(option_row r, std::string_view other) {
  r.also_named = other;
  return r;
}

// Changes what is offered, not the type: the row stays a text option, and the usage line still
// shows its value name rather than the words.
constexpr option_row with_listed(option_row r, std::string_view words) {
  r.listed = words;
  r.offered = offer::listed;
  return r;
}

// Lets a table row say "capitals" as its last argument where a bare true would tell the reader
// nothing.
constexpr bool capitals = true;

// In the order of `option`.
constexpr option_row options[] = {
    flag(option::help, "-h", "--help"),
    flag(option::version, "", "--version"),
    flag(option::json, "", "--json", &query::json),
    also_named(flag(option::no_color, "", "--no-color"), "--no-colour"),
    also_named(choice(option::color, "--color", "WHEN", "choice of colour", "auto always never"), "--colour"),
    count(option::band_count, "-b", "--bands", "band count", 3, 6, &query::band_count),
    text(option::tolerance, "-t", "--tolerance", "TOLERANCE", &query::tolerance, offer::tolerances, capitals),
    text(option::tcr, "", "--tcr", "PPM", &query::tcr, offer::tcrs),
    text(option::series, "-s", "--series", "SERIES", &query::series, offer::series, capitals),
    with_listed(text(option::decade, "", "--decade", "VALUE", &query::decade),
                "1m 10m 100m 1 10 100 1k 10k 100k 1M 10M 100M 1G 10G 100G"),
    count(option::parts, "-n", "--parts", "number of parts", 1, 4, &query::most_parts),
    text(option::range, "", "--range", "MIN-MAX", &query::range),
    text(option::ratio, "", "--ratio", "R", &query::ratio),
    text(option::vin, "", "--vin", "V", &query::vin),
    text(option::vout, "", "--vout", "V", &query::vout),
    text(option::stock, "", "--stock", "FILE|LIST", &query::stock, offer::files),
    text(option::vout_within, "", "--vout-within", "MARGIN", &query::vout_within),
    text(option::ratio_within, "", "--ratio-within", "MARGIN", &query::ratio_within),
    text(option::total, "", "--total", "MIN-MAX", &query::total),
};

// row_of() uses the enumerator as an index without looking at the id, so a row out of place would
// silently answer for another option. This compares each id with its position at compile time.
constexpr bool in_order() {
  for (std::size_t i = 0; i < std::size(options); ++i)
    if (static_cast<std::size_t>(options[i].id) != i) return false;
  return true;
}
// Both halves are needed: in_order() alone would still hold if rows were absent from the end of
// the table, and row_of() would then read past it.
static_assert(std::size(options) == option_count && in_order(), "one row for each option, in its order");

// ---------------------------------------------------------------- commands

// A stock replaces the series.
std::optional<failure> stock_or_series(const query& q) {
  // The 2 is the number that the program's notes give for a malformed command line, as against 1
  // for a query that has no answer.
  if (q.stock && q.series)
    return failure{"'--stock' does not go with '-s': the stock takes the series' place", 2};
  return std::nullopt;
}

// divider takes the ratio, or both voltages (with the ratio, the input
// voltage alone gives the output of each pair), and one margin for its worst
// case, the output's with the input voltage.
std::optional<failure> divider_options(const query& q) {
  // The order of the tests matters. Once this one has passed, a given vout means that no ratio was
  // given, so the next lines can treat it as half of the pair of voltages.
  if (q.ratio && q.vout)
    return failure{"'--vout' does not go with '--ratio': give the ratio or both voltages", 2};
  // The ratio comes from both voltages: 3.3 V from 12 V is 3.3 / 12 = 0.275, and neither voltage
  // gives it alone.
  if (q.vout && !q.vin) return failure{"'--vout' needs '--vin' too: the ratio is vout / vin", 2};
  // What gets past this line is a ratio, a ratio with vin, vin with vout, or none of the three.
  // The last is not reported here, since these tests only look at how given options go together.
  if (q.vin && !q.ratio && !q.vout) return failure{"'--vin' needs '--vout' or '--ratio'", 2};
  // Both margins limit the same worst case, one in terms of the output and one in terms of the
  // ratio, so a query may carry only one of them.
  if (q.vout_within && q.ratio_within)
    return failure{"'--vout-within' does not go with '--ratio-within': give one margin", 2};
  // With --ratio 0.5 and --vin 12 the wanted output is 6 V, so a margin on the output has a
  // meaning even where no vout was typed. Without vin there is no output to compare.
  if (q.vout_within && !q.vin)
    return failure{"'--vout-within' needs '--vin': the output is vin times the ratio", 2};
  // Comes last, so a contradiction among the voltages is reported before one about the parts.
  return stock_or_series(q);
}

// In this and the tables below, the order of the rows is also the order in which usage_forms()
// shows the options, and takes() accepts for a command what its table lists, besides the common
// options.
constexpr option_use bands_options[] = {
    {option::band_count, "3, 4, 5 or 6 bands (default 4; 5 for \u00b12 % or tighter; 6 with --tcr)"},
    {option::tolerance, "5, 5%, \u00b15 % or the letter J (default \u00b15 %; \u00b11 % for 5 and 6 bands)"},
    {option::tcr, "temperature coefficient in ppm/K; six bands"},
};
constexpr option_use nearest_options[] = {
    {option::series, "E3, E6, E12, E24 (default), E48, E96, E192"},
};
constexpr option_use series_options[] = {
    {option::decade, "the decade's first value (default 1)"},
};
constexpr option_use combine_options[] = {
    {option::series, "the parts' series (default E24)"},
    {option::tolerance,
     "the parts' tolerance (default the series' usual; in a stock, where a line gives none, \u00b15 %)"},
    {option::parts, "at most 1, 2, 3 or 4 parts (default 3)"},
    {option::range, "the parts' values, within 1 to 10M (default 1-10M)"},
    {option::stock,
     "the parts in stock, in place of a series: a file of values, one a line, or values joined "
     "by commas: 1k,2x 2.2k,4K7F"},
};
// ratio, vin and vout are listed here so that takes() accepts them, but usage_forms() leaves them
// out of the bracketed tail because the forms below already show them.
constexpr option_use divider_options_used[] = {
    {option::ratio, "vout / vin, between 0 and 1, such as 0.275"},
    {option::vin, "the input voltage: 12, 12V, 3V3"},
    {option::vout, "the output voltage wanted"},
    {option::series, "the parts' series (default E24)"},
    {option::tolerance,
     "the parts' tolerance (default the series' usual; in a stock, where a line gives none, \u00b15 %)"},
    {option::total, "R1 + R2 (default 1k-1M)"},
    {option::stock, "the parts in stock, in place of a series: a file, or values joined by commas"},
    {option::vout_within, "only pairs whose worst case keeps vout within this of the wanted: 1%, 50mV"},
    {option::ratio_within, "only pairs whose worst case keeps the ratio within this of the wanted: 1%"},
};
// The false marks vin as not required: the usage line puts it in brackets and needed() passes over
// it.
constexpr form_option by_ratio[] = {{option::ratio}, {option::vin, false}};
// Both are required, so needed() joins them with "and".
constexpr form_option by_voltages[] = {{option::vin}, {option::vout}};
// Each form becomes a usage line of its own, in this order.
constexpr std::span<const form_option> divider_forms[] = {by_ratio, by_voltages};

// The further examples of each command's own help.
constexpr example bands_examples[] = {
    {"resistor bands 100k -b 6 --tcr 50", "six bands, the sixth 50 ppm/K"},
};
// Brown and black are the digits 1 and 0, orange adds three zeros: 10 000 ohm. Three bands leave
// the tolerance unmarked, which stands for 20 %.
constexpr example value_examples[] = {
    {"resistor value brn blk org", "three bands: 10 kOhm 20 %"},
};
constexpr example nearest_examples[] = {
    {"resistor nearest 12000.000000000002", "12 kOhm in E24, read exactly"},
};
constexpr example series_examples[] = {
    {"resistor series E96 --decade 100", "100 to 976"},
};
constexpr example combine_examples[] = {
    {"resistor combine 3141.59 -n 4", "at most four E24 parts"},
    {"resistor combine 5k --stock 1k,2.2k,4.7k,10k", "from the parts in stock"},
};
constexpr example divider_examples[] = {
    {"resistor divider --ratio 0.5 -s E96", "a half from two E96 parts"},
    {"resistor divider --vin 5 --vout 3.3 -t 1 --vout-within 2%",
     "1 % parts whose worst case stays within 2 %"},
};
// Both markings end in a count of zeros: 472 is 47 and two zeros, 4701 is 470 and one zero, each
// 4700 ohm.
constexpr example smd_examples[] = {
    {"resistor smd 4k7", "the markings of a value: 472 and 4701"},
};

// One row a command, in the order the help lists them.
const command_row commands[] = {
    {.what = command::bands,
     .name = "bands",
     .summary = "the bands of a value",
     .words = words_kind::value,
     .words_name = "VALUE",
     .words_help = "4700, 4.7k, 4k7, 4K7J, R47, 470m, 2.2M",
     .options = bands_options,
     .coloured = true,
     .simplest = "resistor bands 4k7",
     .shown = {"resistor bands 4.75k -t 1", "five bands at 1 %"},
     .more = bands_examples,
     .takes = "one"},
    {.what = command::value,
     .name = "value",
     .summary = "the value of bands, read from either end",
     .words = words_kind::colours,
     .words_name = "COLOUR",
     .words_help = "names or two-letter codes: 1 band (black) or 3 to 6",
     .coloured = true,
     .simplest = "resistor value yellow violet red gold",
     .shown = {"resistor value brown black black red brown",
               "10 kOhm 1 %, and the reading from the other end"},
     .more = value_examples},
    {.what = command::nearest,
     .name = "nearest",
     .summary = "the nearest value of an E-series, by ratio",
     .words = words_kind::value,
     .words_name = "VALUE",
     .words_help = "any value",
     .options = nearest_options,
     .coloured = false,
     .simplest = "resistor nearest 4.5k",
     .shown = {"resistor nearest 4.5k -s E96", "the nearest E96 value by ratio"},
     .more = nearest_examples,
     .takes = "one"},
    {.what = command::series,
     .name = "series",
     .summary = "the values of an E-series in one decade",
     .words = words_kind::series,
     .words_name = "SERIES",
     .words_help = "E3, E6, E12, E24, E48, E96 or E192",
     .options = series_options,
     .coloured = false,
     .simplest = "resistor series E12",
     .shown = {"resistor series E12 --decade 1k", "1 k to 8.2 k"},
     .more = series_examples,
     .takes = "one"},
    {.what = command::combine,
     .name = "combine",
     .summary = "the best ways to make a value from up to four parts",
     .words = words_kind::value_to_make,
     .words_name = "VALUE",
     .words_help = "the value to make: 5k, 4k99, 33.3",
     .options = combine_options,
     .coloured = true,
     .simplest = "resistor combine 5k",
     .shown = {"resistor combine 5k -s E12", "5 kOhm from at most three E12 parts"},
     .more = combine_examples,
     .takes = "one",
     .check = stock_or_series},
    {.what = command::divider,
     .name = "divider",
     .summary = "the best pairs of parts for a voltage divider",
     .words = words_kind::none,
     .words_name = "",
     .words_help = "",
     .options = divider_options_used,
     .forms = divider_forms,
     .coloured = true,
     .simplest = "resistor divider --vin 12 --vout 3.3",
     .shown = {"resistor divider --vin 12 --vout 3.3", "the best E24 pairs for 3.3 V from 12 V"},
     .more = divider_examples,
     .takes = "its ratio as --ratio, or the voltages as --vin and --vout",
     .check = divider_options},
    {.what = command::smd,
     .name = "smd",
     .summary = "the value of an SMD marking, or the markings of a value",
     .words = words_kind::marking,
     .words_name = "MARKING",
     .words_help = "472, 4701, 4R7, R010, 01C, 0; or a value: 4k7",
     .coloured = false,
     .simplest = "resistor smd 472",
     .shown = {"resistor smd 01C", "10 kOhm 1 %, an EIA-96 marking"},
     .more = smd_examples,
     .takes = "one"},
};

// These serve a command line without a command name, through takes() and long_names() with a null
// row. An option of a command does not carry over by itself; it needs a row here too.
constexpr option_use program_options[] = {
    {option::help, "print this help and exit"},
    {option::version, "print the version and exit"},
    {option::json, "answer in JSON, one object a line"},
    {option::no_color, "no colour, even on a terminal"},
    {option::color, "auto (the default), always (through a pipe too) or never"},
    {option::band_count, "3, 4, 5 or 6 bands"},
    {option::tolerance, "5, 5%, \u00b15 % or J"},
    {option::tcr, "temperature coefficient in ppm/K"},
    {option::stock, "with -, the parts in stock for every combine and divider line"},
};
// The stock also has its row in program_options, because takes() does not look at this list;
// is_batch_option() does.
constexpr option program_batch_options[] = {option::stock};

// The usage text is written out by hand here, while that of each command is built by
// usage_forms(). A renamed option therefore has to be changed in this text, and in the examples
// and notes, as well as in its row.
const program_row the_program = {
    .description = "resistor: the colour code, the letter-and-digit code and the E-series of resistors",
    .usage =
        "Usage: resistor [--json] [--no-color] COMMAND ...\n"
        "       resistor [OPTIONS] VALUE        the bands of a value, as 'bands'\n"
        "       resistor [OPTIONS] COLOUR...    the value of bands, as 'value'\n"
        "       resistor [--json] [--stock FILE|LIST] -\n"
        "                                       one query a line from standard input\n",
    .words_name = "QUERY",
    .words_help = "a value, band colours, or - for one query a line from standard input",
    .options = program_options,
    .batch_options = program_batch_options,
    .bare_value = command::bands,
    .bare_colours = command::value,
    .first = {"resistor 4k7", "yellow violet red gold"},
    .last = {"printf '4k7\\nred red red\\n' | resistor --json -", ""},
    .notes =
        "Values: 4700, 4.7k, 4k7, 4K7J, R47, 470m (milli), 2.2M (mega), 4L7 (4.7 milliohm),\n"
        "        '4.7 kOhm', '1.5 megohm', 1e3, 4.7E-1; up to 40 digits, read exactly.\n"
        "Colours: names or two-letter codes in any case; purple and gray, blk, brn, gld\n"
        "        and the like, and a name's first letters (yel, vio) are read too.\n"
        "SMD markings: 472, 4701, 4R7, R010, 01C, 0 (resistor smd).\n"
        "Exit status: 0 answered, 1 a query that has no answer, 2 a malformed command line.\n"
        "See resistor(1) for the whole of it.",
};

// ---------------------------------------------------------------- derived

// "a, b or c".
std::string listed(const std::vector<std::string>& words) {
  // "or" goes before the last word only: four words give "3, 4, 5 or 6", two give "a or b". One
  // word comes back alone and no words give an empty string.
  std::string out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += i + 1 == words.size() ? " or " : ", ";
    out += words[i];
  }
  return out;
}

// Cuts at spaces; a run of spaces, or one at either end, yields no empty words.
std::vector<std::string> split(std::string_view words) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < words.size();) {
    // After the last word find() returns npos, which min() brings down to the length. The step
    // past the end then makes at larger than the size and ends the loop. In "auto always never"
    // the first word ends at 4 and the next starts at 5.
    const std::size_t end = std::min(words.find(' ', at), words.size());
    if (end > at) out.emplace_back(words.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// An option as a usage line shows it: "-b 3|4|5|6", "--ratio R".
std::string in_usage(option id) {
  // A flag is its name alone and a count spells out its numbers, as in "-n 1|2|3|4". Text and
  // choice show the value name, so the words of a choice do not appear: "--color WHEN".
  const option_row& o = row_of(id);
  std::string out(shown_name(id));
  if (o.type == value_type::flag) return out;
  out += ' ';
  if (o.type != value_type::count) return out + std::string(o.value_name);
  const std::vector<std::string> numbers = values_of(o);
  for (std::size_t i = 0; i < numbers.size(); ++i) out += (i > 0 ? "|" : "") + numbers[i];
  return out;
}

// Tells usage_forms() which options a form already shows, required or not, so that they are not
// repeated in brackets. A command without forms gives false for every option.
bool in_a_form(const command_row& c, option id) {
  for (const auto& form : c.forms)
    if (std::ranges::any_of(form, [id](const form_option& f) { return f.id == id; })) return true;
  return false;
}

// The space in front belongs to the result, so a command without words adds nothing and leaves no
// double space. The dots say that several colours may follow.
std::string words_in_usage(const command_row& c) {
  if (c.words == words_kind::none) return "";
  return " " + std::string(c.words_name) + (c.words == words_kind::colours ? "..." : "");
}

void append_example(std::string& out, const example& e) {
  // The notes stand in one column; a longer example puts its note under it.
  constexpr std::size_t note_column = 34;
  // The fewest spaces between an example and a note on the same line, so an example of up to 31
  // characters keeps its note beside it.
  constexpr std::size_t gap = 3;
  out += "  ";
  out += e.line;
  // An example without a note, such as the program's last one, ends right after its line, with no
  // padding.
  if (!e.note.empty()) {
    // The gap is added rather than subtracted because sizes are unsigned: 34 less a longer line
    // would wrap to a huge padding. A line of 25 characters gets 9 spaces; one of 33 fails the
    // test, and its note goes on the next line, indented by 36 to meet the same column.
    if (e.line.size() + gap <= note_column)
      out.append(note_column - e.line.size(), ' ');
    else
      out += "\n" + std::string(note_column + 2, ' ');
    out += e.note;
  }
  out += '\n';
}

std::string a_or_noun(words_kind k) {
  // There is no default case, so a compiler that warns about unhandled enumerators will point here
  // when a kind of words is added.
  switch (k) {
    case words_kind::value: return "a value";
    case words_kind::value_to_make: return "a value to make";
    case words_kind::colours: return "band colours";
    case words_kind::series: return "a series";
    case words_kind::marking: return "an SMD marking or a value";
    case words_kind::none: break;
  }
  return "";
}

}  // namespace

std::span<const command_row> command_table() { return commands; }
const program_row& program() { return the_program; }
// No range check: the argument must be a real option, not a count or a cast number. The
// static_assert on the table is what makes the index right.
const option_row& row_of(option o) { return options[static_cast<std::size_t>(o)]; }
std::span<const option_row> option_table() { return options; }

// Unlike the overload for options this one searches, so the order of the commands is free to
// follow the help. Null means that the command has no row, and the caller has to test for it.
const command_row* row_of(command c) {
  for (const command_row& r : commands)
    if (r.what == c) return &r;
  return nullptr;
}

// The name must match exactly, case included; there are no abbreviations. Null says that the word
// names no command.
const command_row* command_named(std::string_view name) {
  for (const command_row& r : commands)
    if (r.name == name) return &r;
  return nullptr;
}

std::span<const std::string_view> command_names() {
  // Filled on the first call and kept, since the returned span needs an array that outlives the
  // function. Its size is taken from the table, so a new command needs no change here.
  static const auto names = [] {
    std::array<std::string_view, std::size(commands)> n{};
    std::ranges::transform(commands, n.begin(), &command_row::name);
    return n;
  }();
  return names;
}

bool is_common(option o) { return std::ranges::find(common_options, o) != std::end(common_options); }

bool is_batch_option(option o) {
  return std::ranges::find(program().batch_options, o) != program().batch_options.end();
}

bool takes(const command_row* c, option o) {
  // Common options are accepted with or without a command, so they need no row in a command's own
  // table.
  if (is_common(o)) return true;
  const auto uses = c ? c->options : program().options;
  return std::ranges::any_of(uses, [o](const option_use& u) { return u.id == o; });
}

std::vector<std::string_view> long_names(const command_row* c) {
  std::vector<std::string_view> names;
  // Adds both spellings where a row has two, such as --no-color and --no-colour.
  const auto add = [&names](option o) {
    names.push_back(row_of(o).long_name);
    if (!row_of(o).also_named.empty()) names.push_back(row_of(o).also_named);
  };
  for (const option o : common_options) add(o);
  // Skips what the first loop has added: an option both common and in this table would otherwise
  // be listed twice.
  for (const option_use& u : c ? c->options : program().options)
    if (!is_common(u.id)) add(u.id);
  return names;
}

std::string_view shown_name(option o) {
  // The short name wins where there is one: "-b" for the band count, but "--decade", which has
  // none. Every row has a long name, so the result is not empty.
  const option_row& r = row_of(o);
  return r.short_name.empty() ? r.long_name : r.short_name;
}

// Turns the two ways a row can hold its values into one list: a count runs from low to high
// inclusive, so 3 and 6 give four values, and other types split their listed words. A row that
// lists none gives an empty vector.
std::vector<std::string> values_of(const option_row& o) {
  if (o.type != value_type::count) return split(o.listed);
  std::vector<std::string> out;
  for (int n = o.low; n <= o.high; ++n) out.push_back(std::to_string(n));
  return out;
}

// Puts the values into a sentence, such as "auto, always or never".
std::string listed_values(const option_row& o) { return listed(values_of(o)); }

std::vector<std::string> offered_values(const option_row& o) {
  std::vector<std::string> out;
  // An empty result covers both typed text and files, so a caller that wants to offer file names
  // has to look at the row's offered field itself.
  switch (o.offered) {
    case offer::typed:
    case offer::files: break;
    case offer::listed: out = values_of(o); break;
    case offer::colours:
      for (const codes::colour_row& c : codes::colour_code) out.emplace_back(c.name);
      break;
    case offer::series:
      for (const codes::e_series& s : codes::all_series()) out.emplace_back(s.name);
      break;
    case offer::tolerances:
      // The widest first, as percentages, then their letters.
      for (auto t = codes::tolerance_classes.rbegin(); t != codes::tolerance_classes.rend(); ++t)
        out.push_back(codes::plain_text(t->percent()));
      // The arguments are a count and a character: each letter becomes a string of length one.
      for (auto t = codes::tolerance_classes.rbegin(); t != codes::tolerance_classes.rend(); ++t)
        out.emplace_back(1, t->letter);
      break;
    case offer::tcrs: {
      std::vector<int> tcrs;
      // Some colours stand for no temperature coefficient and carry a marker value instead, which
      // must not get into the list.
      for (const codes::colour_row& c : codes::colour_code)
        if (c.tcr != codes::no_tcr) tcrs.push_back(c.tcr);
      // Sorted as numbers, largest first, before they become text; as strings, 5 would come ahead
      // of 100.
      std::ranges::sort(tcrs, std::greater<>());
      for (const int t : tcrs) out.push_back(std::to_string(t));
      break;
    }
  }
  return out;
}

std::vector<std::string> usage_forms(const command_row& c) {
  // Collects the optional part once, as every form of the command ends with it.
  std::string shared;
  for (const option_use& u : c.options)
    if (!in_a_form(c, u.id)) shared += " [" + in_usage(u.id) + "]";
  // json and no-color stand in no command's own table, so they are added by hand; a row for them
  // there would show them twice. no-color appears only for commands whose answer is coloured.
  shared += " [" + in_usage(option::json) + "]";
  if (c.coloured) shared += " [" + in_usage(option::no_color) + "]";

  const std::string start = "resistor " + std::string(c.name) + words_in_usage(c);
  // A command that takes words has no forms and gets a single line, such as "resistor nearest
  // VALUE [-s SERIES] [--json]".
  if (c.forms.empty()) return {start + shared};
  std::vector<std::string> lines;
  for (const auto& form : c.forms) {
    std::string line = start;
    // The divider's first line starts "resistor divider --ratio R [--vin V]" and its second
    // "resistor divider --vin V --vout V"; the shared options follow in both.
    for (const form_option& f : form) line += f.required ? " " + in_usage(f.id) : " [" + in_usage(f.id) + "]";
    lines.push_back(line + shared);
  }
  return lines;
}

std::string needed(const command_row& c) {
  // Words come first: the forms matter only to a command that takes none.
  if (c.words != words_kind::none) return a_or_noun(c.words);
  std::vector<std::string> forms;
  for (const auto& form : c.forms) {
    std::string f;
    for (const form_option& o : form)
      if (o.required) f += (f.empty() ? "" : " and ") + in_usage(o.id);
    forms.push_back(f);
  }
  std::string out;
  // The comma before "or" keeps the forms apart from the "and" inside them: the divider gives
  // "--ratio R, or --vin V and --vout V".
  for (std::size_t i = 0; i < forms.size(); ++i) out += (i > 0 ? ", or " : "") + forms[i];
  return out;
}

std::string help_footer(const command_row* c) {
  std::string out = "Examples:\n";
  // A command shows its main example and then its further ones. The program shows one example from
  // each command between its own first and last, so a new row in the command table appears there
  // by itself.
  if (c) {
    append_example(out, c->shown);
    for (const example& e : c->more) append_example(out, e);
  } else {
    append_example(out, program().first);
    for (const command_row& row : commands) append_example(out, row.shown);
    append_example(out, program().last);
  }
  out += '\n';
  // The program's notes close the help of a single command too. They end without a line break, and
  // so does the returned text.
  out += program().notes;
  return out;
}

}  // namespace resistor
