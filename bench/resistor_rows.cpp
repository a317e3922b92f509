// resistor in the benchmark.
//
// Batch throughput: the same file of mixed queries (bands, value, nearest,
// series, smd, with and without options, values in every form: SI prefixes,
// the letter-and-digit code, units as words, scientific notation, long
// digits; colours by name, code, abbreviation and beginning; SMD markings of
// every system, and the markings of a value) is fed to
// `resistor -` and `resistor --json -`, and to the reference
// (resistor_baseline.cpp, the same answers with doubles and printf). The
// figure is queries per second of the child's own processor time (user and
// system, from wait4), so that it counts one core whatever else the host
// runs; the best of a few runs is taken. Every query must be answered: the
// answers are counted, and each JSON answer must be an object.
//
// Start-up: from just before the fork to the first byte of the answer on a
// pipe, `resistor 4k7` against resistor_hello.c, a bare C program that
// prints one line; the two start by turns and the median of each is taken.

#include "bench/resistor_rows.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "bench/child_run.h"
#include "bench/combine_rows.h"
#include "bench/temp_file.h"

namespace bench {

namespace {

// One query of each kind the batch mode answers, in turn.
constexpr std::array<std::string_view, 24> query_mix = {
    "4k7",
    "bands 4.75k -b 5",
    "value brown black black red brown",
    "nearest 4.5k -s E96",
    "series E12 --decade 1k",
    "red red brown",
    "1.1 -t 10",
    "bands 10k --tcr 50",
    "value gold red violet yellow",
    "nearest 3.3k",
    "yellow violet red gold",
    "4K7J",
    "R47",
    "2.2M",
    "smd 472",
    "01C",
    "smd 4k7",
    "4.7 kOhm",
    "1e3",
    "nearest 1.04880884817015154 -s 12",
    "yel vio red gld",
    "smd 47R",
    "100",
    "bands 10 k -t 1",
};

// A file of `count` queries, the mix over and over.
std::string mixed_queries(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += query_mix[static_cast<std::size_t>(i) % query_mix.size()];
    text += '\n';
  }
  return text;
}

struct batch_run {
  double cpu_seconds = 0;
  long lines = 0;
  bool all_objects = true;  // every line starts with '{'
};

// Runs `argv` with the query file on its standard input, counting the lines
// it writes.
std::optional<batch_run> run_batch(const std::vector<std::string>& argv, const temp_file& queries) {
  batch_run r;
  bool at_line_start = true;
  const auto times = run_child(argv, queries.fd(), [&](std::string_view piece) {
    for (const char c : piece) {
      if (at_line_start && c != '{') r.all_objects = false;
      at_line_start = c == '\n';
      if (at_line_start) ++r.lines;
    }
  });
  if (!times) return std::nullopt;
  r.cpu_seconds = times->cpu_seconds;
  return r;
}

// The best of `runs` runs in queries per second, or empty with the reason.
std::optional<double> queries_per_second(const std::vector<std::string>& argv, const temp_file& queries,
                                         int count, int runs, bool json, std::string& why) {
  double best = 0;
  for (int i = 0; i < runs; ++i) {
    const auto r = run_batch(argv, queries);
    if (!r) {
      why = argv[0] + " failed";
      return std::nullopt;
    }
    if (r->lines != count || (json && !r->all_objects)) {
      why = argv[0] + " answered " + std::to_string(r->lines) + " of " + std::to_string(count) + " queries";
      return std::nullopt;
    }
    if (r->cpu_seconds > 0) best = std::max(best, count / r->cpu_seconds);
  }
  return best;
}

// From just before the fork to the first byte on standard output, in ms.
std::optional<double> first_answer_ms(const std::vector<std::string>& argv) {
  const auto times = run_child(argv, -1, [](std::string_view) {});
  if (!times) return std::nullopt;
  return times->first_output_ms;
}

}  // namespace

section resistor_rows(bool short_run) {
  section report;
  // Even the short run takes a third of a second a run: runs of 20,000
  // queries lasted some 60 ms and their figures varied twofold.
  const int count = short_run ? 100000 : 200000;
  const int runs = short_run ? 3 : 5;
  const temp_file queries(mixed_queries(count));
  const std::string n = std::to_string(count) + " mixed queries";

  for (const bool json : {false, true}) {
    std::vector<std::string> ours = {RESISTOR_PATH, "-"};
    if (json) ours.insert(ours.begin() + 1, "--json");
    std::string why;
    const auto rate = queries_per_second(ours, queries, count, runs, json, why);
    const auto reference =
        rate ? queries_per_second({RESISTOR_BASELINE_PATH}, queries, count, runs, false, why) : std::nullopt;
    if (!rate || !reference) {
      report.notes.push_back(std::string("resistor batch") + (json ? " --json" : "") +
                             ": not measured: " + why);
      report.ok = false;
      continue;
    }
    report.rows.push_back({std::string("resistor batch") + (json ? " --json" : " text") +
                               ", queries per second of one core (" + n +
                               ", doubles and printf as reference)",
                           fixed(*rate, 0), fixed(*reference, 0), ratio_of(*rate, *reference), "≥ 200000",
                           *rate >= 200000 ? "yes" : "no"});
  }

  const int start_ups = short_run ? 20 : 200;
  std::vector<double> ours, bare;
  for (int i = 0; i < start_ups; ++i) {
    const auto a = first_answer_ms({RESISTOR_PATH, "4k7"});
    const auto b = first_answer_ms({RESISTOR_HELLO_PATH});
    if (!a || !b) {
      report.notes.push_back("resistor start-up: not measured: a program did not answer");
      report.ok = false;
      return report;
    }
    ours.push_back(*a);
    bare.push_back(*b);
  }
  const double p50 = percentile(ours, 50), ref50 = percentile(bare, 50);
  report.rows.push_back({"resistor start-up to the first answer p50, ms (" + std::to_string(start_ups) +
                             " runs of `resistor 4k7`, a bare C program printing one line as reference)",
                         fixed(p50, 3), fixed(ref50, 3), ratio_of(p50, ref50), "≤ 1.5 × reference",
                         p50 <= 1.5 * ref50 ? "yes" : "no"});
  append_combine_rows(short_run, report);
  return report;
}

}  // namespace bench
