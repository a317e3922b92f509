// Both programs on a pseudo-terminal, under load and under the faults a
// terminal program meets: ten thousand calculations in one run, a megabyte
// pasted at the value entry, a stop and a continue, a resize in the middle of
// a prompt, a hangup, and no terminal at all. What the terminal shows is held
// against the same program on the in-memory host fed the same bytes through
// the same key decoder: what typing key by key keeps, the terminal must show.

#include <signal.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/host.h"
#include "console/screen.h"
#include "console/testing/memory_host.h"
#include "console/testing/pty_checks.h"
#include "console/testing/pty_terminal.h"
#include "console/testing/screen_text.h"
#include "e2e/programs.h"
#include "minmax/minmax.h"
#include "ohms/ohms.h"

namespace {

using console::testing::exit_result;
using console::testing::process_state;
using console::testing::pty_options;
using console::testing::pty_terminal;
using console::testing::same_settings;
using console::testing::status_field;
using std::chrono::milliseconds;
using std::chrono::seconds;

using e2e::program_case;
using e2e::program_label;
using e2e::programs;

// The program's own loop, to run on the in-memory host.
int (*run_of(const program_case& p))() {
  return std::string_view(p.path) == OHMS_PATH ? ohms::run : minmax::run;
}

// ---------------------------------------------------------------------------
// The same program on the in-memory host

// What the program does with `bytes` on the in-memory host, fed them through
// its key decoder (a lone Escape at the end settles, as after a pause on the
// terminal): the screen it shows once it has taken every key and waits for
// the next, and how often it rang the bell until then.
struct keyed_result {
  console::screen waiting;
  int bells = 0;
};

keyed_result keyed(const program_case& p, std::string_view bytes) {
  class host final : public console::host {
   public:
    console::testing::memory_host keys;
    console::screen shown;
    std::optional<keyed_result> waited;
    int bells = 0;

    std::optional<std::uint8_t> read_key() override {
      const auto key = keys.read_key();
      if (!key && !waited) waited = keyed_result{shown, bells};
      return key;
    }
    void show(const console::screen& model) override { shown = model; }
    void bell() override { ++bells; }
  } keyed;
  keyed.keys.send_terminal_bytes(bytes);
  {
    console::host_binding bound(keyed);
    run_of(p)();
  }
  EXPECT_TRUE(keyed.waited) << "the program ended before it had taken every key";
  return keyed.waited.value_or(keyed_result{keyed.shown, keyed.bells});
}

// What the terminal shows that differs from what the program showed on the
// in-memory host: the expected and the shown pictures of the characters and
// of the attributes, side by side, and the bells, which count the whole way
// there (a screen alone may come round again). A blank's text colour does
// not show, so it is not compared. Empty when nothing differs.
std::string difference(const pty_terminal& t, const keyed_result& expected) {
  using console::testing::blank_text;
  std::string left = console::testing::screen_difference(expected.waiting, t, blank_text::hidden);
  if (t.bells() != expected.bells)
    left +=
        "the bell rang " + std::to_string(t.bells()) + " times, not " + std::to_string(expected.bells) + "\n";
  return left;
}

bool shows(const pty_terminal& t, const keyed_result& expected) {
  return t.bells() == expected.bells &&
         console::testing::shows(expected.waiting, t, console::testing::blank_text::hidden);
}

// Waits until the terminal shows what the program showed on the in-memory
// host, within `limit`; what differs is left otherwise.
std::string await_screen(pty_terminal& t, const keyed_result& expected, milliseconds limit = seconds(5)) {
  return t.wait_until([&] { return shows(t, expected); }, limit) ? "" : difference(t, expected);
}

// The same after much input, which the program works through at the
// machine's pace: waited for as long as it draws, until it has been quiet
// for `quiet` without showing the screen.
std::string await_screen_after_load(pty_terminal& t, const keyed_result& expected,
                                    milliseconds quiet = seconds(5)) {
  return t.wait_while_drawing([&] { return shows(t, expected); }, quiet) ? "" : difference(t, expected);
}

// ---------------------------------------------------------------------------
// The program as a process

// Under AddressSanitizer freed memory waits in a quarantine, so the resident
// size grows with every allocation; a leak there is LeakSanitizer's to find,
// and it makes the program's exit status non-zero.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool resident_size_tells_growth = false;
#elif defined(__has_feature)
constexpr bool resident_size_tells_growth = !__has_feature(address_sanitizer);
#else
constexpr bool resident_size_tells_growth = true;
#endif

class Programs : public ::testing::TestWithParam<program_case> {
 protected:
  // The program's own value prompt, waiting for the first key.
  void await_value_prompt(pty_terminal& t) {
    const int row = GetParam().entry_row;
    ASSERT_TRUE(t.wait_until([&] {
      return t.text(28, row, 30) == "Enter resistor value in ohms: " && t.cursor_x() == 58 &&
             t.cursor_y() == row;
    })) << t.screen_text();
  }

  // N at the closing question: the normal end, status 0, a cleared screen in
  // the terminal's own colours and the terminal's settings as they were.
  void expect_normal_end(pty_terminal& t) { EXPECT_TRUE(console::testing::ended_cleanly(t)); }

  std::string readout_of(const console::screen& s, int length) const {
    const console::position at = GetParam().readout;
    return console::testing::row_text(s, at.y, at.x, at.x + length - 1);
  }
};

// ---------------------------------------------------------------------------
// Soak: ten thousand calculations in one run

// The keys of calculation i: one of the value forms with digits that change
// from one calculation to the next (some mended with Backspace), a tolerance
// key, and an answer to the closing question that asks for another, then a
// Ctrl-G, which the next value entry ignores but echoes: the bell. Each
// calculation rings it once; a key lost or doubled anywhere moves a Ctrl-G to
// another prompt or the answer onto one, and the count goes wrong with it.
std::string value_keys(int i) {
  const char a = static_cast<char>('1' + i % 9);
  const char b = static_cast<char>('0' + (i / 9) % 10);
  const char c = static_cast<char>('0' + (i / 90) % 10);
  switch (i % 7) {
    case 0: return {a, '\r'};
    case 1: return {a, b, '\r'};
    case 2: return std::string{a, b} + std::string(static_cast<std::size_t>(1 + i % 5), '0') + "\r";
    case 3: return std::string{a, b} + "000000";
    case 4: return {a, '.', b};
    case 5: return {'.', b, c};
    default: return std::string{a, b, '0', '\x7f', '\x7f', c, '\r'};
  }
}

// What value keys spell: the characters without Enter, Backspace taking one back.
std::string spelled(const std::string& keys) {
  std::string value;
  for (char c : keys) {
    if (c == '\x7f')
      value.pop_back();
    else if (c != '\r')
      value += c;
  }
  return value;
}

std::string calculation_keys(int i, bool answered) {
  const std::string tolerance_keys = "aAbBcC\r";
  const std::string answers = "yY \r";
  std::string keys = value_keys(i) + tolerance_keys[static_cast<std::size_t>(i) % tolerance_keys.size()];
  if (answered) keys += std::string(1, answers[static_cast<std::size_t>(i) % answers.size()]) + "\a";
  return keys;
}

TEST_P(Programs, TenThousandCalculationsInOneRunLoseNoKeyAndNoMemory) {
  constexpr int calculations = 10000;
  constexpr int early = 100;  // the resident size is first taken here
  constexpr long margin_kib = 256;
  pty_terminal t({GetParam().path});
  await_value_prompt(t);
  const auto started = std::chrono::steady_clock::now();

  std::string typed;
  for (int i = 0; i < early; ++i) typed += calculation_keys(i, i + 1 < early);
  t.send_all(typed);
  ASSERT_EQ(await_screen_after_load(t, keyed(GetParam(), typed)), "");
  const auto early_kib = status_field(t.pid(), "VmRSS");
  ASSERT_TRUE(early_kib);

  std::string rest = calculation_keys(early - 1, true).substr(calculation_keys(early - 1, false).size());
  for (int i = early; i < calculations; ++i) rest += calculation_keys(i, i + 1 < calculations);
  t.send_all(rest);
  typed += rest;
  const keyed_result expected = keyed(GetParam(), typed);
  const console::screen& last = expected.waiting;
  ASSERT_EQ(await_screen_after_load(t, expected), "");
  const auto late_kib = status_field(t.pid(), "VmRSS");
  ASSERT_TRUE(late_kib);

  // The last calculation's own value stands in the readout, and the bell rang
  // once for each calculation before it: no key was lost or doubled.
  const std::string last_value = spelled(value_keys(calculations - 1)) + " ohms";
  EXPECT_EQ(readout_of(last, static_cast<int>(last_value.size())), last_value);
  if (resident_size_tells_growth) {
    EXPECT_LE(*late_kib, *early_kib + margin_kib)
        << "resident " << *early_kib << " kB after " << early << " calculations, " << *late_kib
        << " kB after " << calculations;
  }
  RecordProperty("resident_kib_early", std::to_string(*early_kib));
  RecordProperty("resident_kib_late", std::to_string(*late_kib));
  RecordProperty(
      "milliseconds",
      std::to_string(
          std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - started).count()));
  t.send("N");
  expect_normal_end(t);
}

// ---------------------------------------------------------------------------
// Burst: a megabyte pasted at the value entry

// A paste of about `size` bytes in `pieces` parts of about the same length,
// each ending between two keys: digits, points, Enter and Backspace, the
// tolerance letters and other letters, control keys, cursor and function keys
// in several terminals' forms, UTF-8 characters, and sequences that mean no
// key at all (replies, bracketed-paste marks, a title). Nothing in it ends the
// program: no Q, q, N or n, and no key whose second code is one of them. The
// same arguments give the same paste every time.
std::vector<std::string> paste_of(std::size_t size, std::size_t pieces = 1) {
  using namespace std::string_literals;
  const std::vector<std::string> keys = {
      "0",
      "1",
      "2",
      "3",
      "4",
      "5",
      "6",
      "7",
      "8",
      "9",
      "0",
      "0",
      "0",
      ".",
      "\r",
      "\x7f",
      "\b",
      "a",
      "A",
      "b",
      "B",
      "c",
      "C",
      "y",
      "Y",
      " ",
      "x",
      "z",
      "e",
      "\t",
      "\x01",
      "\x03",
      "\x1a",
      "\0"s,
      "\x1b[A",
      "\x1b[B",
      "\x1b[C",
      "\x1b[D",
      "\x1b[H",
      "\x1b[F",
      "\x1bOA",
      "\x1bOP",
      "\x1bOQ",
      "\x1b[2~",
      "\x1b[3~",
      "\x1b[5~",
      "\x1b[15~",
      "\x1b[17~",
      "\x1b[24~",
      "\x1b[Z",
      "\x1b[1;5C",
      "\x1b[1;2A",
      "\x1b[[B",
      "\x1bx",
      "\x1b\r",
      "\xc3\xa9",
      "\xe2\x96\x88",
      "\xe2\x82\xac",
      "\x1b[200~",
      "\x1b[201~",
      "\x1b[?1;2c",
      "\x1b[1;2;3;4;5;6;7;8A",
      "\x1b]0;title\x07",
  };
  std::mt19937 choose(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
  std::vector<std::string> paste(1);
  std::size_t total = 0;
  while (total < size) {
    if (paste.back().size() >= size / pieces) paste.emplace_back();
    const std::string& key = keys[pick(choose)];
    paste.back() += key;
    total += key.size();
  }
  return paste;
}

// From wherever a paste leaves the program: Backspace back to the start of
// any value entry, then A (a class, at the tolerance prompt) and B (another
// calculation, at the closing question) bring every prompt to a fresh value
// entry, where both are ignored.
const std::string to_a_fresh_value_entry = std::string(8, '\x7f') + "ab";

std::string joined(const std::vector<std::string>& pieces) {
  std::string all;
  for (const std::string& piece : pieces) all += piece;
  return all;
}

TEST_P(Programs, AMegabytePastedAtTheValueEntryLosesNothingAndTheProgramStaysResponsive) {
  pty_terminal t({GetParam().path});
  await_value_prompt(t);
  const std::string paste = joined(paste_of(1 << 20));
  const auto started = std::chrono::steady_clock::now();
  t.send_all(paste);
  const keyed_result expected = keyed(GetParam(), paste);
  ASSERT_EQ(await_screen_after_load(t, expected), "");
  const auto pasted = std::chrono::steady_clock::now();

  const std::string typed = to_a_fresh_value_entry + "22000\rc";
  const keyed_result answered = keyed(GetParam(), paste + typed);
  ASSERT_EQ(readout_of(answered.waiting, 10), "22000 ohms") << console::testing::picture(answered.waiting);
  t.send(typed);
  EXPECT_EQ(await_screen(t, answered, seconds(2)), "") << "no answer to a value typed after the paste";
  RecordProperty("paste_milliseconds",
                 std::to_string(std::chrono::duration_cast<milliseconds>(pasted - started).count()));
  t.send("n");
  expect_normal_end(t);
}

// Resizes that come while a burst is read and drawn, and stops between
// bursts: whenever they fall, nothing typed is lost and the screen ends up
// whole. A stop waits until the program has taken what was typed, and the
// next burst until it is in raw mode again: keys that reach the terminal
// while the program is stopped are the shell's, taken by its line
// discipline (where Ctrl-C in a paste would be a SIGINT).
TEST_P(Programs, ResizesInABurstAndStopsBetweenBurstsLoseNothing) {
  for (const bool stopping : {false, true}) {
    SCOPED_TRACE(stopping ? "stopped and continued" : "resized");
    pty_terminal t({GetParam().path}, pty_options{80, 25, {}, true});
    await_value_prompt(t);
    const termios raw = t.settings();
    const std::vector<std::string> pieces = paste_of(200 * 1024, 40);
    std::string typed;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      t.send_all(pieces[i]);
      typed += pieces[i];
      if (!stopping) {
        t.resize(i % 2 == 0 ? 100 : 80, i % 2 == 0 ? 30 : 25);
        continue;
      }
      ASSERT_EQ(await_screen_after_load(t, keyed(GetParam(), typed)), "");
      t.signal(SIGTSTP);
      ASSERT_TRUE(t.wait_until([&] {
        return process_state(t.pid()) == 'T' && same_settings(t.settings(), t.initial_settings());
      })) << "not stopped with the terminal given back";
      t.signal(SIGCONT);
      ASSERT_TRUE(t.wait_until([&] { return same_settings(t.settings(), raw); })) << "not raw again";
    }
    t.resize(80, 25);
    ASSERT_EQ(await_screen_after_load(t, keyed(GetParam(), typed)), "");
    t.send(to_a_fresh_value_entry + "q");
    expect_normal_end(t);
  }
}

// ---------------------------------------------------------------------------
// Stop and continue

TEST_P(Programs, AStopGivesTheTerminalBackAndAContinueRedrawsTheCalculationWhereItWas) {
  pty_terminal t({GetParam().path}, pty_options{80, 25, {}, true});
  await_value_prompt(t);
  t.send("47");
  ASSERT_EQ(await_screen(t, keyed(GetParam(), "47")), "");
  const termios raw = t.settings();
  ASSERT_FALSE(same_settings(raw, t.initial_settings()));

  t.signal(SIGTSTP);
  EXPECT_TRUE(t.wait_until([&] {
    return process_state(t.pid()) == 'T' && same_settings(t.settings(), t.initial_settings());
  })) << "not stopped with the terminal given back; state "
      << process_state(t.pid());

  // The shell draws its prompt over the screen while the program is stopped.
  t.feed("\x1b[0m\x1b[2J\x1b[Hshell$ ");
  t.signal(SIGCONT);
  EXPECT_EQ(await_screen(t, keyed(GetParam(), "47")), "") << "not redrawn whole";
  EXPECT_TRUE(same_settings(t.settings(), raw)) << "not in raw mode again";

  // The next keys go on with the value where it stood.
  t.send("00\rB");
  EXPECT_EQ(await_screen(t, keyed(GetParam(), "4700\rB")), "");
  t.send("N");
  expect_normal_end(t);
}

// ---------------------------------------------------------------------------
// Resize in the middle of a prompt

struct resize_case {
  const char* label;
  std::string before;  // keys up to the resize
  std::string after;   // keys that finish the calculation
};

class Resize : public Programs {};

TEST_P(Resize, KeepsWhatWasTypedRedrawsTheScreenWholeAndTheCalculationEndsRight) {
  const program_case& p = GetParam();
  for (const resize_case& r :
       {resize_case{"in the value entry", "4.", "7a"}, resize_case{"at the tolerance prompt", "47\r", "c"},
        resize_case{"at the closing question", "47\rA", "y.47b"}}) {
    SCOPED_TRACE(r.label);
    pty_terminal t({p.path});
    await_value_prompt(t);
    t.send(r.before);
    const keyed_result before = keyed(p, r.before);
    ASSERT_EQ(await_screen(t, before), "");

    // Wiped first, so that only a whole redraw brings the screen back.
    t.feed("\x1b[0m\x1b[2J");
    t.resize(100, 30);
    EXPECT_EQ(await_screen(t, before), "") << "at 100 by 30";
    EXPECT_TRUE(t.default_background(81, 1)) << "drawn beyond 80 columns";
    EXPECT_TRUE(t.default_background(1, 26)) << "drawn below 25 rows";
    t.feed("\x1b[0m\x1b[2J");
    t.resize(80, 25);
    EXPECT_EQ(await_screen(t, before), "") << "back at 80 by 25";

    t.send(r.after);
    EXPECT_EQ(await_screen(t, keyed(p, r.before + r.after)), "");
    t.send("N");
    expect_normal_end(t);
  }
}

// ---------------------------------------------------------------------------
// Hangup

TEST_P(Programs, AHangupEndsTheProgramWithinASecondWhereverItWaits) {
  const program_case& p = GetParam();
  struct hang_up_case {
    const char* label;
    bool as_job;
    std::string typed;
    exit_result expected;
  };
  for (const hang_up_case& h : {
           // The session leader is sent SIGHUP and dies of it, the terminal given back.
           hang_up_case{"session leader, in the value entry", false, "4", {false, 0, SIGHUP}},
           // A job under a shell sees its input end, which ends every prompt as Q does.
           hang_up_case{"job, in the value entry", true, "4", {true, 0, 0}},
           hang_up_case{"job, at the tolerance prompt", true, "47\r", {true, 0, 0}},
           hang_up_case{"job, at the closing question", true, "47\rA", {true, 0, 0}},
       }) {
    SCOPED_TRACE(h.label);
    pty_terminal t({p.path}, pty_options{80, 25, {}, h.as_job});
    await_value_prompt(t);
    t.send(h.typed);
    ASSERT_EQ(await_screen(t, keyed(p, h.typed)), "");

    const auto hung_up = std::chrono::steady_clock::now();
    t.hang_up();
    const auto end = t.wait_exit(seconds(1));
    ASSERT_TRUE(end) << "still running a second after the hangup, state " << process_state(t.pid());
    EXPECT_EQ(end->exited, h.expected.exited) << "signal " << end->signal;
    EXPECT_EQ(end->status, h.expected.status);
    EXPECT_EQ(end->signal, h.expected.signal);
    // No settings to compare: a terminal that hung up has none to read.
    RecordProperty(
        std::string("hangup_milliseconds_") + (h.as_job ? "job_" : "leader_") +
            std::to_string(h.typed.size()),
        std::to_string(
            std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - hung_up).count()));
  }
}

// ---------------------------------------------------------------------------
// No terminal

struct redirect_case {
  const char* label;
  // A bash command line: "$0" is the program, "$1" the file standard output
  // goes to, "$2" the one standard error goes to.
  const char* command;
  const char* reason;
};

class NoTerminal : public Programs {};

TEST_P(NoTerminal, SaysSoInOneLineWritesNothingElseAndEndsWithStatus1) {
  const program_case& p = GetParam();
  const std::string name = std::filesystem::path(p.path).filename().string();
  for (const redirect_case& r : {
           redirect_case{"input from /dev/null", R"(exec "$0" </dev/null >"$1" 2>"$2")",
                         "standard input is not a terminal"},
           redirect_case{"input from a pipe", R"(printf '47\rAN' | "$0" >"$1" 2>"$2")",
                         "standard input is not a terminal"},
           redirect_case{"output to a file", R"(exec "$0" >"$1" 2>"$2")",
                         "standard output is not a terminal"},
           redirect_case{"output to a pipe", R"(set -o pipefail; "$0" 2>"$2" | cat >"$1")",
                         "standard output is not a terminal"},
       }) {
    SCOPED_TRACE(r.label);
    char folder_template[] = "/tmp/robustness_XXXXXX";
    ASSERT_NE(::mkdtemp(folder_template), nullptr);
    const std::filesystem::path folder = folder_template;
    const std::string out = folder / "stdout", err = folder / "stderr";

    pty_terminal t({"/bin/bash", "-c", r.command, p.path, out, err});
    const auto end = t.wait_exit(seconds(2));
    ASSERT_TRUE(end) << "still running";
    EXPECT_TRUE(end->exited);
    EXPECT_EQ(end->status, 1);
    EXPECT_TRUE(same_settings(t.settings(), t.initial_settings()));

    EXPECT_EQ(std::filesystem::file_size(out), 0u) << "standard output is not empty";
    std::ifstream err_file(err);
    const std::string said((std::istreambuf_iterator<char>(err_file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(said, name + ": " + r.reason + "\n");
    std::filesystem::remove_all(folder);
  }
}

INSTANTIATE_TEST_SUITE_P(Both, Programs, ::testing::ValuesIn(programs), program_label);
INSTANTIATE_TEST_SUITE_P(Both, Resize, ::testing::ValuesIn(programs), program_label);
INSTANTIATE_TEST_SUITE_P(Both, NoTerminal, ::testing::ValuesIn(programs), program_label);

}  // namespace
