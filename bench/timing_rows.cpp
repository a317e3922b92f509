#include "bench/timing_rows.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/recorded_run.h"
#include "bench/terminals.h"
#include "console/testing/pty_process.h"

namespace bench {

namespace {

using clock_type = std::chrono::steady_clock;
using console::testing::pty_process;

struct keyed_answer {
  std::string key;
  std::string answer;
};

// What ohms sends at the value entry, from the renderer: its modes and first
// screen, and the answers to a digit and a Backspace by turns. The first digit
// also sets the entry's colour; from the second on every digit and every
// Backspace is answered alike, which the recording must show.
struct entry_answers {
  std::string first_screen;
  std::vector<keyed_answer> prelude;
  std::vector<keyed_answer> cycle;
  bool repeat = false;
};

entry_answers ohms_entry_answers() {
  const auto entry = recorded_updates(program::ohms,
                                      "4\x7f"
                                      "4\x7f"
                                      "4\x7fQ");
  const byte_trace t = rendered_trace(entry, caps_for(timing_terminal()));
  const std::vector<std::string>& u = t.updates;
  entry_answers a;
  a.first_screen = t.set_up + u[0];
  a.prelude = {{"4", u[1]}, {"\x7f", u[2]}};
  a.cycle = {{"4", u[3]}, {"\x7f", u[4]}};
  a.repeat = u[5] == u[3] && u[6] == u[4];
  return a;
}

// A program on the pseudo-terminal whose every answer to a key is known.
class keyed_program {
 public:
  keyed_program(const std::vector<std::string>& argv, const std::string& ready,
                const std::vector<keyed_answer>& prelude, std::vector<keyed_answer> cycle,
                std::string last_key)
      : process_(start_of(argv, timing_terminal())),
        cycle_(std::move(cycle)),
        last_key_(std::move(last_key)) {
    std::string out;
    ok_ = process_.read_exactly(ready.size(), out, std::chrono::seconds(5)) && out == ready;
    for (const keyed_answer& k : prelude) ok_ = ok_ && answered(k).has_value();
  }
  ~keyed_program() {
    process_.send(last_key_);
    std::string rest;
    process_.wait_exit(rest, std::chrono::seconds(5));
  }
  keyed_program(const keyed_program&) = delete;
  keyed_program& operator=(const keyed_program&) = delete;

  bool ok() const { return ok_; }

  // The next key of the cycle: from its write to the last byte of its answer,
  // in µs; empty if the answer was wrong or late.
  std::optional<double> next() {
    const keyed_answer& k = cycle_[next_++ % cycle_.size()];
    return answered(k);
  }

 private:
  std::optional<double> answered(const keyed_answer& k) {
    std::string out;
    const auto start = clock_type::now();
    process_.send(k.key);
    const bool read = process_.read_exactly(k.answer.size(), out, std::chrono::seconds(2));
    const auto end = clock_type::now();
    if (!read || out != k.answer) return std::nullopt;
    return std::chrono::duration<double, std::micro>(end - start).count();
  }

  pty_process process_;
  std::vector<keyed_answer> cycle_;
  std::string last_key_;
  std::size_t next_ = 0;
  bool ok_ = false;
};

// Key-to-screen latency: each key written to the master side, the clock
// stopped when the whole answer has been read back. The programs run at
// once and take their keys by turns, the order turning every round, so that
// drift on the host meets all alike; the first 20 keys of each batch are not
// counted. The raw echo is the floor;
// the echo with the console's system calls shows how much of the rest is
// those calls.
void latency_rows(const timing_settings& s, const entry_answers& entry, section& out) {
  if (!entry.repeat) {
    out.notes.push_back("latency: the entry's answers do not repeat; not measured");
    out.ok = false;
    return;
  }
  // The programs are started afresh for each of a number of batches: where
  // the system puts a process (which processor, and how deeply it sleeps
  // there) holds for its life and moves its timings as a whole, so the
  // batches spread that over all three alike.
  const std::vector<keyed_answer> echoed = {{"4", "4"}, {"\x7f", "\x7f"}};
  constexpr int batches = 10;
  constexpr int warm_up = 20;
  const int per_batch = std::max(1, s.latency_keys / batches);
  std::array<std::vector<double>, 3> samples;
  for (int batch = 0; batch < batches; ++batch) {
    keyed_program ohms({s.builds.front().path}, entry.first_screen, entry.prelude, entry.cycle, "Q");
    keyed_program echo({ECHO_RAW_PATH}, "ready", {}, echoed, "q");
    keyed_program calls({ECHO_CONSOLE_CALLS_PATH}, "ready", {}, echoed, "q");
    if (!ohms.ok() || !echo.ok() || !calls.ok()) {
      out.notes.push_back("latency: not measured: a program did not start as expected");
      out.ok = false;
      return;
    }
    // Each round every program takes one key, the order turning every round.
    const std::array<keyed_program*, 3> programs = {&ohms, &echo, &calls};
    for (int i = 0; i < warm_up + per_batch; ++i) {
      for (std::size_t k = 0; k < programs.size(); ++k) {
        const std::size_t which = (k + static_cast<std::size_t>(i)) % programs.size();
        const auto t = programs[which]->next();
        if (!t) {
          out.notes.push_back("latency: not measured: a wrong or late answer to key " + std::to_string(i));
          out.ok = false;
          return;
        }
        if (i >= warm_up) samples[which].push_back(*t);
      }
    }
  }
  const std::vector<double>& ours = samples[0];
  const std::vector<double>& floor = samples[1];
  const std::vector<double>& with_calls = samples[2];
  const double p50 = percentile(ours, 50), ref50 = percentile(floor, 50);
  const double p99 = percentile(ours, 99), ref99 = percentile(floor, 99);
  const double calls50 = percentile(with_calls, 50);
  out.rows.push_back({"key-to-screen latency p50, µs (" + std::to_string(samples[0].size()) +
                          " keys each in " + std::to_string(batches) +
                          " batches, by turns with a raw echo as reference)",
                      fixed(p50, 1), fixed(ref50, 1), ratio_of(p50, ref50), "≤ 1.1 × reference",
                      p50 <= 1.1 * ref50 ? "yes" : "no"});
  out.rows.push_back(
      {"key-to-screen latency p99, µs", fixed(p99, 1), fixed(ref99, 1), ratio_of(p99, ref99), "", ""});
  out.rows.push_back(
      {"key-to-screen latency p50, µs, of the raw echo making the console's system calls per key "
       "(same turns)",
       fixed(calls50, 1), fixed(ref50, 1), ratio_of(calls50, ref50), "reported", ""});
}

// From just before the fork to the moment the last byte of `first_screen` has
// been read back; empty if it did not come, or the program did not end well
// on `end_key`.
std::optional<double> start_up_once(const std::vector<std::string>& argv, const std::string& first_screen,
                                    const std::string& end_key) {
  pty_process p(start_of(argv, timing_terminal()));
  std::string out;
  const bool read = p.read_exactly(first_screen.size(), out, std::chrono::seconds(5));
  const auto end = clock_type::now();
  if (!read || out != first_screen) return std::nullopt;
  const double ms = std::chrono::duration<double, std::milli>(end - p.started_at()).count();
  p.send(end_key);
  std::string rest;
  const auto ended = p.wait_exit(rest, std::chrono::seconds(5));
  if (!ended || !ended->exited || ended->status != 0) return std::nullopt;
  return ms;
}

// The two floors: the bare C program linked statically, as ohms is, then
// against the shared C library.
constexpr const char* floors[] = {FIRST_SCREEN_STATIC_FLOOR_PATH, FIRST_SCREEN_FLOOR_PATH};

// "a · b", the figures of the two floors side by side.
std::string both(double static_floor, double dynamic_floor, int decimals) {
  return fixed(static_floor, decimals) + " · " + fixed(dynamic_floor, decimals);
}

std::string ratios(double ours, double static_floor, double dynamic_floor) {
  return ratio_of(ours, static_floor) + " · " + ratio_of(ours, dynamic_floor);
}

// Every build of ohms and both floors start by turns, the order turning
// each round, so that drift on the host meets all alike.
void start_up_rows(const timing_settings& s, const entry_answers& entry, section& out) {
  struct contender {
    std::vector<std::string> argv;
    std::string end_key;
    std::vector<double> samples;
  };
  std::vector<contender> all;
  for (const ohms_build& b : s.builds) all.push_back({{b.path}, "Q", {}});
  for (const char* floor : floors) all.push_back({{floor, entry.first_screen}, "q", {}});
  for (int round = 0; round < s.start_ups; ++round) {
    for (std::size_t i = 0; i < all.size(); ++i) {
      contender& c = all[(i + static_cast<std::size_t>(round)) % all.size()];
      const auto ms = start_up_once(c.argv, entry.first_screen, c.end_key);
      if (!ms) {
        out.notes.push_back("start-up: not measured: " + c.argv.front() +
                            ": the first screen did not arrive as expected, or it did not end well");
        out.ok = false;
        return;
      }
      c.samples.push_back(*ms);
    }
  }
  const std::vector<double>& static_floor = all[s.builds.size()].samples;
  const std::vector<double>& dynamic_floor = all[s.builds.size() + 1].samples;
  const double static50 = percentile(static_floor, 50), static99 = percentile(static_floor, 99);
  const double dynamic50 = percentile(dynamic_floor, 50), dynamic99 = percentile(dynamic_floor, 99);
  for (std::size_t i = 0; i < s.builds.size(); ++i) {
    const ohms_build& b = s.builds[i];
    const double p50 = percentile(all[i].samples, 50), p99 = percentile(all[i].samples, 99);
    out.rows.push_back(
        {"start-up to first screen p50, ms (" + b.label + ", " + std::to_string(s.start_ups) +
             " runs each by turns; a bare C program sending the same bytes as reference, linked statically · "
             "against the shared C library)",
         fixed(p50, 3), both(static50, dynamic50, 3), ratios(p50, static50, dynamic50),
         b.has_goal ? "≤ 1.3 × the static floor" : "",
         b.has_goal ? (p50 <= 1.3 * static50 ? "yes" : "no") : ""});
    out.rows.push_back({"start-up to first screen p99, ms (" + b.label + ")", fixed(p99, 3),
                        both(static99, dynamic99, 3), ratios(p99, static99, dynamic99), "", ""});
  }
}

// The peak while ohms waits at the closing question, its calculation done;
// the floor's while it waits for its key.
void memory_row(const timing_settings& s, const entry_answers& entry, section& out) {
  const auto updates = recorded_updates(program::ohms, road);
  const byte_trace t = rendered_trace(updates, caps_for(timing_terminal()));
  std::string until_question = t.set_up;
  for (std::size_t i = 0; i + 1 < t.updates.size(); ++i) until_question += t.updates[i];

  pty_process p(start_of({s.builds.front().path}, timing_terminal()));
  std::string shown;
  // Keys typed before the program has taken the terminal would meet the
  // terminal's own line editing: the first screen comes first.
  const std::size_t first = t.set_up.size() + t.updates[0].size();
  bool read = p.read_exactly(first, shown, std::chrono::seconds(5));
  p.send(road.substr(0, road.size() - 1));
  read = read && p.read_exactly(until_question.size() - first, shown, std::chrono::seconds(5));
  const long kib = console::testing::status_field(p.pid(), "VmHWM").value_or(-1);
  p.send("N");
  std::string rest;
  p.wait_exit(rest, std::chrono::seconds(5));

  // Each floor's peak while it waits for its key.
  std::vector<long> floor_kib;
  bool floors_read = true;
  for (const char* floor : floors) {
    pty_process f(start_of({floor, entry.first_screen}, timing_terminal()));
    std::string floor_shown;
    floors_read =
        floors_read && f.read_exactly(entry.first_screen.size(), floor_shown, std::chrono::seconds(5));
    floor_kib.push_back(console::testing::status_field(f.pid(), "VmHWM").value_or(-1));
    f.send("q");
    f.wait_exit(rest, std::chrono::seconds(5));
  }

  if (!read || shown != until_question || kib < 0 || !floors_read || std::ranges::min(floor_kib) < 0) {
    out.notes.push_back("memory: not measured: a screen did not show as expected");
    out.ok = false;
    return;
  }
  const auto ours = static_cast<double>(kib);
  out.rows.push_back({"peak resident memory (VmHWM) of ohms at the closing question, KiB (" +
                          s.builds.front().label + "; the bare C program as reference, static · dynamic)",
                      std::to_string(kib),
                      std::to_string(floor_kib[0]) + " · " + std::to_string(floor_kib[1]),
                      ratios(ours, static_cast<double>(floor_kib[0]), static_cast<double>(floor_kib[1])),
                      "≤ 5120 KiB", kib <= 5120 ? "yes" : "no"});
}

}  // namespace

section timing_rows(const timing_settings& s) {
  section out;
  const entry_answers entry = ohms_entry_answers();
  latency_rows(s, entry, out);
  start_up_rows(s, entry, out);
  memory_row(s, entry, out);
  return out;
}

}  // namespace bench
