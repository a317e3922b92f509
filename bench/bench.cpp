// The benchmark: ohms and minmax against references, measured in one run and
// printed as one table (Markdown), each row our figure, the reference's and
// their ratio.
//
//   resistor_bench [--short] [--only bytes|timings|instructions|resistor|page]
//
// --short takes fewer samples, for CI; --only measures one part alone; the
// page is the calculator's web page, in headless Chromium. The exit status
// is 1 when a byte count misses its goal or a check behind a figure fails (our bytes must match what the
// renderer gives for the same screens, both streams must show every screen, every program timed must answer
// as expected); timings themselves are reported but never fail the run, being noisy on shared hosts.

#include <sys/utsname.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "bench/byte_rows.h"
#include "bench/curses_replay.h"
#include "bench/instruction_rows.h"
#include "bench/page_rows.h"
#include "bench/resistor_rows.h"
#include "bench/table.h"
#include "bench/timing_rows.h"

namespace {

using clock_type = std::chrono::steady_clock;

struct settings {
  bool short_run = false;
  std::string only;        // empty: every part
  int calculations = 200;  // under callgrind
  bench::timing_settings timings;
};

// The builds of ohms whose start-up is timed: the program as this build
// makes it, which the goal is for, then the same code linked the other ways
// (bench/CMakeLists.txt), to show what each way of linking costs.
std::vector<bench::ohms_build> ohms_builds() {
  return {
      {"ohms as built, " OHMS_LINKING, OHMS_PATH, true},
      {"ohms linked against the shared C++ runtime", OHMS_SHARED_PATH, false},
      {"ohms with the C++ runtime linked in, the C library shared", OHMS_STATIC_RUNTIME_PATH, false},
      {"ohms linked statically (static PIE)", OHMS_STATIC_PIE_PATH, false},
  };
}

// How long each part of the run took, to keep the short run short.
class stopwatch {
 public:
  void lap(const char* part) {
    const auto now = clock_type::now();
    laps_ += (laps_.empty() ? "" : ", ") + std::string(part) + " " +
             bench::fixed(std::chrono::duration<double>(now - last_).count(), 1) + " s";
    last_ = now;
  }
  const std::string& laps() const { return laps_; }

 private:
  clock_type::time_point last_ = clock_type::now();
  std::string laps_;
};

std::string cpu_model() {
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);) {
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) return line.substr(colon + 2);
    }
  }
  return "unknown";
}

void print_machine() {
  utsname u{};
  ::uname(&u);
  std::printf("machine: %s, %u cores, %s %s %s, compiler g++ %s, %s\n", cpu_model().c_str(),
              std::thread::hardware_concurrency(), u.sysname, u.release, u.machine, __VERSION__,
              bench::curses_library_version().c_str());
}

}  // namespace

int main(int argc, char** argv) {
  constexpr std::array<std::string_view, 5> parts = {"bytes", "timings", "instructions", "resistor", "page"};
  settings s;
  s.timings.builds = ohms_builds();
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--short") {
      s.short_run = true;
      s.timings.latency_keys = 400;
      s.timings.start_ups = 20;
      s.calculations = 10;
    } else if (std::string_view(argv[i]) == "--only" && i + 1 < argc &&
               std::ranges::find(parts, std::string_view(argv[i + 1])) != parts.end()) {
      s.only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--short] [--only bytes|timings|instructions|resistor|page]\n",
                   argv[0]);
      return 2;
    }
  }
  bench::section all;
  stopwatch watch;
  const auto wanted = [&s](std::string_view part) { return s.only.empty() || s.only == part; };
  if (wanted("bytes")) {
    all.add(bench::byte_rows());
    watch.lap("bytes");
  }
  if (wanted("timings")) {
    all.add(bench::timing_rows(s.timings));
    watch.lap("timings");
  }
  if (wanted("instructions")) {
    all.add(bench::instruction_rows(s.calculations));
    watch.lap("instructions");
  }
#ifdef HAVE_RESISTOR_ROWS
  if (wanted("resistor")) {
    all.add(bench::resistor_rows(s.short_run));
    watch.lap("resistor");
  }
#endif
#ifdef HAVE_PAGE_ROWS
  if (wanted("page")) {
    all.add(bench::page_rows(s.short_run));
    watch.lap("page");
  }
#endif

  bench::print_table(all.rows);
  std::printf("\n");
  for (const std::string& n : all.notes) std::printf("- %s\n", n.c_str());
  std::printf("- time taken: %s\n", watch.laps().c_str());
  print_machine();
  if (!all.ok) {
    std::printf("FAILED: a byte count misses its goal or a check behind a figure failed (see the notes)\n");
    return 1;
  }
  return 0;
}
