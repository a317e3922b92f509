#include "bench/byte_rows.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/curses_replay.h"
#include "bench/recorded_run.h"
#include "bench/reference_entry.h"
#include "bench/screen_check.h"
#include "bench/terminals.h"
#include "console/cp437.h"
#include "console/terminal/ownership.h"
#include "console/testing/pty_process.h"

namespace bench {

namespace {

using console::testing::pty_process;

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
  pty_process p(start_of({path}, t));
  if (!p.started()) {
    why = "could not start " + path + ": " + p.failure();
    return std::nullopt;
  }
  shown_screen shown;
  if (caps_for(t).linux_console) shown.read_as_linux_console();
  std::vector<std::string> buckets;
  for (std::size_t i = 0; i < updates.size(); ++i) {
    if (i > 0) p.send(keys.substr(i - 1, 1));
    std::string bytes;
    if (!drain_until_shown(p.master(), shown, updates[i], bytes, why)) {
      why = path + ", update " + std::to_string(i) + ": " + why;
      return std::nullopt;
    }
    buckets.push_back(bytes);
  }
  std::string tail;
  const auto end = p.wait_exit(tail, std::chrono::seconds(5));
  if (!end || !end->exited || end->status != 0) {
    why = path + " did not end with status 0";
    return std::nullopt;
  }
  buckets.back() += tail;

  // The modes go out in writes of their own, before the first screen and
  // after the last; time cannot tell them apart, their bytes can.
  byte_trace trace;
  const console::terminal_caps caps = caps_for(t);
  const std::string enter = console::enter_sequence(caps);
  if (buckets.front().starts_with(enter)) {
    trace.set_up = enter;
    buckets.front().erase(0, enter.size());
  }
  // The way out with the colours reset, or without where they were reset already.
  for (const std::string& leave :
       {console::leave_sequence(caps), console::leave_in_default_colours_sequence(caps)}) {
    if (buckets.back().ends_with(leave)) {
      trace.give_back = leave;
      buckets.back().erase(buckets.back().size() - leave.size());
      break;
    }
  }
  trace.updates = buckets;
  return trace;
}

// A lower bound on the bytes of a stream that shows the first `count`
// updates where erasing leaves only the terminal's own colours, and that
// writes every cell where it shows: each cell in other colours that differs
// from the update before (all of them in the first) has its character
// written, with all its bytes, and each colour pair among them needs an SGR
// of at least four bytes (CSI 7 m, CSI 44 m), but for the one the update
// before may have left set. Moves and the modes are not counted. On the
// first screen no stream can do better: nothing else paints a cell in a
// colour there. Later updates could in principle move text already shown
// into place by inserting or deleting characters or lines instead.
std::size_t written_floor(const std::vector<console::screen>& updates, std::size_t count) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < count && i < updates.size(); ++i) {
    std::array<bool, 256> pairs{};
    std::size_t kinds = 0;
    for (int y = 1; y <= console::rows; ++y)
      for (int x = 1; x <= console::columns; ++x) {
        const console::cell c = updates[i].at(x, y);
        if (c == console::cell{} || (i > 0 && c == updates[i - 1].at(x, y))) continue;
        bytes += console::cp437_utf8(c.ch).size();
        const std::uint8_t colours = c.attr & 0x7F;
        if (!pairs[colours]) ++kinds;
        pairs[colours] = true;
      }
    if (i > 0 && kinds > 0) --kinds;
    bytes += 4 * kinds;
  }
  return bytes;
}

// One way of using ncurses: an entry and an opening.
struct curses_run {
  std::string named;  // "tmux-256color + bce, ech, blank screen first"
  byte_trace trace;
};

struct road_traces {
  std::vector<console::screen> updates;
  byte_trace ours;
  byte_trace rendered;
  std::vector<curses_run> curses;  // every entry with every opening
};

constexpr curses_opening openings[] = {curses_opening::first_screen_at_once,
                                       curses_opening::blank_screen_first};

std::string_view name_of(curses_opening o) {
  return o == curses_opening::first_screen_at_once ? "first screen at once" : "blank screen first";
}

std::optional<road_traces> traces_for(program which, const std::string& path, const terminal_setting& t,
                                      const std::vector<reference_entry>& entries, std::string& why) {
  const auto updates = recorded_updates(which, road);
  road_traces r;
  r.updates = updates;
  const auto ours = program_trace(path, t, road, updates, why);
  if (!ours) return std::nullopt;
  r.ours = *ours;
  r.rendered = rendered_trace(updates, caps_for(t));
  for (const reference_entry& e : entries) {
    for (const curses_opening o : openings) {
      const auto curses = curses_replay(updates, t.mode, e.entry, o, caps_for(t).linux_console, why);
      if (!curses) return std::nullopt;
      r.curses.push_back({e.named + ", " + std::string(name_of(o)), curses->trace});
    }
  }
  return r;
}

// The run of ncurses that sends the fewest bytes by `measure`.
const curses_run& best_of(const std::vector<curses_run>& runs,
                          const std::function<std::size_t(const byte_trace&)>& measure) {
  return *std::ranges::min_element(
      runs, [&](const curses_run& a, const curses_run& b) { return measure(a.trace) < measure(b.trace); });
}

std::string split_of(const byte_trace& t) {
  std::ostringstream s;
  s << t.set_up.size() << " +";
  for (const std::string& u : t.updates) s << ' ' << u.size();
  s << " + " << t.give_back.size();
  return s.str();
}

// A byte row against `share` of ncurses' bytes (1: no more than ncurses).
// Where `floor`, a lower bound on a stream's bytes (written_floor), lies
// above the goal, the goal cannot be met: the row says so, and only more
// bytes than ncurses fail the run. Where a `budget` is set, the goal is not
// met yet: the row says so, and only more bytes than the budget fail it.
void add_byte_row(section& out, const std::string& measure, std::size_t ours, std::size_t reference,
                  double share, std::size_t floor = 0, std::size_t budget = 0) {
  const double allowed = share * static_cast<double>(reference);
  const bool met = static_cast<double>(ours) <= allowed;
  const bool reachable = static_cast<double>(floor) <= allowed;
  out.ok = out.ok && (met || (!reachable && ours <= reference) || (budget != 0 && ours <= budget));
  const std::string goal =
      share == 1 ? "≤ ncurses" : "≤ " + fixed(share, share == 0.5 ? 1 : 2) + " × ncurses";
  out.rows.push_back({measure, std::to_string(ours), std::to_string(reference),
                      ratio_of(static_cast<double>(ours), static_cast<double>(reference)), goal,
                      met           ? "yes"
                      : !reachable  ? "no: out of reach, writing the cells takes " + std::to_string(floor)
                      : budget != 0 ? "no: held at " + std::to_string(budget) + " until it is met"
                                    : "no"});
}

// The rows of one terminal type. Only a missing terminfo entry excuses one
// (most come with Debian's ncurses-term); any other failure fails the run.
void rows_for(const terminal_setting& t, section& out) {
  if (!has_terminfo(t.term)) {
    out.notes.push_back("TERM=" + t.term + ": not measured: no terminfo entry");
    return;
  }
  std::string why;
  const std::vector<reference_entry> entries = reference_entries_for(t);
  const auto ohms = traces_for(program::ohms, OHMS_PATH, t, entries, why);
  const auto minmax =
      ohms ? traces_for(program::minmax, MINMAX_PATH, t, entries, why) : std::optional<road_traces>();
  if (!ohms || !minmax) {
    out.notes.push_back("TERM=" + t.term + ": not measured: " + why);
    out.ok = false;
    return;
  }
  for (const auto* r : {&*ohms, &*minmax}) {
    const bool agree = same_trace(r->ours, r->rendered);
    out.ok = out.ok && agree;
    std::string curses;
    for (const curses_run& c : r->curses) curses += "; ncurses on " + c.named + " " + split_of(c.trace);
    out.notes.push_back("TERM=" + t.term + ", " + (r == &*ohms ? "ohms" : "minmax") +
                        " road: the program's bytes " + (agree ? "equal" : "DIFFER FROM") +
                        " the renderer's for the same screens; set-up + updates + give-back: ours " +
                        split_of(r->ours) + curses);
  }
  const double share = t.byte_goal;
  const std::string in =
      " (TERM=" + t.term + ", " + t.label + (caps_for(t).repeat ? ", rep" : ", no rep") + ")";
  // Where erasing cannot paint a colour, the cells to write set a floor.
  const bool painted = caps_for(t).erase_fills_background;
  const std::size_t first_floor = painted ? 0 : written_floor(ohms->updates, 1);
  const std::size_t road_floor = painted ? 0 : written_floor(ohms->updates, ohms->updates.size());
  if (!painted)
    out.notes.push_back("TERM=" + t.term +
                        ": erasing leaves the terminal's own colours, so every cell in others is written: "
                        "its characters and an SGR for each colour pair take at least " +
                        std::to_string(first_floor) + " bytes on the first screen and " +
                        std::to_string(road_floor) + " on the ohms road, moves and modes left out");
  const auto first_screen = [](const byte_trace& b) { return b.set_up.size() + b.updates[0].size(); };
  const auto whole = [](const byte_trace& b) { return b.total(); };
  const curses_run& first = best_of(ohms->curses, first_screen);
  const curses_run& ohms_road = best_of(ohms->curses, whole);
  const curses_run& minmax_road = best_of(minmax->curses, whole);
  add_byte_row(out, "bytes: ohms first screen" + in + ", ncurses on " + first.named, first_screen(ohms->ours),
               first_screen(first.trace), share, first_floor, t.first_screen_budget);
  add_byte_row(out, "bytes: ohms road 4 7 0 0 Enter A N" + in + ", ncurses on " + ohms_road.named,
               ohms->ours.total(), ohms_road.trace.total(), share, road_floor, t.road_budget);
  add_byte_row(out, "bytes: minmax road 4 7 0 0 Enter A N" + in + ", ncurses on " + minmax_road.named,
               minmax->ours.total(), minmax_road.trace.total(), 1);
}

}  // namespace

section byte_rows() {
  section out;
  for (const terminal_setting& t : benchmarked_terminals()) rows_for(t, out);
  return out;
}

}  // namespace bench
