#pragma once
// The benchmark's table: one row per measure, our figure beside the
// reference's, their ratio and the goal, printed as Markdown.

#include <string>
#include <vector>

namespace bench {

struct row {
  std::string measure;
  std::string ours;
  std::string reference;
  std::string ratio;
  std::string goal;
  std::string met;  // "yes", "no", or "" for a figure without a goal
};

// What a part of the benchmark adds: its rows, the notes printed under the
// table, and whether every check behind its exact figures passed and every
// goal on them was met (timings never count here).
struct section {
  std::vector<row> rows;
  std::vector<std::string> notes;
  bool ok = true;

  void add(const section& other);
};

// `value` with `decimals` decimals.
std::string fixed(double value, int decimals);

// ours / reference with `decimals` decimals; "—" without a reference.
std::string ratio_of(double ours, double reference, int decimals = 2);

// The nearest-rank percentile `p` (0-100) of `samples`; 0 when there are none.
double percentile(std::vector<double> samples, double p);

void print_table(const std::vector<row>& rows);

}  // namespace bench
