/*
 * Turns measured numbers into text and prints them as Markdown; figures are already strings when
 * they enter a row, so printing does no arithmetic.
 */
#include "bench/table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

void section::add(const section& other) {
  rows.insert(rows.end(), other.rows.begin(), other.rows.end());
  notes.insert(notes.end(), other.notes.begin(), other.notes.end());
  // Once false, this stays false whatever is added later.
  ok = ok && other.ok;
}

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string ratio_of(double ours, double reference, int decimals) {
  // A zero or negative reference gets the dash too, so nothing is divided by zero.
  return reference > 0 ? fixed(ours / reference, decimals) : "—";
}

double percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // Nearest rank: the smallest sample with at least p % of all at or below it.
  const double exact = p / 100.0 * static_cast<double>(samples.size());
  const auto rank = static_cast<std::size_t>(std::ceil(exact));
  // Ranks count from 1: p 50 of 20 samples gives rank 10, index 9; p 0 gives rank 0, which the
  // clamp lifts to 1.
  return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

void print_table(const std::vector<row>& rows) {
  std::printf("| measure | ours | reference | ours / reference | goal | met |\n");
  std::printf("|---|---:|---:|---:|---|---|\n");
  for (const row& r : rows)
    std::printf("| %s | %s | %s | %s | %s | %s |\n", r.measure.c_str(), r.ours.c_str(), r.reference.c_str(),
                r.ratio.c_str(), r.goal.c_str(), r.met.c_str());
}

}  // namespace bench
