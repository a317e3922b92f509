#pragma once
// The rows of the benchmark table that measure resistor: its batch mode's
// throughput against a quick reference, and its start-up against a bare C
// program printing one line.

#include <string>
#include <vector>

namespace bench {

struct resistor_row {
  std::string measure;
  std::string ours;
  std::string reference;
  std::string ratio;
  std::string goal;
  std::string met;  // "yes", "no", or "" for a figure without a goal
};

struct resistor_report {
  std::vector<resistor_row> rows;
  std::vector<std::string> notes;
  bool ok = true;  // every answer the program should have given was given
};

// Measures resistor; `short_run` takes fewer queries and start-ups, as CI does.
resistor_report resistor_rows(bool short_run);

}  // namespace bench
