// resistor in the benchmark.
//
// Batch throughput: the same file of mixed queries (bands, value, nearest,
// series, with and without options, values in every form) is fed to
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

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "bench/combine_rows.h"

namespace bench {

namespace {

using clock_type = std::chrono::steady_clock;

// One query of each kind the batch mode answers, in turn.
constexpr std::array<std::string_view, 14> query_mix = {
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
};

// A file of `count` queries, removed when the owner ends.
class query_file {
 public:
  explicit query_file(int count) {
    char name[] = "/tmp/resistor-bench-queries-XXXXXX";
    fd_ = ::mkstemp(name);
    path_ = name;
    std::string text;
    for (int i = 0; i < count; ++i) {
      text += query_mix[static_cast<std::size_t>(i) % query_mix.size()];
      text += '\n';
    }
    std::size_t done = 0;
    while (fd_ >= 0 && done < text.size()) {
      const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  ~query_file() {
    if (fd_ >= 0) ::close(fd_);
    ::unlink(path_.c_str());
  }
  query_file(const query_file&) = delete;
  query_file& operator=(const query_file&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::string path_;
};

struct batch_run {
  double cpu_seconds = 0;
  long lines = 0;
  bool all_objects = true;  // every line starts with '{'
};

// Runs `argv` with the query file on its standard input and reads all it
// writes, counting lines.
std::optional<batch_run> run_batch(const std::vector<std::string>& argv, const query_file& queries) {
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  std::vector<char*> args;
  std::vector<std::string> copy = argv;
  for (std::string& a : copy) args.push_back(a.data());
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::lseek(queries.fd(), 0, SEEK_SET);
    ::dup2(queries.fd(), STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    char lang[] = "LANG=C.UTF-8";
    char* env[] = {lang, nullptr};
    ::execve(args[0], args.data(), env);
    ::_exit(127);
  }
  ::close(out[1]);
  batch_run r;
  char buffer[1 << 16];
  bool at_line_start = true;
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
    for (ssize_t i = 0; i < n; ++i) {
      if (at_line_start && buffer[i] != '{') r.all_objects = false;
      at_line_start = buffer[i] == '\n';
      if (at_line_start) ++r.lines;
    }
  }
  ::close(out[0]);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  r.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return r;
}

// The best of `runs` runs in queries per second, or empty with the reason.
std::optional<double> queries_per_second(const std::vector<std::string>& argv, const query_file& queries,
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
  int out[2];
  if (::pipe(out) != 0) return std::nullopt;
  std::vector<std::string> copy = argv;
  std::vector<char*> args;
  for (std::string& a : copy) args.push_back(a.data());
  args.push_back(nullptr);
  char lang[] = "LANG=C.UTF-8";
  char* env[] = {lang, nullptr};
  const auto start = clock_type::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::execve(args[0], args.data(), env);
    ::_exit(127);
  }
  ::close(out[1]);
  char byte = 0;
  const bool answered = ::read(out[0], &byte, 1) == 1;
  const auto end = clock_type::now();
  char rest[4096];
  while (::read(out[0], rest, sizeof rest) > 0) {
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!answered || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

section resistor_rows(bool short_run) {
  section report;
  const int count = short_run ? 20000 : 200000;
  const int runs = short_run ? 3 : 5;  // the best of them: one short run alone is at the mercy of the host
  const query_file queries(count);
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
                           fixed(*rate, 0), fixed(*reference, 0), fixed(*rate / *reference, 2), "≥ 200000",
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
  const double p50 = median(ours), ref50 = median(bare);
  report.rows.push_back({"resistor start-up to the first answer p50, ms (" + std::to_string(start_ups) +
                             " runs of `resistor 4k7`, a bare C program printing one line as reference)",
                         fixed(p50, 3), fixed(ref50, 3), fixed(p50 / ref50, 2), "≤ 1.5 × reference",
                         p50 <= 1.5 * ref50 ? "yes" : "no"});
  append_combine_rows(short_run, report);
  return report;
}

}  // namespace bench
