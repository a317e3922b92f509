#include "resistor/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>

#include "codes/colour_code.h"
#include "codes/spelling.h"
#include "codes/value_reader.h"
#include "resistor/ascii_text.h"
#include "resistor/messages.h"

namespace resistor {

namespace {

constexpr std::array<std::string_view, 6> command_names = {"bands",  "value",   "nearest",
                                                           "series", "combine", "divider"};

// The usage lines of each command, the first for the program as a whole.
struct usage_row {
  std::string_view command;
  std::string_view lines;
};
constexpr usage_row usages[] = {
    {"",
     "Usage: resistor [--json] [--no-color] COMMAND ...\n"
     "       resistor [OPTIONS] VALUE        the bands of a value, as 'bands'\n"
     "       resistor [OPTIONS] COLOUR...    the value of bands, as 'value'\n"
     "       resistor [--json] -             one query a line from standard input\n"},
    {"bands", "Usage: resistor bands VALUE [-b 3|4|5|6] [-t TOLERANCE] [--tcr PPM] [--json] [--no-color]\n"},
    {"value", "Usage: resistor value COLOUR... [--json] [--no-color]\n"},
    {"nearest", "Usage: resistor nearest VALUE [-s SERIES] [--json]\n"},
    {"series", "Usage: resistor series SERIES [--decade VALUE] [--json]\n"},
    {"combine",
     "Usage: resistor combine VALUE [-s SERIES] [-n 1|2|3] [--range MIN-MAX] [--json] [--no-color]\n"},
    {"divider",
     "Usage: resistor divider --ratio R [--vin V] [-s SERIES] [--total MIN-MAX] [--json] [--no-color]\n"
     "       resistor divider --vin V --vout V [-s SERIES] [--total MIN-MAX] [--json] [--no-color]\n"},
};

constexpr std::string_view examples =
    "Examples:\n"
    "  resistor 4k7                      yellow violet red gold\n"
    "  resistor bands 4.75k -t 1         five bands at 1 %\n"
    "  resistor value brown black black red brown\n"
    "                                    10 kOhm 1 %, and the reading from the other end\n"
    "  resistor nearest 4.5k -s E96      the nearest E96 value by ratio\n"
    "  resistor series E12 --decade 1k   1 k to 8.2 k\n"
    "  resistor combine 5k -s E12        5 kOhm from at most three E12 parts\n"
    "  resistor divider --vin 12 --vout 3.3\n"
    "                                    the best E24 pairs for 3.3 V from 12 V\n"
    "  printf '4k7\\nred red red\\n' | resistor --json -\n"
    "\n"
    "Values: 4700, 4.7k, 4k7, 4K7J, R47, 470m (milli), 2.2M (mega), 4L7 (4.7 milliohm).\n"
    "Colours: names or two-letter codes in any case; purple and gray are read too.\n"
    "Exit status: 0 answered, 1 a query that has no answer, 2 a malformed command line.\n"
    "See resistor(1) for the whole of it.";

class usage_formatter : public CLI::Formatter {
 public:
  std::string make_usage(const CLI::App* app, std::string) const override {
    for (const usage_row& u : usages)
      if (u.command == (app->get_parent() ? app->get_name() : "")) return std::string(u.lines);
    return {};
  }
};

// The options every command takes, and those of each command.
// (Arrays, not vectors: nothing to build before main.)
constexpr std::array<std::string_view, 5> common_options = {"--json", "--no-color", "--color", "--help",
                                                            "--version"};
constexpr std::array<std::string_view, 3> bands_options = {"--bands", "--tolerance", "--tcr"};
constexpr std::array<std::string_view, 3> combine_options = {"--series", "--parts", "--range"};
constexpr std::array<std::string_view, 5> divider_options = {"--ratio", "--vin", "--vout", "--series",
                                                             "--total"};

}  // namespace

struct command_line::impl {
  CLI::App app{"resistor: the colour code, the letter-and-digit code and the E-series of resistors",
               "resistor"};
  CLI::App* bands = nullptr;
  CLI::App* value = nullptr;
  CLI::App* nearest = nullptr;
  CLI::App* series = nullptr;
  CLI::App* combine = nullptr;
  CLI::App* divider = nullptr;
  // The root's options for the bands of a value without a command.
  CLI::Option* root_band_count = nullptr;
  CLI::Option* root_tolerance = nullptr;
  CLI::Option* root_tcr = nullptr;
  CLI::Option* band_count = nullptr;
  CLI::Option* tolerance = nullptr;
  CLI::Option* tcr = nullptr;
  CLI::Option* series_option = nullptr;
  CLI::Option* decade = nullptr;
  CLI::Option* combine_series = nullptr;
  CLI::Option* most_parts = nullptr;
  CLI::Option* range = nullptr;
  CLI::Option* ratio = nullptr;
  CLI::Option* vin = nullptr;
  CLI::Option* vout = nullptr;
  CLI::Option* divider_series = nullptr;
  CLI::Option* total = nullptr;

  // The values the options write; cleared before every parse, which CLI11
  // leaves to its caller.
  bool json = false;
  bool no_color = false;
  std::string color_text;
  std::string band_count_text, tolerance_text, tcr_text, series_text, decade_text;
  std::string parts_text, range_text, ratio_text, vin_text, vout_text, total_text;
  std::vector<std::string> words;

  impl() {
    app.formatter(std::make_shared<usage_formatter>());
    app.footer(std::string(examples));
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", "print this help and exit");
    app.set_version_flag("--version", std::string("resistor ") + RESISTOR_VERSION,
                         "print the version and exit");
    app.allow_extras();
    app.add_flag("--json", json, "answer in JSON, one object a line");
    app.add_flag("--no-color", no_color, "no colour, even on a terminal");
    app.add_option("--color", color_text, "auto (the default), always (through a pipe too) or never")
        ->type_name("WHEN");
    root_band_count = app.add_option("-b,--bands", band_count_text, "3, 4, 5 or 6 bands")->type_name("N");
    root_tolerance =
        app.add_option("-t,--tolerance", tolerance_text, "5, 5%, ±5 % or J")->type_name("TOLERANCE");
    root_tcr = app.add_option("--tcr", tcr_text, "temperature coefficient in ppm/K")->type_name("PPM");
    app.add_option("QUERY", words, "a value, band colours, or - for one query a line from standard input")
        ->type_name("");

    bands = app.add_subcommand("bands", "the bands of a value");
    bands->add_option("VALUE", words, "4700, 4.7k, 4k7, 4K7J, R47, 470m, 2.2M")->type_name("");
    band_count = bands
                     ->add_option("-b,--bands", band_count_text,
                                  "3, 4, 5 or 6 bands (default 4; 5 for ±2 % or tighter; 6 with --tcr)")
                     ->type_name("N");
    tolerance = bands
                    ->add_option("-t,--tolerance", tolerance_text,
                                 "5, 5%, ±5 % or the letter J (default ±5 %; ±1 % for 5 and 6 bands)")
                    ->type_name("TOLERANCE");
    tcr =
        bands->add_option("--tcr", tcr_text, "temperature coefficient in ppm/K; six bands")->type_name("PPM");

    value = app.add_subcommand("value", "the value of bands, read from either end");
    value->add_option("COLOUR", words, "names or two-letter codes: 1 band (black) or 3 to 6")->type_name("");

    nearest = app.add_subcommand("nearest", "the nearest value of an E-series, by ratio");
    nearest->add_option("VALUE", words, "any value")->type_name("");
    series_option =
        nearest->add_option("-s,--series", series_text, "E3, E6, E12, E24 (default), E48, E96, E192")
            ->type_name("SERIES");

    series = app.add_subcommand("series", "the values of an E-series in one decade");
    series->add_option("SERIES", words, "E3, E6, E12, E24, E48, E96 or E192")->type_name("");
    decade = series->add_option("--decade", decade_text, "the decade's first value (default 1)")
                 ->type_name("VALUE");

    combine = app.add_subcommand("combine", "the best ways to make a value from one, two or three parts");
    combine->add_option("VALUE", words, "the value to make: 5k, 4k99, 33.3")->type_name("");
    combine_series = combine->add_option("-s,--series", series_text, "the parts' series (default E24)")
                         ->type_name("SERIES");
    most_parts =
        combine->add_option("-n,--parts", parts_text, "at most 1, 2 or 3 parts (default 3)")->type_name("N");
    range = combine->add_option("--range", range_text, "the parts' values, within 1 to 10M (default 1-10M)")
                ->type_name("MIN-MAX");

    divider = app.add_subcommand("divider", "the best pairs of parts for a voltage divider");
    // Words without an option are refused after parsing; they have no help.
    divider->add_option("WORDS", words)->group("");
    ratio = divider->add_option("--ratio", ratio_text, "vout / vin, between 0 and 1, such as 0.275")
                ->type_name("R");
    vin = divider->add_option("--vin", vin_text, "the input voltage: 12, 12V, 3V3")->type_name("V");
    vout = divider->add_option("--vout", vout_text, "the output voltage wanted")->type_name("V");
    divider_series = divider->add_option("-s,--series", series_text, "the parts' series (default E24)")
                         ->type_name("SERIES");
    total = divider->add_option("--total", total_text, "R1 + R2 (default 1k-1M)")->type_name("MIN-MAX");

    for (CLI::App* sub : {bands, value, nearest, series, combine, divider}) {
      sub->fallthrough();
      sub->allow_extras();
      sub->formatter(app.get_formatter());
      sub->footer(std::string(examples));
    }
  }

  void clear() {
    json = no_color = false;
    color_text.clear();
    band_count_text.clear();
    tolerance_text.clear();
    tcr_text.clear();
    series_text.clear();
    decade_text.clear();
    parts_text.clear();
    range_text.clear();
    ratio_text.clear();
    vin_text.clear();
    vout_text.clear();
    total_text.clear();
    words.clear();
  }
};

command_line::command_line() : impl_(std::make_unique<impl>()) {}
command_line::~command_line() = default;

namespace {

// The message for a word CLI11 did not take: an unknown option (with the
// nearest option of the command), a value that CLI11 took for one (-5), or a
// word too many.
failure extra_word(const std::string& word, std::string_view command, std::vector<std::string_view> options,
                   const glyphs& g) {
  if (word.size() > 1 && word.front() == '-' &&
      (std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.'))
    return failure_for(command == "combine" ? codes::refusal(codes::not_positive{word})
                                            : codes::refusal(codes::negative_value{word}),
                       g);
  if (word.starts_with("-")) {
    const std::string name = word.substr(0, word.find('='));
    std::string m = quoted_word(name) + " is not an option";
    if (!command.empty()) m += " of " + quoted_word(command);
    if (name.starts_with("--")) {
      if (const auto near = codes::nearest_word(name, options)) {
        // Given before the command, an option of the command is not its own.
        if (*near == name)
          m = quoted_word(name) + " goes after " + quoted_word(command);
        else
          m += "; did you mean " + quoted_word(*near) + "?";
      }
    }
    return {m, 2};
  }
  std::string m = quoted_word(word) + " is one word too many";
  if (command == "divider")
    m += ": divider takes its ratio as --ratio, or the voltages as --vin and --vout";
  else if (!command.empty())
    m += ": " + std::string(command) + " takes one";
  return {m, 2};
}

// The first word of a command line without a command, when it is neither a
// value nor a colour: a misspelt command, a misspelt colour, or nothing known.
failure unknown_first_word(const std::string& word, bool alone, const glyphs& g) {
  for (const std::string_view flag : {"help", "version"})
    if (same_ignoring_case(word, flag))
      return {quoted_word(word) + " is not a command; did you mean '--" + std::string(flag) + "'?", 2};
  const auto colour = codes::read_colour(word);
  const auto& not_colour = std::get<codes::not_a_colour>(colour.refused());
  const auto command = codes::nearest_word(word, command_names);
  if (command && (!not_colour.suggestion ||
                  codes::edit_distance(word, *command) <= codes::edit_distance(word, *not_colour.suggestion)))
    return {quoted_word(word) + " is not a command; did you mean " + quoted_word(*command) + "?", 2};
  if (not_colour.suggestion || !alone) return failure_for(not_colour, g);
  return {quoted_word(word) + " is not a command, a value or a band colour", 2};
}

// Whether a word is meant as a value: it reads as one, or it starts as a
// number does, so that its refusal is a value's.
bool meant_as_value(const std::string& word) {
  if (codes::read_value(word)) return true;
  const std::string_view w = trim(word);
  return !w.empty() && (std::isdigit(static_cast<unsigned char>(w.front())) || w.front() == '.' ||
                        w.front() == '-' || w.front() == '+');
}

// divider's options: the ratio, or both voltages (with the ratio, the input
// voltage alone gives the output of each pair); no word but options.
parsed divider_query(query q, const std::vector<std::string>& words) {
  q.what = command::divider;
  if (!words.empty()) return extra_word(words.front(), "divider", {}, ascii_glyphs);
  if (q.ratio && q.vout)
    return failure{"'--vout' does not go with '--ratio': give the ratio or both voltages", 2};
  if (q.vout && !q.vin) return failure{"'--vout' needs '--vin' too: the ratio is vout / vin", 2};
  if (!q.ratio && !q.vout) {
    if (q.vin) return failure{"'--vin' needs '--vout' or '--ratio'", 2};
    return failure{
        "divider needs --ratio R, or --vin V and --vout V, such as 'resistor divider --vin 12 --vout 3.3'",
        2};
  }
  return q;
}

// The help is written in UTF-8; where the locale is not, its symbols are
// written as the answers write them.
std::string in_glyphs(std::string text, const glyphs& g) {
  const std::pair<std::string_view, std::string_view> symbols[] = {
      {utf8_glyphs.plus_minus, g.plus_minus}, {utf8_glyphs.times, g.times}, {utf8_glyphs.ohm, g.ohm}};
  for (const auto& [from, to] : symbols) {
    if (from == to) continue;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  }
  return text;
}

}  // namespace

parsed command_line::parse(const std::vector<std::string>& words, const glyphs& g) {
  impl& s = *impl_;
  s.clear();
  std::vector<std::string> reversed(words.rbegin(), words.rend());
  try {
    s.app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    const CLI::App* shown = &s.app;
    for (CLI::App* sub : {s.bands, s.value, s.nearest, s.series, s.combine, s.divider})
      if (sub->parsed()) shown = sub;
    return shown_text{in_glyphs(shown->help(), g)};
  } catch (const CLI::CallForVersion& e) {
    return shown_text{std::string(e.what()) + "\n"};
  } catch (const CLI::ArgumentMismatch& e) {
    // An option without its value: CLI11 names it before a colon, by its
    // long name; the message names it as it was typed.
    const std::string what = e.what();
    std::string typed = what.substr(0, what.find(':'));
    for (const CLI::App* app :
         std::array<const CLI::App*, 6>{&s.app, s.bands, s.nearest, s.series, s.combine, s.divider}) {
      const CLI::Option* option = app->get_option_no_throw(typed);
      if (option == nullptr) continue;
      for (const std::string& w : words)
        if (w.starts_with('-') && option->check_name(w.substr(0, w.find('='))))
          typed = w.substr(0, w.find('='));
      break;
    }
    return failure{quoted_word(typed) + " needs a value", 2};
  } catch (const CLI::ParseError& e) {
    return failure{e.what(), 2};
  }

  query q;
  q.json = s.json;
  if (!s.color_text.empty() && s.color_text != "auto" && s.color_text != "always" && s.color_text != "never")
    return failure{
        quoted_word(s.color_text) + " is not a choice of colour: --color takes auto, always or never", 2};
  if (s.no_color && s.color_text == "always")
    return failure{"'--color always' does not go with '--no-color'", 2};
  q.no_color = s.no_color || s.color_text == "never";
  q.force_color = s.color_text == "always";
  q.words = s.words;

  CLI::App* sub = nullptr;
  int commands = 0;
  for (CLI::App* candidate : {s.bands, s.value, s.nearest, s.series, s.combine, s.divider}) {
    if (!candidate->parsed()) continue;
    sub = candidate;
    ++commands;
  }
  const std::string command = sub ? sub->get_name() : "";
  if (commands > 1) {
    // The commands pass words on to each other, so a second one would
    // quietly take over from the first.
    std::vector<std::string_view> named;
    for (const std::string& w : words)
      if (std::ranges::find(command_names, w) != command_names.end()) named.emplace_back(w);
    if (named.size() >= 2)
      return failure{quoted_word(named[1]) + " is a second command after " + quoted_word(named[0]) +
                         ": one command at a time",
                     2};
    return failure{"one command at a time", 2};
  }

  // Unknown options and surplus words, the command's own first.
  std::vector<std::string_view> options(common_options.begin(), common_options.end());
  if (!sub || sub == s.bands) options.insert(options.end(), bands_options.begin(), bands_options.end());
  if (sub == s.nearest) options.emplace_back("--series");
  if (sub == s.series) options.emplace_back("--decade");
  if (sub == s.combine) options.insert(options.end(), combine_options.begin(), combine_options.end());
  if (sub == s.divider) options.insert(options.end(), divider_options.begin(), divider_options.end());
  std::vector<std::string> extras = sub ? sub->remaining() : std::vector<std::string>{};
  for (const std::string& e : s.app.remaining()) extras.push_back(e);
  // "--" ends the options, so that a value may start with "-" (combine -- -4.7k);
  // CLI11 hands the mark itself on as an extra.
  std::erase(extras, "--");
  if (!extras.empty()) {
    // A misspelt command is the fault, not the options that follow it.
    const std::vector<std::string>& w = s.words;
    // An unknown option before the first word is the fault itself
    // (resistor -s E12 4k7): the word is what the option would have taken.
    const auto at = [&words](const std::string& word) {
      return std::ranges::find(words, word) - words.begin();
    };
    const bool option_first =
        !w.empty() && extras.front().starts_with('-') && at(extras.front()) < at(w.front());
    if (!sub && !option_first && !w.empty() && w.front() != "-" && !meant_as_value(w.front()) &&
        !codes::read_colour(w.front()))
      return unknown_first_word(w.front(), w.size() == 1, g);
    return extra_word(extras.front(), command, options, g);
  }

  // The bands options reach every command through the root; only the bands
  // of a value take them.
  const bool bands_options_given =
      s.root_band_count->count() + s.root_tolerance->count() + s.root_tcr->count() > 0;
  if (sub && sub != s.bands && bands_options_given) {
    const char* name = s.root_band_count->count() ? "-b" : s.root_tolerance->count() ? "-t" : "--tcr";
    return failure{quoted_word(name) + " is not an option of " + quoted_word(command), 2};
  }

  if (!s.band_count_text.empty() || s.root_band_count->count() || s.band_count->count()) {
    const std::string& b = s.band_count_text;
    if (b.size() != 1 || b[0] < '3' || b[0] > '6')
      return failure{quoted_word(b) + " is not a band count: -b takes 3, 4, 5 or 6", 2};
    q.band_count = b[0] - '0';
  }
  if (s.root_tolerance->count() || s.tolerance->count()) q.tolerance = s.tolerance_text;
  if (s.root_tcr->count() || s.tcr->count()) q.tcr = s.tcr_text;
  if (s.series_option->count() || s.combine_series->count() || s.divider_series->count())
    q.series = s.series_text;
  if (s.decade->count()) q.decade = s.decade_text;
  if (s.range->count()) q.range = s.range_text;
  if (s.ratio->count()) q.ratio = s.ratio_text;
  if (s.vin->count()) q.vin = s.vin_text;
  if (s.vout->count()) q.vout = s.vout_text;
  if (s.total->count()) q.total = s.total_text;
  if (s.most_parts->count()) {
    const std::string& n = s.parts_text;
    if (n.size() != 1 || n[0] < '1' || n[0] > '3')
      return failure{quoted_word(n) + " is not a number of parts: -n takes 1, 2 or 3", 2};
    q.most_parts = n[0] - '0';
  }

  if (sub == s.divider) return divider_query(q, s.words);
  if (sub == s.bands || sub == s.nearest || sub == s.series || sub == s.combine) {
    q.what = sub == s.bands     ? command::bands
             : sub == s.nearest ? command::nearest
             : sub == s.series  ? command::series
                                : command::combine;
    if (q.words.empty()) {
      const char* example = sub == s.series    ? "a series, such as 'resistor series E12'"
                            : sub == s.bands   ? "a value, such as 'resistor bands 4k7'"
                            : sub == s.combine ? "a value to make, such as 'resistor combine 5k'"
                                               : "a value, such as 'resistor nearest 4.5k'";
      return failure{command + " needs " + example, 2};
    }
    if (q.words.size() > 1) return extra_word(q.words[1], command, options, g);
    return q;
  }
  if (sub == s.value) {
    q.what = command::value;
    if (q.words.empty())
      return failure{"value needs band colours, such as 'resistor value yellow violet red gold'", 2};
    return q;
  }

  // No command: a value, band colours, or - for standard input.
  if (q.words.empty())
    return failure{
        "nothing to answer: give a value (4k7), band colours (yellow violet red gold) or a command", 2};
  if (q.words.front() == "-") {
    if (q.words.size() > 1)
      return failure{quoted_word(q.words[1]) + " does not go with '-': each line is a query", 2};
    if (bands_options_given) return failure{"'-' takes no band options: each line carries its own", 2};
    q.what = command::batch;
    return q;
  }
  if (meant_as_value(q.words.front())) {
    q.what = command::bands;
    if (q.words.size() > 1) return extra_word(q.words[1], "", options, g);
    return q;
  }
  if (bands_options_given) {
    const char* name = s.root_band_count->count() ? "-b" : s.root_tolerance->count() ? "-t" : "--tcr";
    return failure{quoted_word(name) + " goes with a value, not with band colours", 2};
  }
  if (!codes::read_colour(q.words.front()))
    return unknown_first_word(q.words.front(), q.words.size() == 1, g);
  q.what = command::value;
  return q;
}

}  // namespace resistor
