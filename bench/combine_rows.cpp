// resistor combine and divider in the benchmark.
//
// One query, cold: `resistor combine VALUE -s SERIES --json` for a few values
// across the decades, each run a process of its own that starts with nothing
// made, and `resistor 4k7 --json` run as often, whose median is start-up,
// reading and printing alone. The figure is the child's own processor time
// (user and system, from wait4), so that it is one core's work whatever else
// the host runs: the median of the query's runs less the median of
// start-up's. A single query of three parts walks the parts without tables;
// the reference is combine_baseline.cpp, which tries every combination one
// by one in binary doubles. Every answer must hold its seven arrangements,
// or the run fails.
//
// Four parts, cold: the same with -n 4, the whole process's time (the
// tables are made for it), against the baseline trying every choice of up
// to four parts: E24 all of them; E96 and E192 an evenly spread share of
// the first pairs, its time scaled to all by the count of combinations
// (hours of work otherwise). Every answer must hold seventeen networks.
//
// Memory: the peak resident set of one query, from a small program that
// forks it (peak_memory.c), so that no copy of the benchmark counts.
//
// In batch mode: a file of combine queries for E96, one value a line, fed to
// `resistor --json -`; the drawer and its tables are kept from line to line.
// The figure is the processor time per query, against the cold median.
//
// A stock of 5000 values, three parts; and divider for E96 and E192, one
// query cold above start-up.

#include "bench/combine_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/child_run.h"
#include "bench/temp_file.h"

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

// The median processor time of `resistor WORDS...` over `runs` runs, ms; each
// answer must hold `arrangements` arrangements (0: any answer).
std::optional<double> median_ms(const std::vector<std::vector<std::string>>& queries, int runs,
                                std::size_t arrangements, std::string& why) {
  std::vector<double> times;
  for (const auto& words : queries) {
    std::vector<std::string> argv = {RESISTOR_PATH};
    argv.insert(argv.end(), words.begin(), words.end());
    for (int i = 0; i < runs; ++i) {
      const auto r = run_keeping_output(argv, -1);
      if (!r || (arrangements > 0 && count_of(r->out, "\"arrangement\"") != arrangements)) {
        why = "resistor";
        for (const std::string& w : words) why += " " + w;
        why += arrangements > 0 ? " gave no answer of " + std::to_string(arrangements) + " arrangements"
                                : " gave no answer";
        return std::nullopt;
      }
      times.push_back(r->cpu_ms);
    }
  }
  return percentile(times, 50);
}

std::vector<std::vector<std::string>> combine_queries(std::string_view series, std::size_t count,
                                                      std::string_view parts) {
  std::vector<std::vector<std::string>> queries;
  for (std::size_t v = 0; v < count; ++v)
    queries.push_back(
        {"combine", std::string(values[v]), "-s", std::string(series), "-n", std::string(parts), "--json"});
  return queries;
}

// The baseline's median over `count` values, ms: for four parts the time of
// the share it tried, scaled to every combination.
std::optional<double> brute_force_ms(std::string_view series, std::size_t count, int parts, long every,
                                     std::string& why) {
  std::vector<double> times;
  for (std::size_t v = 0; v < count; ++v) {
    const auto r = run_keeping_output({COMBINE_BASELINE_PATH, std::string(series), std::string(values[v]),
                                       std::to_string(parts), std::to_string(every)},
                                      -1);
    double share = 1;
    if (r && parts == 4) {
      const std::size_t at = r->out.find("tried ");
      unsigned long long tried = 0, all = 0;
      if (at == std::string::npos ||
          std::sscanf(r->out.c_str() + at, "tried %llu of %llu", &tried, &all) != 2 || tried == 0) {
        why = "the brute-force reference did not say what it tried";
        return std::nullopt;
      }
      share = static_cast<double>(tried) / static_cast<double>(all);
    }
    if (!r || count_of(r->out, "\n") < (parts == 4 ? 18u : 7u)) {
      why = "the brute-force reference failed";
      return std::nullopt;
    }
    times.push_back(r->cpu_ms / share);
  }
  return percentile(times, 50);
}

// The peak resident memory of `resistor WORDS...`, MiB.
std::optional<double> peak_mib(const std::vector<std::string>& words) {
  std::vector<std::string> argv = {PEAK_MEMORY_PATH, RESISTOR_PATH};
  argv.insert(argv.end(), words.begin(), words.end());
  const auto r = run_keeping_output(argv, -1);
  if (!r) return std::nullopt;
  const std::size_t at = r->out.rfind("peak_resident_kib ");
  long kib = 0;
  if (at == std::string::npos || std::sscanf(r->out.c_str() + at, "peak_resident_kib %ld", &kib) != 1)
    return std::nullopt;
  return static_cast<double>(kib) / 1024;
}

// `count` combine queries for E96, a different value on every line: 1.000 k
// to 9.999 k and on.
std::string batch_queries(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text +=
        "combine " + std::to_string(1000 + (i * 7919) % 9000) + "." + std::to_string(i % 10) + " -s E96\n";
  return text;
}

// A stock of `count` different values spread evenly by ratio over 10 Ω to
// 10 MΩ, each to four digits (in whole hundredths of an ohm), one a line,
// every seventh at ±1 %.
std::string stock_of(int count) {
  std::string text = "# values for the benchmark\n";
  for (int i = 0; i < count; ++i) {
    const double ohms = 10 * std::pow(10.0, 6.0 * i / count);
    const int decade = static_cast<int>(std::floor(std::log10(ohms)));
    std::string digits = std::to_string(std::lround(ohms * std::pow(10.0, 3 - decade)));
    if (decade >= 3)
      digits.append(static_cast<std::size_t>(decade - 3), '0');
    else
      digits.insert(digits.size() - static_cast<std::size_t>(3 - decade), ".");
    text += digits + (i % 7 == 0 ? " 1%\n" : "\n");
  }
  return text;
}

std::string ms_goal(double ms) { return "≤ " + fixed(ms, 0) + " ms"; }

// "2 values × 5 runs", "1 value × 1 run".
std::string counted(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
std::string met(bool yes) { return yes ? "yes" : "no"; }

}  // namespace

void append_combine_rows(bool short_run, section& report) {
  const std::size_t count = short_run ? 2 : values.size();
  const int runs = short_run ? 2 : 5;
  const auto not_measured = [&](const std::string& what, const std::string& why) {
    report.notes.push_back(what + ": not measured: " + why);
    report.ok = false;
  };

  std::string why;
  const std::vector<std::vector<std::string>> start_up(count, {"4k7", "--json"});
  const auto start_ms = median_ms(start_up, runs, 0, why);
  if (!start_ms) return not_measured("resistor combine", why);
  report.notes.push_back(
      "resistor combine and divider: start-up, reading and printing (`resistor 4k7 --json`) " +
      fixed(*start_ms, 2) + " ms of one core, the median of " +
      std::to_string(count * static_cast<std::size_t>(runs)) + " runs");

  // One query of three parts, cold.
  struct three_row {
    std::string_view series;
    double goal_ms;
    std::size_t reference_values;
  };
  // The brute force over E192 takes seconds a value: one value in the short run.
  const three_row threes[] = {{"E96", 4, count}, {"E192", 10, short_run ? std::size_t{1} : std::size_t{3}}};
  std::optional<double> e96_ms;
  for (const three_row& g : threes) {
    const auto ours = median_ms(combine_queries(g.series, count, "3"), runs, 7, why);
    const auto reference = ours ? brute_force_ms(g.series, g.reference_values, 3, 1, why) : std::nullopt;
    if (!ours || !reference) {
      not_measured("resistor combine " + std::string(g.series), why);
      continue;
    }
    const double above = *ours - *start_ms;
    if (g.series == "E96") e96_ms = ours;
    report.rows.push_back(
        {"resistor combine, three " + std::string(g.series) +
             " parts from 1 Ω to 10 MΩ, one query cold, ms of one core above start-up (" +
             counted(count, "value", "values") + " × " +
             counted(static_cast<std::size_t>(runs), "run", "runs") + ", no tables; " + fixed(*ours, 2) +
             " ms in all; every combination tried in doubles as reference, " +
             std::to_string(g.reference_values) + (g.reference_values == 1 ? " value)" : " values)"),
         fixed(above, 2), fixed(*reference, 1), ratio_of(above, *reference, 4), ms_goal(g.goal_ms),
         met(above <= g.goal_ms)});
  }
  const auto one_query = peak_mib({"combine", std::string(values[0]), "-s", "E192", "--json"});
  const auto bare = peak_mib({"4k7", "--json"});
  if (!one_query || !bare) {
    not_measured("resistor combine's memory", "a query gave no answer");
  } else {
    const double mb = *one_query * 1.048576;
    report.rows.push_back(
        {"resistor combine, three E192 parts, peak resident memory of one query, MB "
         "(`resistor 4k7` as reference)",
         fixed(mb, 1), fixed(*bare * 1.048576, 1), ratio_of(mb, *bare * 1.048576), "≤ 16 MB", met(mb <= 16)});
  }

  // Four parts, cold, the tables made for them.
  struct four_row {
    std::string_view series;
    double goal_ms;
    long every;  // the share of first pairs the reference tries
  };
  const four_row fours[] = {
      {"E24", 300, 1}, {"E96", 2000, short_run ? 1600 : 400}, {"E192", 8000, short_run ? 16000 : 4000}};
  const std::size_t four_values = short_run ? 1 : 3;
  const int four_runs = short_run ? 1 : 2;
  for (const four_row& g : fours) {
    const auto ours = median_ms(combine_queries(g.series, four_values, "4"), four_runs, 17, why);
    const auto reference = ours ? brute_force_ms(g.series, 1, 4, g.every, why) : std::nullopt;
    if (!ours || !reference) {
      not_measured("resistor combine -n 4 " + std::string(g.series), why);
      continue;
    }
    report.rows.push_back(
        {"resistor combine -n 4, four " + std::string(g.series) +
             " parts from 1 Ω to 10 MΩ, one query cold, ms of one core (" +
             counted(four_values, "value", "values") + " × " +
             counted(static_cast<std::size_t>(four_runs), "run", "runs") +
             ", tables included; every choice tried in doubles as reference, 1 value" +
             (g.every > 1 ? ", timed on 1 in " + std::to_string(g.every) + " first pairs and scaled to all"
                          : "") +
             ")",
         fixed(*ours, 1), fixed(*reference, 0), ratio_of(*ours, *reference, 5), ms_goal(g.goal_ms),
         met(*ours <= g.goal_ms)});
  }
  const auto four = peak_mib({"combine", std::string(values[0]), "-s", "E192", "-n", "4", "--json"});
  if (!four || !bare) {
    not_measured("resistor combine -n 4's memory", "a query gave no answer");
  } else {
    report.rows.push_back(
        {"resistor combine -n 4, four E192 parts, peak resident memory of one query, MiB "
         "(`resistor 4k7` as reference)",
         fixed(*four, 1), fixed(*bare, 1), ratio_of(*four, *bare), "≤ 256 MiB", met(*four <= 256)});
  }

  // A stock of 5000 values, three parts.
  {
    const temp_file stock(stock_of(5000));
    std::vector<double> times;
    bool answered = true;
    for (std::size_t v = 0; v < count && answered; ++v) {
      const auto r = run_keeping_output(
          {RESISTOR_PATH, "combine", std::string(values[v]), "--stock", stock.path(), "--json"}, -1);
      answered = r && count_of(r->out, "\"arrangement\"") == 7;
      if (answered) times.push_back(r->cpu_ms);
    }
    if (!answered) {
      not_measured("resistor combine --stock", "a query of a stock of 5000 values gave no answer");
    } else {
      const double ms = percentile(times, 50);
      report.rows.push_back(
          {"resistor combine --stock, three of a stock of 5000 values over 10 Ω to 10 MΩ, one "
           "query cold, ms of one core (" +
               counted(count, "value", "values") + ", reading the stock included)",
           fixed(ms, 1), "", "", ms_goal(1000), met(ms <= 1000)});
    }
  }

  // Divider, one query cold.
  for (const std::string_view series : {"E96", "E192"}) {
    const std::vector<std::vector<std::string>> query(
        count, {"divider", "--vin", "12", "--vout", "3.3", "-s", std::string(series), "--json"});
    const auto ours = median_ms(query, runs, 0, why);
    if (!ours) {
      not_measured("resistor divider " + std::string(series), why);
      continue;
    }
    report.rows.push_back(
        {"resistor divider, " + std::string(series) +
             " pairs with their worst case, one query cold, ms of one core above start-up (" +
             std::to_string(count * static_cast<std::size_t>(runs)) + " runs)",
         fixed(*ours - *start_ms, 2), "", "", "reported", ""});
  }

  if (!e96_ms) return;
  const int queries = short_run ? 200 : 2000;
  const temp_file file(batch_queries(queries));
  const auto batch = run_keeping_output({RESISTOR_PATH, "--json", "-"}, file.fd());
  if (!batch || count_of(batch->out, "\n") != static_cast<std::size_t>(queries) ||
      count_of(batch->out, "\"arrangement\"") != 7 * static_cast<std::size_t>(queries)) {
    not_measured("resistor combine in batch", "not every query was answered");
    return;
  }
  const double per_query = batch->cpu_ms / queries;
  report.rows.push_back(
      {"resistor combine in batch, three E96 parts, ms of one core per query (" + std::to_string(queries) +
           " values, the tables made once the first few are walked; the cold query as reference)",
       fixed(per_query, 3), fixed(*e96_ms, 1), ratio_of(per_query, *e96_ms, 3), "reported", ""});
}

}  // namespace bench
