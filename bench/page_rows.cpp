// The calculator page in the benchmark.
//
// page_rows.mjs loads the page (the one web/build makes, in this build's
// page folder) in headless Chromium on loopback, each load a first visit
// with nothing cached and no service worker, and reads the
// "first-answer" mark the page sets when its first answer is on screen:
// the time from navigation to it, and the files fetched before it. Their
// bytes are counted as sent (uncompressed) and with each file compressed by
// gzip -9, as a server that compresses would send them. The floor is
// bench/page/floor.html: the same stylesheet and the same drawing of the
// same part by the same script, without the module or any answer. The
// calculator is also opened at an address that asks a search of combine,
// whose first answer waits for the search worker's module as well; that
// row has no goal.
//
// The bytes do not vary between runs, so a miss of their goal fails the run;
// the time is noisy on a shared host and is only reported.

#include "bench/page_rows.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/child_run.h"

namespace bench {

namespace {

// The goals of the page: compressed bytes before the first answer, and the
// time to it.
constexpr double goal_kilobytes = 120;
constexpr double goal_ms = 300;

struct page_figures {
  std::vector<double> ms;
  double raw_bytes = 0;
  double gzip_bytes = 0;
  std::string files;
};

// The figures of each page from page_rows.mjs's lines "<page> <figure> <value>".
std::map<std::string, page_figures> read_figures(const std::string& out) {
  std::map<std::string, page_figures> pages;
  std::istringstream lines(out);
  for (std::string page, figure, value; lines >> page >> figure >> value;) {
    page_figures& p = pages[page];
    if (figure == "ms") p.ms.push_back(std::stod(value));
    if (figure == "raw_bytes") p.raw_bytes = std::stod(value);
    if (figure == "gzip_bytes") p.gzip_bytes = std::stod(value);
    if (figure == "files") p.files = value;
  }
  return pages;
}

std::string kilobytes(double bytes) { return fixed(bytes / 1000, 1); }

}  // namespace

section page_rows(bool short_run) {
  section report;
  const int loads = short_run ? 5 : 21;
  std::string out;
  const auto run = run_child({NODE_PATH, PAGE_ROWS_SCRIPT, PAGE_FOLDER, std::to_string(loads)}, -1,
                             [&out](std::string_view piece) { out += piece; });
  auto pages = read_figures(out);
  if (!run || !pages.contains("calculator") || !pages.contains("floor") || !pages.contains("search") ||
      pages["calculator"].ms.empty()) {
    report.notes.push_back("calculator page: not measured: page_rows.mjs failed on " PAGE_FOLDER
                           " (make bench builds it with web/build; it needs Chromium)");
    report.ok = false;
    return report;
  }
  const page_figures& ours = pages["calculator"];
  const page_figures& floor = pages["floor"];

  report.rows.push_back({"calculator: bytes before the first answer, as sent, kB", kilobytes(ours.raw_bytes),
                         kilobytes(floor.raw_bytes), ratio_of(ours.raw_bytes, floor.raw_bytes, 1), "", ""});
  const bool small = ours.gzip_bytes <= goal_kilobytes * 1000;
  report.rows.push_back({"calculator: bytes before the first answer, each file gzip -9, kB",
                         kilobytes(ours.gzip_bytes), kilobytes(floor.gzip_bytes),
                         ratio_of(ours.gzip_bytes, floor.gzip_bytes, 1),
                         "≤ " + fixed(goal_kilobytes, 0) + " kB", small ? "yes" : "no"});
  const double p50 = percentile(ours.ms, 50);
  const double floor_p50 = percentile(floor.ms, 50);
  report.rows.push_back({"calculator: navigation to the first answer p50, ms (" + std::to_string(loads) +
                             " first visits, headless Chromium, loopback)",
                         fixed(p50, 1), fixed(floor_p50, 1), ratio_of(p50, floor_p50, 1),
                         "≤ " + fixed(goal_ms, 0) + " ms", p50 <= goal_ms ? "yes" : "no"});
  // An address that asks a search first: its first answer comes from the
  // worker's module, which the page loads besides its own.
  const page_figures& search = pages["search"];
  report.rows.push_back(
      {"calculator at ?combine=5k&series=E12: bytes before the first answer, each file gzip -9, kB",
       kilobytes(search.gzip_bytes), kilobytes(floor.gzip_bytes),
       ratio_of(search.gzip_bytes, floor.gzip_bytes, 1), "", ""});
  const double search_p50 = percentile(search.ms, 50);
  report.rows.push_back({"calculator at ?combine=5k&series=E12: navigation to the first answer p50, ms",
                         fixed(search_p50, 1), fixed(floor_p50, 1), ratio_of(search_p50, floor_p50, 1), "",
                         ""});
  report.notes.push_back("calculator page: the files before the first answer: " + ours.files +
                         "; the floor's: " + floor.files + "; at ?combine=5k&series=E12: " + search.files);
  if (!small) {
    report.notes.push_back("calculator page: " + kilobytes(ours.gzip_bytes) +
                           " kB compressed before the first answer, over " + fixed(goal_kilobytes, 0) +
                           " kB");
    report.ok = false;
  }
  return report;
}

}  // namespace bench
