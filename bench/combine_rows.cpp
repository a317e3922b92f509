// resistor combine in the benchmark.
//
// The search: `resistor combine VALUE -s E96 --json` (and E192) for a few
// values across the decades, each run a process of its own, so that every run
// makes the tables of pairs it searches ("cold"). The figure is the child's
// own processor time (user and system, from wait4), start-up and printing
// included, so that it is one core's work whatever else the host runs; the
// median over the values and runs counts. The reference is
// combine_baseline.cpp, which tries every combination of up to three parts
// one by one in binary doubles. Every answer must hold its seven
// arrangements, or the run fails.
//
// In batch mode: a file of combine queries for E96, one value a line, fed to
// `resistor --json -`; the drawer and its tables are kept from line to line.
// The figure is the processor time per query, against the cold median.

#include "bench/combine_rows.h"

#include "bench/child_run.h"
#include "bench/temp_file.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

namespace {

// Values from ohms to megohms that no single part is.
constexpr std::array<std::string_view, 7> values = {"3141.59", "47.5",  "123.456k", "2.2222M",
                                                    "7.77",    "29.9k", "555.5"};

struct child_run {
  double cpu_ms = 0;
  std::string out;
};

// Runs `argv` with `input` (or -1) on its standard input and keeps all it
// writes; empty unless it ends with status 0.
std::optional<child_run> run_keeping_output(const std::vector<std::string>& argv, int input) {
  child_run r;
  const auto times = run_child(argv, input, [&r](std::string_view piece) { r.out += piece; });
  if (!times) return std::nullopt;
  r.cpu_ms = times->cpu_seconds * 1e3;
  return r;
}

std::size_t count_of(std::string_view text, std::string_view word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

// The cold search's median over `count` values and `runs` runs of each, ms.
std::optional<double> search_ms(std::string_view series, std::size_t count, int runs, std::string& why) {
  std::vector<double> times;
  for (std::size_t v = 0; v < count; ++v) {
    for (int i = 0; i < runs; ++i) {
      const auto r = run_keeping_output(
          {RESISTOR_PATH, "combine", std::string(values[v]), "-s", std::string(series), "--json"}, -1);
      if (!r || count_of(r->out, "\"arrangement\"") != 7) {
        why = "resistor combine " + std::string(values[v]) + " -s " + std::string(series) +
              " gave no answer of seven arrangements";
        return std::nullopt;
      }
      times.push_back(r->cpu_ms);
    }
  }
  return percentile(times, 50);
}

std::optional<double> brute_force_ms(std::string_view series, std::size_t count, std::string& why) {
  std::vector<double> times;
  for (std::size_t v = 0; v < count; ++v) {
    const auto r =
        run_keeping_output({COMBINE_BASELINE_PATH, std::string(series), std::string(values[v])}, -1);
    if (!r || count_of(r->out, "\n") != 7) {
      why = "the brute-force reference failed";
      return std::nullopt;
    }
    times.push_back(r->cpu_ms);
  }
  return percentile(times, 50);
}

// `count` combine queries for E96, a different value on every line: 1.000 k
// to 9.999 k and on.
std::string combine_queries(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text +=
        "combine " + std::to_string(1000 + (i * 7919) % 9000) + "." + std::to_string(i % 10) + " -s E96\n";
  return text;
}

}  // namespace

void append_combine_rows(bool short_run, section& report) {
  const std::size_t count = short_run ? 2 : values.size();
  const int runs = short_run ? 2 : 5;
  struct goal_row {
    std::string_view series;
    double goal_ms;
    std::size_t reference_values;
  };
  // The brute force over E192 takes seconds a value: one value in the short run.
  const goal_row rows[] = {{"E96", 100, count}, {"E192", 1000, short_run ? std::size_t{1} : std::size_t{3}}};
  std::optional<double> e96_ms;
  for (const goal_row& g : rows) {
    std::string why;
    const auto ours = search_ms(g.series, count, runs, why);
    const auto reference = ours ? brute_force_ms(g.series, g.reference_values, why) : std::nullopt;
    if (!ours || !reference) {
      report.notes.push_back("resistor combine " + std::string(g.series) + ": not measured: " + why);
      report.ok = false;
      continue;
    }
    if (g.series == "E96") e96_ms = ours;
    const std::string n = std::to_string(count) + " values × " + std::to_string(runs) + " runs";
    report.rows.push_back({"resistor combine, three " + std::string(g.series) +
                               " parts from 1 Ω to 10 MΩ, ms of one core per query, cold (" + n +
                               ", each making its tables; every combination tried in doubles as reference, " +
                               std::to_string(g.reference_values) +
                               (g.reference_values == 1 ? " value)" : " values)"),
                           fixed(*ours, 1), fixed(*reference, 1), ratio_of(*ours, *reference, 3),
                           "≤ " + fixed(g.goal_ms, 0) + " ms", *ours <= g.goal_ms ? "yes" : "no"});
  }

  if (!e96_ms) return;
  const int queries = short_run ? 200 : 2000;
  const temp_file file(combine_queries(queries));
  const auto batch = run_keeping_output({RESISTOR_PATH, "--json", "-"}, file.fd());
  if (!batch || count_of(batch->out, "\n") != static_cast<std::size_t>(queries) ||
      count_of(batch->out, "\"arrangement\"") != 7 * static_cast<std::size_t>(queries)) {
    report.notes.push_back("resistor combine in batch: not measured: not every query was answered");
    report.ok = false;
    return;
  }
  const double per_query = batch->cpu_ms / queries;
  report.rows.push_back(
      {"resistor combine in batch, three E96 parts, ms of one core per query (" + std::to_string(queries) +
           " values, the tables made once; the cold query as reference)",
       fixed(per_query, 3), fixed(*e96_ms, 1), ratio_of(per_query, *e96_ms, 3), "reported", ""});
}

}  // namespace bench
