// The terminal stays the user's. Both programs run under a real interactive
// bash with job control, and the terminal is taken from them in the ways a
// shell and a system take it: stopped and killed from the shell, stopped and
// sent to the background, a terminal that stops reading, every signal that
// ends a process, a terminal that cannot place the cursor. What must come out
// unharmed is the shell's terminal: its settings as `stty -g` prints them,
// autowrap, and a screen nobody draws over from the background.

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/testing/pty_checks.h"
#include "console/testing/pty_terminal.h"
#include "e2e/programs.h"

namespace {

using console::testing::process_state;
using console::testing::pty_options;
using console::testing::pty_terminal;
using console::testing::same_settings;
using std::chrono::milliseconds;
using std::chrono::seconds;

using e2e::program_case;
using e2e::program_label;
using e2e::programs;

// Whether the program has ended: gone, or dead and not yet reaped by the
// shell, which may only get to that at its next command.
bool ended(int pid) {
  const char state = process_state(pid);
  return state == '?' || state == 'Z';
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A directory of its own for each test, removed afterwards.
class scratch_dir {
 public:
  scratch_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ownership-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~scratch_dir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An interactive bash with job control on a pseudo-terminal, the way a user
// has it: the programs run as its jobs.
class shell_session {
 public:
  shell_session()
      : terminal_({"/bin/bash", "--norc", "--noprofile", "-i"},
                  pty_options{80, 25, {"PS1=$ ", "HISTFILE=/dev/null", "PROMPT_COMMAND"}, false}) {}

  pty_terminal& terminal() { return terminal_; }

  // Types `command` at the prompt and waits until it has run, which a file
  // it touches afterwards tells.
  bool run(const std::string& command, milliseconds limit = seconds(10)) {
    const std::filesystem::path done = scratch_.path() / ("done-" + std::to_string(++commands_));
    terminal_.send(command + "; : >" + done.string() + "\r");
    return terminal_.wait_until([&] { return std::filesystem::exists(done); }, limit);
  }

  // The shell's own settings, as a command it runs sees them.
  std::string settings() {
    const std::filesystem::path file = scratch_.path() / ("stty-" + std::to_string(++commands_));
    if (!run("stty -g >" + file.string())) return "(the shell did not answer)";
    return read_file(file);
  }

  // Starts the program as the foreground job; its process group once its
  // screen is up, or 0.
  int start(const program_case& p) {
    if (!run("clear")) return 0;
    terminal_.send(std::string(p.path) + "\r");
    if (!terminal_.wait_for_text(p.title_x, 2, p.title, seconds(10))) return 0;
    return terminal_.foreground_group();
  }

  // Waits until the shell has seen its job stop and prompts again.
  bool await_stopped(int job) {
    return terminal_.wait_until(
        [&] {
          return process_state(job) == 'T' && terminal_.screen_text().find("Stopped") != std::string::npos;
        },
        seconds(10));
  }

 private:
  scratch_dir scratch_;
  pty_terminal terminal_;
  int commands_ = 0;
};

class Ownership : public ::testing::TestWithParam<program_case> {};

// bash's kill sends SIGTERM and then SIGCONT to a stopped job. The continue
// must not put the terminal into raw mode again between the two, or the
// shell's line editor saves the raw settings as its own. A race: tried ten
// times in a row.
TEST_P(Ownership, AStoppedProgramKilledFromTheShellLeavesTheShellsSettingsAlone) {
  const program_case& p = GetParam();
  shell_session shell;
  const std::string before = shell.settings();
  ASSERT_NE(before.find(':'), std::string::npos) << before;
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int job = shell.start(p);
    ASSERT_GT(job, 0) << shell.terminal().screen_text();
    ::kill(-job, SIGTSTP);
    ASSERT_TRUE(shell.await_stopped(job)) << shell.terminal().screen_text();
    ASSERT_TRUE(shell.run("kill %1")) << shell.terminal().screen_text();
    EXPECT_TRUE(shell.terminal().wait_until([&] { return ended(job); }, seconds(10)))
        << "still there, state " << process_state(job);
    ASSERT_EQ(shell.settings(), before);
  }
}

struct stop_case {
  const char* label;
  int signal;
};

void PrintTo(const stop_case& s, std::ostream* out) { *out << s.label; }

class OwnershipStop : public ::testing::TestWithParam<std::tuple<program_case, stop_case>> {};

// Stopped (by the shell's Ctrl-Z, a kill -TTOU, a kill -TTIN), then bg: the
// program in the background draws nothing and takes nothing, the shell's
// settings and autowrap are as before. fg brings the screen back at once, as
// it was, without a key; q then ends the program with the settings as before.
TEST_P(OwnershipStop, ThenInTheBackgroundTheShellKeepsItsTerminalAndFgRedrawsAtOnce) {
  const program_case& p = std::get<0>(GetParam());
  const stop_case& stop = std::get<1>(GetParam());
  shell_session shell;
  pty_terminal& t = shell.terminal();
  const std::string before = shell.settings();
  const int job = shell.start(p);
  ASSERT_GT(job, 0) << t.screen_text();
  t.send("4");
  ASSERT_TRUE(t.wait_for_text(58, p.entry_row, "4")) << t.screen_text();

  ::kill(-job, stop.signal);
  ASSERT_TRUE(shell.await_stopped(job)) << t.screen_text();
  const std::size_t stopped_at = t.output().size();
  ASSERT_TRUE(shell.run("bg")) << t.screen_text();
  ASSERT_TRUE(t.wait_until([&] { return process_state(job) == 'S'; })) << "state " << process_state(job);

  // Autowrap is the shell's again: a line of 100 characters goes on below.
  ASSERT_TRUE(shell.run("clear; printf '%0100d\\n' 0")) << t.screen_text();
  EXPECT_TRUE(t.wait_until([&] {
    return t.row(1) == std::string(80, '0') && t.text(1, 2, 20) == std::string(20, '0');
  })) << t.screen_text();
  EXPECT_EQ(shell.settings(), before);
  const std::string in_background = t.output().substr(stopped_at);
  EXPECT_EQ(in_background.find(p.title), std::string::npos) << "drawn from the background";
  EXPECT_EQ(in_background.find("\x1b[?7l"), std::string::npos) << "autowrap turned off from the background";
  EXPECT_NE(process_state(job), 'T') << "stopped in the background";

  t.send("fg\r");
  EXPECT_TRUE(t.wait_until([&] {
    return t.text(p.title_x, 2, 24) == p.title && t.text(58, p.entry_row, 1) == "4" && t.cursor_x() == 59 &&
           t.cursor_y() == p.entry_row;
  })) << "redrawn whole, without a key\n"
      << t.screen_text();

  t.send("q");
  EXPECT_TRUE(t.wait_until([&] { return ended(job); })) << t.screen_text();
  EXPECT_EQ(shell.settings(), before);
}

// Started in the background (`ohms &`) the program leaves the terminal alone
// until fg brings it to the foreground, and then draws at once.
TEST_P(Ownership, StartedInTheBackgroundItWaitsForTheForeground) {
  const program_case& p = GetParam();
  shell_session shell;
  pty_terminal& t = shell.terminal();
  const std::string before = shell.settings();
  ASSERT_TRUE(shell.run("clear; " + std::string(p.path) + " & true")) << t.screen_text();
  ::poll(nullptr, 0, 300);
  EXPECT_EQ(shell.settings(), before);
  EXPECT_EQ(t.output().find(p.title), std::string::npos) << "drawn from the background";

  t.send("fg\r");
  ASSERT_TRUE(t.wait_for_text(p.title_x, 2, p.title)) << t.screen_text();
  ASSERT_TRUE(t.wait_until([&] { return t.cursor_x() == 58 && t.cursor_y() == p.entry_row; }))
      << t.screen_text();
  const int job = t.foreground_group();
  t.send("q");
  EXPECT_TRUE(t.wait_until([&] { return ended(job); })) << t.screen_text();
  EXPECT_EQ(shell.settings(), before);
}

std::string stop_label(const ::testing::TestParamInfo<std::tuple<program_case, stop_case>>& p) {
  return std::string(std::get<0>(p.param).label) + std::get<1>(p.param).label;
}

// The terminal stops reading (a frozen emulator, a stalled ssh link) while
// keys and resizes keep arriving: a SIGTERM still ends the program within a
// second, and the settings are given back first, since that needs no output.
TEST_P(Ownership, ASignalEndsTheProgramWhenTheTerminalReadsNothing) {
  const program_case& p = GetParam();
  pty_terminal t({p.path});
  ASSERT_TRUE(t.wait_for_text(p.title_x, 2, p.title)) << t.screen_text();
  // Whole redraws and echoed keys until the output has stopped growing: the
  // program is stuck with more to write.
  int unread = -1;
  int unchanged = 0;
  for (int i = 0; i < 5000 && unchanged < 50; ++i) {
    t.resize(80 + i % 2, 25);
    t.send_unread(i % 2 ? "\x7f" : "4");
    ::poll(nullptr, 0, 2);
    const int now = t.unread_output();
    unchanged = now == unread ? unchanged + 1 : 0;
    unread = now;
  }
  ASSERT_EQ(unchanged, 50) << "the output never filled up; " << unread << " bytes unread";
  EXPECT_NE(process_state(t.pid()), '?');

  t.signal(SIGTERM);
  const auto end = t.wait_exit_unread(seconds(1));
  ASSERT_TRUE(end) << "still running a second after SIGTERM, state " << process_state(t.pid());
  EXPECT_FALSE(end->exited);
  EXPECT_EQ(end->signal, SIGTERM);
  EXPECT_TRUE(same_settings(t.settings(), t.initial_settings()));
}

struct ending_case {
  const char* name;
  int signal;
};

// Every signal whose default action ends a process ends the program with the
// terminal given back; the program dies of it, as it would without a handler.
TEST_P(Ownership, EverySignalThatEndsAProcessGivesTheTerminalBackFirst) {
  const program_case& p = GetParam();
  const ending_case endings[] = {
      {"SIGTERM", SIGTERM},   {"SIGHUP", SIGHUP},   {"SIGINT", SIGINT},   {"SIGQUIT", SIGQUIT},
      {"SIGUSR1", SIGUSR1},   {"SIGUSR2", SIGUSR2}, {"SIGALRM", SIGALRM}, {"SIGVTALRM", SIGVTALRM},
      {"SIGPROF", SIGPROF},   {"SIGXCPU", SIGXCPU}, {"SIGXFSZ", SIGXFSZ}, {"SIGTRAP", SIGTRAP},
      {"SIGSYS", SIGSYS},     {"SIGIO", SIGIO},     {"SIGPWR", SIGPWR},   {"SIGRTMIN", SIGRTMIN},
      {"SIGRTMAX", SIGRTMAX},
  };
  for (const ending_case& e : endings) {
    SCOPED_TRACE(e.name);
    pty_terminal t({p.path});
    ASSERT_TRUE(t.wait_for_text(p.title_x, 2, p.title)) << t.screen_text();
    EXPECT_FALSE(same_settings(t.settings(), t.initial_settings())) << "raw while running";
    t.signal(e.signal);
    const auto end = t.wait_exit();
    ASSERT_TRUE(end) << "still running";
    EXPECT_FALSE(end->exited);
    EXPECT_EQ(end->signal, e.signal);
    EXPECT_TRUE(same_settings(t.settings(), t.initial_settings()));
    // Autowrap is on again for the shell.
    t.feed("\x1b[1;79Habc");
    EXPECT_EQ(t.character(1, 2), U'c');
  }
}

// A signal the program ignores on purpose changes nothing.
TEST_P(Ownership, ABrokenPipeSignalIsIgnoredAndTheProgramRunsOn) {
  const program_case& p = GetParam();
  pty_terminal t({p.path});
  ASSERT_TRUE(t.wait_for_text(p.title_x, 2, p.title)) << t.screen_text();
  t.signal(SIGPIPE);
  t.send("4");
  EXPECT_TRUE(t.wait_for_text(58, p.entry_row, "4")) << t.screen_text();
  t.send("q");
  EXPECT_TRUE(console::testing::ended_cleanly(t));
}

struct refusal_case {
  const char* label;
  std::vector<std::string> environment;
  const char* says;
};

// Where the terminal cannot place the cursor the programs cannot draw their
// screen: they say so in one line on standard error, end with status 1 and
// leave the terminal as it was.
TEST_P(Ownership, ATerminalThatCannotPlaceTheCursorIsRefusedInOneLine) {
  const program_case& p = GetParam();
  scratch_dir entries;
  const std::filesystem::path source = entries.path() / "nocursor.ti";
  std::ofstream(source) << "nocursor|a printing terminal without cursor addressing,\n\tcols#80, lines#25,\n";
  const std::string compile = "tic -x -o '" + entries.path().string() + "' '" + source.string() + "'";
  ASSERT_EQ(std::system(compile.c_str()), 0);

  const refusal_case cases[] = {
      {"TERM=dumb", {"TERM=dumb"}, "the terminal type 'dumb' cannot place the cursor"},
      {"TERM unset", {"TERM"}, "TERM is not set"},
      {"no cup in terminfo",
       {"TERM=nocursor", "TERMINFO=" + entries.path().string()},
       "the terminal type 'nocursor' cannot place the cursor"},
  };
  const std::string name = std::filesystem::path(p.path).filename().string();
  for (const refusal_case& c : cases) {
    SCOPED_TRACE(c.label);
    pty_terminal t({p.path}, pty_options{80, 25, c.environment, false});
    const auto end = t.wait_exit();
    ASSERT_TRUE(end) << t.screen_text();
    EXPECT_TRUE(end->exited);
    EXPECT_EQ(end->status, 1);
    const std::string expected = name + ": " + c.says;
    EXPECT_EQ(t.row(1).substr(0, expected.size()), expected) << t.screen_text();
    EXPECT_EQ(t.row(2), std::string(80, ' ')) << "one line";
    EXPECT_EQ(t.output().find('\x1b'), std::string::npos) << "no control sequence";
    EXPECT_TRUE(same_settings(t.settings(), t.initial_settings()));
  }
}

INSTANTIATE_TEST_SUITE_P(Both, Ownership, ::testing::ValuesIn(programs), program_label);
INSTANTIATE_TEST_SUITE_P(Both, OwnershipStop,
                         ::testing::Combine(::testing::ValuesIn(programs),
                                            ::testing::Values(stop_case{"Sigtstp", SIGTSTP},
                                                              stop_case{"Sigttou", SIGTTOU},
                                                              stop_case{"Sigttin", SIGTTIN})),
                         stop_label);

}  // namespace
