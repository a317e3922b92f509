#pragma once
// One question put to the program, as the command line (or a line of
// standard input in batch mode) puts it, the words still as typed.

#include <optional>
#include <string>
#include <vector>

namespace resistor {

enum class command { bands, value, nearest, series, combine, divider, smd, batch };

struct query {
  command what = command::bands;
  // The value (bands, nearest, combine), the colours (value), the series
  // (series) or the marking or value (smd); none for divider.
  std::vector<std::string> words;
  // A value given without a command: a number of three or four digits then
  // says what it is as an SMD marking too.
  bool bare = false;
  std::optional<int> band_count;            // -b, already one of 3 to 6
  std::optional<std::string> tolerance;     // -t
  std::optional<std::string> tcr;           // --tcr
  std::optional<std::string> series;        // -s
  std::optional<std::string> decade;        // --decade
  std::optional<int> most_parts;            // -n, already one of 1 to 4
  std::optional<std::string> range;         // --range
  std::optional<std::string> ratio;         // --ratio
  std::optional<std::string> vin;           // --vin
  std::optional<std::string> vout;          // --vout
  std::optional<std::string> total;         // --total
  std::optional<std::string> stock;         // --stock: a file, or the values themselves
  std::optional<std::string> vout_within;   // --vout-within
  std::optional<std::string> ratio_within;  // --ratio-within
  bool json = false;
  bool no_color = false;     // --no-color, --color never
  bool force_color = false;  // --color always
};

// Why a question gets no answer: one line for standard error (without the
// program's name), and the exit status, 1 for a question that cannot be
// answered, 2 for a malformed command line.
struct failure {
  std::string message;
  int status = 1;
};

}  // namespace resistor
