#include "bench/instruction_rows.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "bench/recorded_run.h"
#include "bench/temp_file.h"
#include "bench/terminals.h"
#include "console/testing/pty_process.h"

namespace bench {

namespace {

// Where the shell finds valgrind; empty when it is not installed.
std::string valgrind_path() {
  FILE* found = ::popen("command -v valgrind 2>/dev/null", "r");
  if (!found) return "";
  char line[4096] = {};
  const bool read = std::fgets(line, sizeof line, found) != nullptr;
  ::pclose(found);
  std::string path = read ? line : "";
  while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
  return path;
}

struct counts {
  long long total = 0;     // inside the program's run()
  long long renderer = 0;  // of which in console::renderer::render
  int changed_rows = 0;    // the rows the renderer had to look at
};

// The inclusive count of the first function whose name starts with `name`,
// as callgrind_annotate gives it.
long long inclusive_count(const std::string& out_file, const std::string& name) {
  const std::string command =
      "callgrind_annotate --inclusive=yes --threshold=100 " + out_file + " 2>/dev/null";
  FILE* annotate = ::popen(command.c_str(), "r");
  if (!annotate) return -1;
  long long found = -1;
  char line[4096];
  while (std::fgets(line, sizeof line, annotate)) {
    // "108,457 (47.63%)  ???:console::renderer::render(..."
    const std::string text = line;
    const auto share = text.find(" (");
    if (found < 0 && share != std::string::npos && text.find(name, share) != std::string::npos) {
      std::string digits;
      for (const char c : text.substr(0, share))
        if (c >= '0' && c <= '9') digits += c;
      if (!digits.empty()) found = std::atoll(digits.c_str());
    }
  }
  ::pclose(annotate);
  return found;
}

// `which` under callgrind on an 80 by 25 pseudo-terminal, typed `calculations`
// calculations one key at a time, each after the answer to the one before has
// arrived byte for byte as the renderer gives it: so each key is read alone
// and the count is the same every run.
std::optional<counts> count_on_terminal(const std::string& valgrind, program which, const std::string& path,
                                        int calculations, std::string& why) {
  std::string keys;
  for (int i = 0; i < calculations; ++i) keys += i + 1 < calculations ? "4700\rAY" : road;
  const auto updates = recorded_updates(which, keys);
  if (updates.size() != keys.size() + 1) {
    why = "the recording did not show one screen per key";
    return std::nullopt;
  }
  const byte_trace expected = rendered_trace(updates, caps_for(timing_terminal()));
  const temp_file out_file;
  const temp_file log_file;
  const std::string run = which == program::ohms ? "ohms::run*" : "minmax::run*";
  console::testing::pty_process p(
      start_of({valgrind, "--tool=callgrind", "--log-file=" + log_file.path(),
                "--callgrind-out-file=" + out_file.path(), "--toggle-collect=" + run, path},
               timing_terminal()));
  std::string shown;
  bool ok =
      p.read_exactly(expected.set_up.size() + expected.updates[0].size(), shown, std::chrono::seconds(30));
  for (std::size_t i = 0; ok && i < keys.size(); ++i) {
    p.send(keys.substr(i, 1));
    ok = p.read_exactly(expected.updates[i + 1].size(), shown, std::chrono::seconds(10));
  }
  std::string rest;
  const auto ended = ok ? p.wait_exit(rest, std::chrono::seconds(30)) : std::nullopt;
  std::string all = expected.set_up;
  for (const std::string& u : expected.updates) all += u;
  all += expected.give_back;
  if (!ended || !ended->exited || ended->status != 0 || shown + rest != all) {
    why = "callgrind run of " + path + " did not show what the renderer gives";
    return std::nullopt;
  }
  counts c;
  std::ifstream report(out_file.path());
  for (std::string l; std::getline(report, l);) {
    if (l.rfind("summary:", 0) == 0) c.total = std::atoll(l.c_str() + 8);
    if (l.rfind("totals:", 0) == 0) c.total = std::atoll(l.c_str() + 7);
  }
  c.renderer = inclusive_count(out_file.path(), "console::renderer::render(");
  // The last screen is shown after run() has returned, outside the count.
  c.changed_rows = changed_rows(std::span(updates).first(updates.size() - 1));
  if (c.total <= 0 || c.renderer <= 0) {
    why = "no count in callgrind's report for " + path;
    return std::nullopt;
  }
  return c;
}

}  // namespace

section instruction_rows(int calculations) {
  section out;
  const std::string valgrind = valgrind_path();
  if (valgrind.empty()) {
    out.notes.push_back("instructions: not measured: valgrind is not installed");
    return out;
  }
  for (const auto& [which, name, path] :
       {std::tuple{program::ohms, "ohms", OHMS_PATH}, std::tuple{program::minmax, "minmax", MINMAX_PATH}}) {
    std::string why;
    const auto c = count_on_terminal(valgrind, which, path, calculations, why);
    if (!c) {
      out.notes.push_back("instructions: " + why);
      out.ok = false;  // the same every run: a program that shows something else
      continue;
    }
    const std::string on = std::string(name) + " on a pseudo-terminal (" + std::to_string(calculations) +
                           " calculations, callgrind, TERM=" + timing_terminal().term + ")";
    out.rows.push_back({"instructions per calculation, " + on,
                        fixed(static_cast<double>(c->total) / calculations, 0), "—", "—", "reported", ""});
    out.rows.push_back(
        {"of which in the renderer (console::renderer::render), per calculation of " + std::string(name),
         fixed(static_cast<double>(c->renderer) / calculations, 0), "—", "—", "reported", ""});
    out.notes.push_back("instructions: " + std::string(name) + " spends " +
                        fixed(100.0 * static_cast<double>(c->renderer) / static_cast<double>(c->total), 0) +
                        " % of its instructions in the renderer, " + std::to_string(c->changed_rows) +
                        " changed rows in all");
    out.rows.push_back({"renderer instructions per changed row, " + std::string(name),
                        fixed(static_cast<double>(c->renderer) / c->changed_rows, 0), "—", "—", "reported",
                        ""});
  }
  return out;
}

}  // namespace bench
