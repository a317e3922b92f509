#pragma once
// The table of resistor's commands: one row for each, with its words, its
// options and its example, and one row for each option, with its value and
// where the query keeps it. The command line's parser, its help, its
// suggestions for a misspelt command or option and the bash completion are
// made from these rows, and the manual page is checked against them; adding a
// command is adding its row here and its answer.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resistor/query.h"

namespace resistor {

// Every option of the program, once; each command lists those it takes.
enum class option : std::uint8_t {
  help,
  version,
  json,
  no_color,
  color,
  band_count,
  tolerance,
  tcr,
  series,
  decade,
  parts,
  range,
  ratio,
  vin,
  vout,
  stock,
  vout_within,
  ratio_within,
  total,  // the last: option_count follows it
};
inline constexpr std::size_t option_count = static_cast<std::size_t>(option::total) + 1;

enum class value_type : std::uint8_t {
  flag,    // no value: --json
  text,    // kept as typed for the codes library to read: -t 5%, --range 1k-10k
  count,   // a whole number from `low` to `high`: -b 3 to 6
  choice,  // one of the words `listed`: --color auto, always or never
};

// What the completion offers for a value or a command's words.
enum class offer : std::uint8_t {
  typed,       // nothing: the user types it (a value, a range, a voltage)
  listed,      // the words `listed`, or the numbers of a count
  colours,     // the colour code's names
  series,      // the series' names
  tolerances,  // the tolerance classes, as percentages and as letters
  tcrs,        // the temperature coefficients of the colour code
  files,       // file names
};

struct option_row {
  option id;
  std::string_view short_name;  // "-b"; empty when it has none
  std::string_view long_name;   // "--bands"
  std::string_view also_named;  // the other spelling of the long name: "--colour"; may be empty
  value_type type = value_type::flag;
  std::string_view value_name;  // the help's and the manual's name of its value: "N", "SERIES"
  int low = 0, high = 0;        // a count's range
  std::string_view listed;      // a choice's words, or the words completion offers
  std::string_view noun;        // what a count or choice is, for its refusal: "band count"
  offer offered = offer::typed;
  bool capitals = false;  // completion writes the values in capitals (J, E12) whatever is typed
  // Where the query keeps the value; none for what parse() itself shapes
  // (--help, --version, --color, --no-color).
  bool query::*flag = nullptr;
  std::optional<std::string> query::*text = nullptr;
  std::optional<int> query::*number = nullptr;
};

// The options every command takes, as the suggestions and the completion
// list them.
inline constexpr option common_options[] = {option::json, option::no_color, option::color, option::help,
                                            option::version};

// What a command's words are: they decide what its refusal of a missing
// word asks for, how a negative number among them is refused, and what the
// completion offers.
enum class words_kind : std::uint8_t {
  none,           // options only
  value,          // one value: 4k7
  value_to_make,  // one value, positive: combine's
  colours,        // band colours, any number of them
  series,         // one series name
  marking,        // one SMD marking, or a value
};

// An option as a command takes it, with that command's help line.
struct option_use {
  option id;
  std::string_view help;
};

// An option that leads one form of a command, as its usage line shows it:
// divider takes --ratio R [--vin V], or --vin V --vout V.
struct form_option {
  option id;
  bool required = true;
};

struct example {
  std::string_view line;  // "resistor bands 4.75k -t 1"
  std::string_view note;  // what it gives, for the help; may be empty
};

struct command_row {
  command what;
  std::string_view name{};     // "bands"
  std::string_view summary{};  // its line in the help's list of commands
  words_kind words = words_kind::none;
  std::string_view words_name{};  // "VALUE", "COLOUR", "SERIES"
  std::string_view words_help{};
  std::span<const option_use> options{};
  // The forms of its usage, each its leading options; the options no form
  // names follow in every one. No forms: one usage line.
  std::span<const std::span<const form_option>> forms{};
  bool coloured = false;            // its answer has pictures of bands: its usage names --no-color
  std::string_view simplest{};      // the shortest whole question, for a refusal of a missing word
  example shown{};                  // the help's example
  std::span<const example> more{};  // and in its own help, these after it
  // How it takes its question, for a refusal of a word too many: "one".
  std::string_view takes{};
  // What CLI11 cannot check: which of its options go together.
  std::optional<failure> (*check)(const query&) = nullptr;
};

// The program itself: what it says of itself, and what it takes without a
// command (a value, band colours or - for standard input).
struct program_row {
  std::string_view description;  // the help's first line
  std::string_view usage;        // the usage lines of the program as a whole
  std::string_view words_name;
  std::string_view words_help;
  // Every command's options and, with a shorter help, those of the bands of
  // a value that may come without a command, and those that standard input's
  // lines take from the command line (batch_options).
  std::span<const option_use> options;
  std::span<const option> batch_options;
  command bare_value = command::bands;    // what a value without a command asks
  command bare_colours = command::value;  // and what band colours without one ask
  example first;                          // the help's examples: this one,
  example last;                           // each command's, then this one
  std::string_view notes;                 // the help's last lines
};

std::span<const command_row> command_table();
const program_row& program();
const option_row& row_of(option o);
// Every option's row, in the order of `option`.
std::span<const option_row> option_table();

// The row of a command, or of the command named; nullptr for none.
const command_row* row_of(command c);
const command_row* command_named(std::string_view name);

// The commands' names, in the table's order.
std::span<const std::string_view> command_names();

// Whether every command takes the option.
bool is_common(option o);

// Whether the option, given to the program with -, holds for every line of
// standard input that takes it.
bool is_batch_option(option o);

// Whether the command takes the option; with no command, whether the
// program takes it before or without one.
bool takes(const command_row* c, option o);

// The long names of the options a command takes (of the program, with no
// command), those of every command first: the suggestions for a misspelt one.
std::vector<std::string_view> long_names(const command_row* c);

// An option as the help's usage and the refusals name it: its short name
// where it has one ("-b"), else its long one ("--color").
std::string_view shown_name(option o);

// A count's numbers or a choice's words: "3" to "6", "auto", "always", "never".
std::vector<std::string> values_of(const option_row& o);

// The same as a refusal lists them: "3, 4, 5 or
// 6", "auto, always or never".
std::string listed_values(const option_row& o);

// The words a completion offers for an option's value, in order.
std::vector<std::string> offered_values(const option_row& o);

// The lines of a command's usage without "Usage: ", one for each form:
// "resistor bands VALUE [-b 3|4|5|6] [-t TOLERANCE] [--tcr PPM] [--json] [--no-color]".
std::vector<std::string> usage_forms(const command_row& c);

// What a command asks for when its words or options are missing: "a value",
// "band colours", "--ratio R, or --vin V and --vout V".
std::string needed(const command_row& c);

// The help's examples and notes, after its list of options: of every command
// in the program's help, of the command alone in its own.
std::string help_footer(const command_row* c = nullptr);

}  // namespace resistor
