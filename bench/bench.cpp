// The benchmark: ohms and minmax against references, measured in one run and
// printed as one table (Markdown), each row our figure, the reference's and
// their ratio.
//
//   resistor_bench [--short]
//
// --short takes fewer samples, for CI. The exit status is 1 when a byte count
// misses its goal or a check behind one fails (our bytes must match what the
// renderer gives for the same screens, both streams must show every screen);
// timings are reported but never fail the run, being noisy on shared hosts.

#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/curses_replay.h"
#include "bench/recorded_run.h"
#include "bench/resistor_rows.h"
#include "bench/screen_check.h"
#include "bench/static_frame.h"
#include "console/renderer.h"
#include "console/terminal/environment.h"
#include "console/terminal/ownership.h"
#include "console/testing/pty_process.h"

namespace {

using clock_type = std::chrono::steady_clock;
using bench::byte_trace;
using bench::colour_mode;
using console::testing::pty_process;

// The typical road: 4, 7, 0, 0, Enter, A, then N at the closing question.
constexpr std::string_view road = "4700\rAN";

struct settings {
  bool short_run = false;
  int latency_keys = 2000;
  int start_ups = 200;
  int calculations = 10000;
};

// ---------------------------------------------------------------- the table

struct row {
  std::string measure;
  std::string ours;
  std::string reference;
  std::string ratio;
  std::string goal;
  std::string met;  // "yes", "no", or "" for a figure without a goal
};

std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string ratio_of(double ours, double reference) {
  return reference > 0 ? fixed(ours / reference, 2) : "—";
}

void print_table(const std::vector<row>& rows) {
  std::printf("| measure | ours | reference | ours / reference | goal | met |\n");
  std::printf("|---|---:|---:|---:|---|---|\n");
  for (const row& r : rows)
    std::printf("| %s | %s | %s | %s | %s | %s |\n", r.measure.c_str(), r.ours.c_str(), r.reference.c_str(),
                r.ratio.c_str(), r.goal.c_str(), r.met.c_str());
}

// ---------------------------------------------------------------- environment

struct terminal_setting {
  colour_mode mode;
  std::string term;       // for both sides
  std::string colorterm;  // for ours; empty: unset
  const char* label;
};

const terminal_setting ansi16{colour_mode::ansi16, "xterm-256color", "", "16 colours"};
const terminal_setting truecolor{colour_mode::truecolor, "xterm-direct", "truecolor", "truecolor"};

std::vector<std::string> environment_for(const terminal_setting& t) {
  std::vector<std::string> env = {"TERM=" + t.term, "LANG=C.UTF-8"};
  if (!t.colorterm.empty()) env.push_back("COLORTERM=" + t.colorterm);
  return env;
}

// A program on an 80 by 25 pseudo-terminal with exactly the environment of `t`.
console::testing::pty_start start_of(const std::string& path, const terminal_setting& t) {
  return {{path}, environment_for(t)};
}

// Waits up to five seconds for the program to end, reading what it still
// writes into `out`; whether it ended with status 0.
bool ended_well(pty_process& p, std::string& out) {
  const auto end = p.wait_exit(out, std::chrono::seconds(5));
  return end && end->exited && end->status == 0;
}

console::terminal_caps caps_for(const terminal_setting& t) {
  return console::caps_for({t.term, t.colorterm, "", "UTF-8"});
}

// ---------------------------------------------------------------- bytes

// What the renderer sends for `updates` with the modes the console sets on
// its way in and out: what the program must send, byte for byte.
byte_trace rendered_trace(const std::vector<console::screen>& updates, const console::terminal_caps& caps) {
  byte_trace t;
  t.set_up = console::enter_sequence(caps);
  console::renderer r(caps);
  for (const console::screen& s : updates) {
    std::string out;
    r.render(s, console::rows, out);
    t.updates.push_back(out);
  }
  t.give_back = console::leave_sequence(caps);
  return t;
}

bool same_trace(const byte_trace& a, const byte_trace& b) {
  return a.set_up == b.set_up && a.updates == b.updates && a.give_back == b.give_back;
}

// The real program on a pseudo-terminal, its keys typed one at a time, each
// after the screen before it showed in full.
std::optional<byte_trace> program_trace(const std::string& path, const terminal_setting& t,
                                        std::string_view keys, const std::vector<console::screen>& updates,
                                        std::string& why) {
  if (updates.size() != keys.size() + 1) {
    why = "expected one screen per key and one at the start";
    return std::nullopt;
  }
  pty_process p(start_of(path, t));
  if (!p.started()) {
    why = "could not start " + path + ": " + p.failure();
    return std::nullopt;
  }
  bench::shown_screen shown;
  std::vector<std::string> buckets;
  for (std::size_t i = 0; i < updates.size(); ++i) {
    if (i > 0) p.send(keys.substr(i - 1, 1));
    std::string bytes;
    if (!bench::drain_until_shown(p.master(), shown, updates[i], bytes, why)) {
      why = path + ", update " + std::to_string(i) + ": " + why;
      return std::nullopt;
    }
    buckets.push_back(bytes);
  }
  std::string tail;
  if (!ended_well(p, tail)) {
    why = path + " did not end with status 0";
    return std::nullopt;
  }
  buckets.back() += tail;

  // The modes go out in writes of their own, before the first screen and
  // after the last; time cannot tell them apart, their bytes can.
  byte_trace trace;
  const console::terminal_caps caps = caps_for(t);
  const std::string enter = console::enter_sequence(caps);
  const std::string leave = console::leave_sequence(caps);
  if (buckets.front().starts_with(enter)) {
    trace.set_up = enter;
    buckets.front().erase(0, enter.size());
  }
  if (buckets.back().ends_with(leave)) {
    trace.give_back = leave;
    buckets.back().erase(buckets.back().size() - leave.size());
  }
  trace.updates = buckets;
  return trace;
}

struct byte_rows_outcome {
  bool ok = true;  // every check passed and every goal met
  std::vector<std::string> notes;
};

void add_byte_row(std::vector<row>& rows, byte_rows_outcome& outcome, const std::string& measure,
                  std::size_t ours, std::size_t reference) {
  const bool met = ours <= reference;
  if (!met) outcome.ok = false;
  rows.push_back({measure, std::to_string(ours), std::to_string(reference),
                  ratio_of(static_cast<double>(ours), static_cast<double>(reference)), "≤ ncurses",
                  met ? "yes" : "no"});
}

struct road_traces {
  byte_trace ours;
  byte_trace rendered;
  byte_trace curses;
};

std::optional<road_traces> traces_for(bench::program which, const std::string& path,
                                      const terminal_setting& t, std::string& why) {
  const auto updates = bench::recorded_updates(which, road);
  road_traces r;
  const auto ours = program_trace(path, t, road, updates, why);
  if (!ours) return std::nullopt;
  r.ours = *ours;
  r.rendered = rendered_trace(updates, caps_for(t));
  const auto curses = bench::curses_replay(updates, t.mode, t.term, why);
  if (!curses) return std::nullopt;
  r.curses = *curses;
  return r;
}

std::string split_of(const byte_trace& t) {
  std::ostringstream s;
  s << t.set_up.size() << " +";
  for (const std::string& u : t.updates) s << ' ' << u.size();
  s << " + " << t.give_back.size();
  return s.str();
}

// Whether the terminfo database has an entry for `term` (infocmp comes with
// ncurses itself).
bool has_terminfo(const std::string& term) {
  return std::system(("infocmp " + term + " >/dev/null 2>&1").c_str()) == 0;
}

// The byte rows of one terminal setting. Only a missing terminfo entry
// excuses a setting (xterm-direct comes with Debian's ncurses-term); any
// other failure fails the run.
void byte_rows(const terminal_setting& t, std::vector<row>& rows, byte_rows_outcome& outcome) {
  if (!has_terminfo(t.term)) {
    outcome.notes.push_back(std::string(t.label) + ": not measured: no terminfo entry for TERM=" + t.term);
    return;
  }
  std::string why;
  const auto ohms = traces_for(bench::program::ohms, OHMS_PATH, t, why);
  const auto minmax =
      ohms ? traces_for(bench::program::minmax, MINMAX_PATH, t, why) : std::optional<road_traces>();
  if (!ohms || !minmax) {
    outcome.notes.push_back(std::string(t.label) + ": not measured: " + why);
    outcome.ok = false;
    return;
  }
  for (const auto* r : {&*ohms, &*minmax}) {
    const bool agree = same_trace(r->ours, r->rendered);
    if (!agree) outcome.ok = false;
    outcome.notes.push_back(std::string(t.label) + ", " + (r == &*ohms ? "ohms" : "minmax") +
                            " road: the program's bytes " + (agree ? "equal" : "DIFFER FROM") +
                            " the renderer's for the same screens; set-up + updates + "
                            "give-back: ours " +
                            split_of(r->ours) + ", ncurses " + split_of(r->curses));
  }
  const std::string in = std::string(" (") + t.label + ", TERM=" + t.term + ")";
  add_byte_row(rows, outcome, "bytes: ohms first screen" + in,
               ohms->ours.set_up.size() + ohms->ours.updates[0].size(),
               ohms->curses.set_up.size() + ohms->curses.updates[0].size());
  add_byte_row(rows, outcome, "bytes: one typed digit" + in, ohms->ours.updates[1].size(),
               ohms->curses.updates[1].size());
  add_byte_row(rows, outcome, "bytes: ohms road 4 7 0 0 Enter A N" + in, ohms->ours.total(),
               ohms->curses.total());
  add_byte_row(rows, outcome, "bytes: minmax road 4 7 0 0 Enter A N" + in, minmax->ours.total(),
               minmax->curses.total());
}

// ---------------------------------------------------------------- timings

double percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // Nearest rank: the smallest sample with at least p % of all at or below it.
  const double exact = p / 100.0 * static_cast<double>(samples.size());
  const auto rank = static_cast<std::size_t>(std::ceil(exact));
  return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

struct keyed_answer {
  std::string key;
  std::string answer;
};

// Key-to-screen latency: each key written to the master side, the clock
// stopped when the whole answer has been read back. The keys of `prelude` go
// first, untimed; then keys cycle through `cycle`, the first `warm_up` of
// them not counted. Empty if an answer was wrong or late.
std::optional<std::vector<double>> latencies(const std::string& path, const std::string& ready,
                                             const std::vector<keyed_answer>& prelude,
                                             const std::vector<keyed_answer>& cycle,
                                             const std::string& last_key, int count, int warm_up,
                                             std::string& why) {
  pty_process p(start_of(path, ansi16));
  std::string out;
  if (!p.read_exactly(ready.size(), out, std::chrono::seconds(5)) || out != ready) {
    why = path + ": unexpected first output";
    return std::nullopt;
  }
  for (const keyed_answer& k : prelude) {
    out.clear();
    p.send(k.key);
    if (!p.read_exactly(k.answer.size(), out, std::chrono::seconds(2)) || out != k.answer) {
      why = path + ": a wrong or late answer to a first key";
      return std::nullopt;
    }
  }
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < warm_up + count; ++i) {
    const keyed_answer& k = cycle[static_cast<std::size_t>(i) % cycle.size()];
    out.clear();
    const auto start = clock_type::now();
    p.send(k.key);
    const bool read = p.read_exactly(k.answer.size(), out, std::chrono::seconds(2));
    const auto end = clock_type::now();
    if (!read || out != k.answer) {
      why = path + ": a wrong or late answer to key " + std::to_string(i);
      return std::nullopt;
    }
    if (i >= warm_up) samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  p.send(last_key);
  std::string rest;
  p.wait_exit(rest, std::chrono::seconds(5));
  return samples;
}

// From just before the fork to the moment the last byte of `first_screen` has
// been read back.
std::optional<double> start_up_once(const std::string& path, const std::string& first_screen,
                                    const std::string& end_key, std::string& why) {
  pty_process p(start_of(path, ansi16));
  std::string out;
  const bool read = p.read_exactly(first_screen.size(), out, std::chrono::seconds(5));
  const auto end = clock_type::now();
  if (!read || out != first_screen) {
    why = path + ": the first screen did not arrive as expected";
    return std::nullopt;
  }
  const double ms = std::chrono::duration<double, std::milli>(end - p.started_at()).count();
  p.send(end_key);
  std::string rest;
  if (!ended_well(p, rest)) {
    why = path + " did not end with status 0";
    return std::nullopt;
  }
  return ms;
}

// ---------------------------------------------------------------- instructions

// Runs the calculations under callgrind, counting only inside the program's
// run(): its instructions per calculation, or empty with the reason.
std::optional<double> instructions_per_calculation(const std::string& which, int count, std::string& why) {
  char out_file[] = "/tmp/resistor-bench-callgrind-XXXXXX";
  const int fd = ::mkstemp(out_file);
  if (fd < 0) {
    why = "mkstemp failed";
    return std::nullopt;
  }
  ::close(fd);
  const std::string report = std::string(out_file) + ".out";
  const std::string command = "valgrind --tool=callgrind --callgrind-out-file=" + std::string(out_file) +
                              " '--toggle-collect=" + which + "::run*' " + CALCULATIONS_PATH + " " + which +
                              " " + std::to_string(count) + " >" + report + " 2>/dev/null";
  const int status = std::system(command.c_str());
  std::ifstream printed(report);
  std::string line;
  std::getline(printed, line);
  std::remove(report.c_str());
  const std::string expected = std::to_string(count * 7) + " keys read, " + std::to_string(count * 7 + 1) +
                               " screens shown, 0 keys left";
  long long total = -1;
  std::ifstream counts(out_file);
  for (std::string l; std::getline(counts, l);) {
    if (l.rfind("summary:", 0) == 0) total = std::atoll(l.c_str() + 8);
    if (l.rfind("totals:", 0) == 0) total = std::atoll(l.c_str() + 7);
  }
  std::remove(out_file);
  if (status != 0 || line != expected || total <= 0) {
    why = "callgrind run of " + which + " failed (" + line + ")";
    return std::nullopt;
  }
  return static_cast<double>(total) / count;
}

// How long each part of the run took, to keep the short run short.
class stopwatch {
 public:
  void lap(const char* part) {
    const auto now = clock_type::now();
    laps_ += (laps_.empty() ? "" : ", ") + std::string(part) + " " +
             fixed(std::chrono::duration<double>(now - last_).count(), 1) + " s";
    last_ = now;
  }
  const std::string& laps() const { return laps_; }

 private:
  clock_type::time_point last_ = clock_type::now();
  std::string laps_;
};

bool have_valgrind() { return std::system("valgrind --version >/dev/null 2>&1") == 0; }

// ---------------------------------------------------------------- machine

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

// ---------------------------------------------------------------- the rows

struct report {
  std::vector<row> rows;
  byte_rows_outcome bytes;
  std::vector<std::string> notes;
};

// What ohms sends at the value entry, from the renderer: the first screen and
// the answers to a digit and a Backspace by turns. The first digit also sets
// the entry's colour; from the second on every digit and every Backspace is
// answered alike, which the recording must show.
struct entry_answers {
  std::string first_screen;
  std::vector<keyed_answer> prelude;
  std::vector<keyed_answer> cycle;
  bool repeat = false;
};

entry_answers ohms_entry_answers() {
  const auto entry = bench::recorded_updates(bench::program::ohms,
                                             "4\x7f"
                                             "4\x7f"
                                             "4\x7fQ");
  const byte_trace t = rendered_trace(entry, caps_for(ansi16));
  const std::vector<std::string>& u = t.updates;
  entry_answers a;
  a.first_screen = t.set_up + u[0];
  a.prelude = {{"4", u[1]}, {"\x7f", u[2]}};
  a.cycle = {{"4", u[3]}, {"\x7f", u[4]}};
  a.repeat = u[5] == u[3] && u[6] == u[4];
  return a;
}

// Keys that are accepted and backspaced by turns, so that the entry never ends.
void latency_rows(const settings& s, const entry_answers& entry, report& r) {
  if (!entry.repeat) {
    r.notes.push_back("latency: the entry's answers do not repeat; not measured");
    return;
  }
  const int warm_up = 100;
  std::string why;
  const auto ours =
      latencies(OHMS_PATH, entry.first_screen, entry.prelude, entry.cycle, "Q", s.latency_keys, warm_up, why);
  const auto echo = ours ? latencies(ECHO_RAW_PATH, "ready", {}, {{"4", "4"}, {"\x7f", "\x7f"}}, "q",
                                     s.latency_keys, warm_up, why)
                         : std::nullopt;
  if (!ours || !echo) {
    r.notes.push_back("latency: not measured: " + why);
    return;
  }
  const double p50 = percentile(*ours, 50), ref50 = percentile(*echo, 50);
  const double p99 = percentile(*ours, 99), ref99 = percentile(*echo, 99);
  const std::string keys = std::to_string(s.latency_keys) + " keys";
  r.rows.push_back({"key-to-screen latency p50, µs (" + keys + ", raw echo as reference)", fixed(p50, 1),
                    fixed(ref50, 1), ratio_of(p50, ref50), "≤ 1.5 × reference",
                    p50 <= 1.5 * ref50 ? "yes" : "no"});
  r.rows.push_back(
      {"key-to-screen latency p99, µs", fixed(p99, 1), fixed(ref99, 1), ratio_of(p99, ref99), "", ""});
}

// The two programs start by turns, so that drift on the host hits both alike.
void start_up_rows(const settings& s, const entry_answers& entry, report& r) {
  std::vector<double> ours, frame;
  const std::string frame_bytes = bench::static_frame();
  std::string why;
  for (int i = 0; i < s.start_ups && why.empty(); ++i) {
    if (const auto t = start_up_once(OHMS_PATH, entry.first_screen, "Q", why)) ours.push_back(*t);
    if (const auto t = start_up_once(STATIC_FRAME_PATH, frame_bytes, "q", why)) frame.push_back(*t);
  }
  if (!why.empty()) {
    r.notes.push_back("start-up: not measured: " + why);
    return;
  }
  const double p50 = percentile(ours, 50), ref50 = percentile(frame, 50);
  const double p99 = percentile(ours, 99), ref99 = percentile(frame, 99);
  const std::string runs = std::to_string(s.start_ups) + " runs";
  r.rows.push_back({"start-up to first screen p50, ms (" + runs + ", static frame as reference)",
                    fixed(p50, 3), fixed(ref50, 3), ratio_of(p50, ref50), "≤ 2 × reference",
                    p50 <= 2 * ref50 ? "yes" : "no"});
  r.rows.push_back(
      {"start-up to first screen p99, ms", fixed(p99, 3), fixed(ref99, 3), ratio_of(p99, ref99), "", ""});
}

// The peak while ohms waits at the closing question, its calculation done;
// the static frame's while it waits for its key.
void memory_row(report& r) {
  const auto updates = bench::recorded_updates(bench::program::ohms, road);
  const byte_trace t = rendered_trace(updates, caps_for(ansi16));
  std::string until_question = t.set_up;
  for (std::size_t i = 0; i + 1 < t.updates.size(); ++i) until_question += t.updates[i];

  pty_process p(start_of(OHMS_PATH, ansi16));
  std::string out;
  // Keys typed before the program has taken the terminal would meet the
  // terminal's own line editing: the first screen comes first.
  const std::size_t first = t.set_up.size() + t.updates[0].size();
  bool read = p.read_exactly(first, out, std::chrono::seconds(5));
  p.send(road.substr(0, road.size() - 1));
  read = read && p.read_exactly(until_question.size() - first, out, std::chrono::seconds(5));
  const long kib = console::testing::status_field(p.pid(), "VmHWM").value_or(-1);
  p.send("N");
  std::string rest;
  p.wait_exit(rest, std::chrono::seconds(5));

  const std::string frame = bench::static_frame();
  pty_process f(start_of(STATIC_FRAME_PATH, ansi16));
  std::string frame_out;
  const bool frame_read = f.read_exactly(frame.size(), frame_out, std::chrono::seconds(5));
  const long frame_kib = console::testing::status_field(f.pid(), "VmHWM").value_or(-1);
  f.send("q");
  f.wait_exit(rest, std::chrono::seconds(5));

  if (!read || out != until_question || kib < 0 || !frame_read || frame_kib < 0) {
    r.notes.push_back("memory: not measured: a screen did not show as expected");
    return;
  }
  r.rows.push_back(
      {"peak resident memory (VmHWM) of ohms at the closing question, KiB "
       "(static frame as reference)",
       std::to_string(kib), std::to_string(frame_kib),
       ratio_of(static_cast<double>(kib), static_cast<double>(frame_kib)), "≤ 5120 KiB",
       kib <= 5120 ? "yes" : "no"});
}

void instruction_rows(const settings& s, report& r) {
  if (!have_valgrind()) {
    r.notes.push_back("instructions: not measured: valgrind is not installed");
    return;
  }
  for (const std::string which : {"ohms", "minmax"}) {
    std::string why;
    if (const auto n = instructions_per_calculation(which, s.calculations, why))
      r.rows.push_back({"instructions per calculation, " + which + " on the in-memory host (" +
                            std::to_string(s.calculations) + " calculations, callgrind)",
                        fixed(*n, 0), "—", "—", "reported", ""});
    else
      r.notes.push_back("instructions: " + why);
  }
}

}  // namespace

int main(int argc, char** argv) {
  settings s;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--short") {
      s.short_run = true;
      s.latency_keys = 400;
      s.start_ups = 20;
      s.calculations = 100;
    } else {
      std::fprintf(stderr, "usage: %s [--short]\n", argv[0]);
      return 2;
    }
  }
  report r;
  stopwatch watch;

  // The 16 ANSI colours, and truecolor where the xterm-direct entry exists.
  byte_rows(ansi16, r.rows, r.bytes);
  byte_rows(truecolor, r.rows, r.bytes);
  watch.lap("bytes");
  const entry_answers entry = ohms_entry_answers();
  latency_rows(s, entry, r);
  watch.lap("latency");
  start_up_rows(s, entry, r);
  watch.lap("start-up");
  memory_row(r);
  watch.lap("memory");
  instruction_rows(s, r);
  watch.lap("instructions");
#ifdef HAVE_RESISTOR_ROWS
  const bench::resistor_report resistor = bench::resistor_rows(s.short_run);
  for (const bench::resistor_row& x : resistor.rows)
    r.rows.push_back({x.measure, x.ours, x.reference, x.ratio, x.goal, x.met});
  r.notes.insert(r.notes.end(), resistor.notes.begin(), resistor.notes.end());
  if (!resistor.ok) r.bytes.ok = false;
  watch.lap("resistor");
#endif

  print_table(r.rows);
  std::printf("\n");
  for (const std::string& n : r.bytes.notes) std::printf("- %s\n", n.c_str());
  for (const std::string& n : r.notes) std::printf("- %s\n", n.c_str());
  std::printf("- time taken: %s\n", watch.laps().c_str());
  print_machine();
  if (!r.bytes.ok) {
    std::printf("FAILED: a byte count misses its goal or a check behind it failed\n");
    return 1;
  }
  return 0;
}
