/*
 * Replays a list of screens through ncurses on a pseudo-terminal and collects the bytes that each
 * step sends. The parent has tic compile a private terminfo entry, forks a child that draws with
 * ncurses on the slave side, and reads the master side into an emulator that checks every update.
 * The two move in lock step: the child reports a step down one pipe, the parent drains the
 * terminal, then answers down the other. Without that wait, bytes of two steps could be counted as
 * one.
 */
#include "bench/curses_replay.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef NCURSES_WIDECHAR
// Has to come before ncurses.h, which declares cchar_t, setcchar and the other wide-character
// calls only when this is set.
#define NCURSES_WIDECHAR 1
#endif
#include <ncurses.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "bench/screen_check.h"
#include "console/cp437.h"
#include "console/palette.h"

namespace bench {

namespace {

// The steps the child reports down its pipe; the parent answers each with one
// byte once it has read what the step sent.
constexpr char step_set_up = 's';
constexpr char step_set_up_bold = 'b';  // set up, bright text colours in bold
constexpr char step_opened = 'o';       // the blank screen refreshed
constexpr char step_update = 'u';
constexpr char step_given_back = 'g';
constexpr char step_failed = 'f';

void report(int fd, char step) {
  while (::write(fd, &step, 1) < 0 && errno == EINTR) {
  }
}

// The value of the byte is not looked at. End of file also ends the wait, so a child whose parent
// has closed its end does not hang here.
void await_answer(int fd) {
  char answer = 0;
  while (::read(fd, &answer, 1) < 0 && errno == EINTR) {
  }
}

// A private terminfo directory with one entry: `term`'s own, less the
// alternate screen (smcup and rmcup cancelled), with the capabilities
// `added`, compiled by ncurses' tic. Everything else ncurses reads from it is
// the system entry's.
class compiled_entry {
 public:
  // If the directory cannot be made, directory_ stays empty and made_ false, and the destructor
  // then has nothing to remove.
  explicit compiled_entry(const curses_entry& entry) : term_(entry.term), name_(entry.term + "-bench") {
    char pattern[] = "/tmp/resistor-bench-terminfo-XXXXXX";
    if (!::mkdtemp(pattern)) return;
    directory_ = pattern;
    // For the term "xterm" the entry is named "xterm-bench". In terminfo source what stands before
    // use= wins over the entry it names, so the cancelled and added capabilities must come first.
    const std::string source = directory_ + "/entry.src";
    std::ofstream(source) << name_ << "|" << entry.term << " on its own screen,\n\tsmcup@, rmcup@, "
                          << entry.added << "\n\tuse=" << entry.term << ",\n";
    const std::string command = "tic -x -o '" + directory_ + "' '" + source + "' >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
  }
  ~compiled_entry() {
    std::error_code ignored;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
  }
  // A copy would remove the directory a second time, or while the other object still needs it.
  compiled_entry(const compiled_entry&) = delete;
  compiled_entry& operator=(const compiled_entry&) = delete;

  bool made() const { return made_; }
  const std::string& directory() const { return directory_; }
  const std::string& term() const { return term_; }
  const std::string& name() const { return name_; }

 private:
  std::string term_;
  std::string name_;
  std::string directory_;
  bool made_ = false;
};

// The cell the screen has most of among its spaces (the one ncurses gets as
// the window's background); the programs' cleared screen gives light gray on black.
console::cell commonest_blank(const console::screen& model) {
  std::array<int, 256> count{};
  for (int y = 1; y <= console::rows; ++y)
    for (int x = 1; x <= console::columns; ++x)
      if (model.at(x, y).ch == ' ') ++count[model.at(x, y).attr];
  // The search starts from the cleared look and moves only on a strictly greater count, so that
  // look wins ties and is the answer for a screen without spaces. With 900 blanks each of two
  // other looks and 200 cleared ones, the lower attribute wins.
  int best = console::cell{}.attr;
  for (int a = 0; a < 256; ++a)
    if (count[static_cast<std::size_t>(a)] > count[static_cast<std::size_t>(best)]) best = a;
  return {' ', static_cast<std::uint8_t>(best)};
}

// The colour pairs the screens need, numbered from 1 in the order first met:
// as few as an eight-colour entry's 64 allow.
class pairs {
 public:
  // The first attribute gets 1, the next new one 2, and a repeated one keeps its number. Pair 0 is
  // never handed out, as it stands for the terminal's own colours.
  int of(std::uint8_t attr) {
    const auto [at, added] = numbers_.try_emplace(attr, static_cast<int>(numbers_.size()) + 1);
    return at->second;
  }
  const std::map<std::uint8_t, int>& all() const { return numbers_; }

 private:
  std::map<std::uint8_t, int> numbers_;
};

// Runs in the forked child and leaves only through _exit, so the child never runs the parent's
// destructors, one of which removes the terminfo directory.
[[noreturn]] void run_curses(int slave, const std::vector<console::screen>& updates, colour_mode mode,
                             const compiled_entry& entry, curses_opening opening, int report_fd,
                             int answer_fd) {
  std::setlocale(LC_ALL, "C.UTF-8");
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  ::setenv("TERM", entry.term().c_str(), 1);
  ::setenv("TERMINFO", entry.directory().c_str(), 1);
  FILE* out = ::fdopen(slave, "w");
  FILE* in = ::fdopen(::dup(slave), "r");
  // newterm returns null on failure where initscr would end the process, so the failure can still
  // be reported to the parent.
  SCREEN* s = out && in ? newterm(entry.name().c_str(), out, in) : nullptr;
  if (!s) {
    report(report_fd, step_failed);
    ::_exit(1);
  }
  set_term(s);
  // The same input settings as the console's raw mode; none of them sends a byte.
  raw();
  noecho();
  nonl();
  // Keeps ncurses from looking for waiting input during a refresh, which could put off part of an
  // update.
  typeahead(-1);
  start_color();
  use_default_colors();

  // The programs' cleared light gray on black goes out in the terminal's own
  // colours, as pair 0; every other look gets a pair of its own.
  const bool eight = mode == colour_mode::indexed && COLORS < 16;
  // All screens are walked before anything is drawn, so a pair that cannot be made fails during
  // set-up, and cchar_of later finds its attributes already numbered.
  pairs numbers;
  for (const console::screen& model : updates)
    for (int y = 1; y <= console::rows; ++y)
      for (int x = 1; x <= console::columns; ++x)
        if (model.at(x, y) != console::cell{}) numbers.of(model.at(x, y).attr);
  for (const auto& [attr, pair] : numbers.all()) {
    const auto text = static_cast<std::size_t>(console::text_colour(attr));
    const auto background = static_cast<std::size_t>(console::background_colour(attr));
    // In direct colour the colour number is the RGB value itself, too large for the short that
    // init_pair takes. With eight colours the mask drops the bright bit, 12 & 7 = 4 for example,
    // and cchar_of makes up for it with bold.
    int ok = ERR;
    if (mode == colour_mode::truecolor)
      ok = init_extended_pair(pair, static_cast<int>(console::text_mode_palette[text]),
                              static_cast<int>(console::text_mode_palette[background]));
    else
      ok = init_extended_pair(pair, console::ansi_index(static_cast<int>(text)) & (eight ? 7 : 15),
                              console::ansi_index(static_cast<int>(background)));
    if (ok == ERR) {
      endwin();
      report(report_fd, step_failed);
      ::_exit(1);
    }
  }
  report(report_fd, eight ? step_set_up_bold : step_set_up);
  await_answer(answer_fd);

  const auto cchar_of = [&](console::cell c) {
    const wchar_t text[2] = {static_cast<wchar_t>(console::cp437_to_unicode(c.ch)), L'\0'};
    // Only a cell wholly equal to the cleared one takes pair 0; a letter in light gray on black
    // has a pair with those colours spelled out.
    const int pair = c == console::cell{} ? 0 : numbers.of(c.attr);
    const attr_t bold = eight && console::text_colour(c.attr) >= 8 ? A_BOLD : A_NORMAL;
    cchar_t made{};
    setcchar(&made, text, bold, 0, &pair);
    return made;
  };
  if (opening == curses_opening::blank_screen_first) {
    const cchar_t background = cchar_of(commonest_blank(updates.front()));
    bkgrnd(&background);
    erase();
    refresh();
    report(report_fd, step_opened);
    await_answer(answer_fd);
  }
  std::array<cchar_t, console::columns> row{};
  for (const console::screen& model : updates) {
    // Set before the cells are written, because bkgrnd also changes the cells already in the
    // window.
    const cchar_t background = cchar_of(commonest_blank(model));
    bkgrnd(&background);
    for (int y = 1; y <= console::rows; ++y) {
      for (int x = 1; x <= console::columns; ++x)
        row[static_cast<std::size_t>(x - 1)] = cchar_of(model.at(x, y));
      mvadd_wchnstr(y - 1, 0, row.data(), console::columns);
    }
    // Comes after the last cell, since refresh leaves the terminal's cursor where the window's
    // cursor stands.
    move(model.cursor.y - 1, model.cursor.x - 1);
    refresh();
    report(report_fd, step_update);
    await_answer(answer_fd);
  }
  endwin();
  report(report_fd, step_given_back);
  await_answer(answer_fd);
  delscreen(s);
  ::_exit(0);
}

}  // namespace

std::string curses_library_version() { return curses_version(); }

std::optional<curses_result> curses_replay(const std::vector<console::screen>& updates, colour_mode mode,
                                           const curses_entry& wanted, curses_opening opening,
                                           bool linux_console, std::string& why) {
  // Lives until this function returns, after the child has been waited for, so the directory is
  // there as long as ncurses may read it.
  const compiled_entry entry(wanted);
  if (!entry.made()) {
    why = "tic could not make " + wanted.term + "'s entry for the benchmark";
    return std::nullopt;
  }
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = console::columns;
  size.ws_row = console::rows;
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    why = "openpty failed";
    return std::nullopt;
  }
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  // The console's raw mode, so that both sides write through the same line settings.
  termios raw{};
  ::tcgetattr(slave, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slave, TCSANOW, &raw);

  // The child writes reports and reads answers, the parent the reverse. Each side closes the ends
  // it does not use, so that a read sees end of file once the other side is gone.
  int reports[2], answers[2];
  if (::pipe(reports) != 0 || ::pipe(answers) != 0) {
    why = "pipe failed";
    return std::nullopt;
  }
  // Empties the stdio buffers so that the child does not inherit a copy of pending output.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(master);
    ::close(reports[0]);
    ::close(answers[1]);
    run_curses(slave, updates, mode, entry, opening, reports[1], answers[0]);
  }
  ::close(slave);
  ::close(reports[1]);
  ::close(answers[0]);

  shown_screen shown;
  if (linux_console) shown.read_as_linux_console();
  curses_result result;
  // Filled only when the child reports the terminal given back; leaving the loop any other way
  // returns empty.
  std::optional<curses_result> done;
  std::size_t next = 0;
  for (;;) {
    char step = 0;
    const ssize_t got = ::read(reports[0], &step, 1);
    if (got < 0 && errno == EINTR) continue;
    // A child that dies without a report shows up as end of file and is treated like a reported
    // failure.
    if (got <= 0 || step == step_failed) {
      why = "ncurses could not start with TERM=" + wanted.term + " and its colour pairs";
      break;
    }
    std::string bytes;
    if (step == step_update) {
      // The child reports one update per screen, in order, so next is the index of the screen now
      // due.
      if (!drain_until_shown(master, shown, updates[next], bytes, why)) {
        why = "ncurses, update " + std::to_string(next) + ": " + why;
        break;
      }
      result.trace.updates.push_back(bytes);
      ++next;
    } else {
      // Must reach the emulator before the first screen is compared, or bright text sent as bold
      // would not match.
      if (step == step_set_up_bold) {
        result.bold_is_bright = true;
        shown.show_bold_as_bright();
      }
      drain_quiet(master, shown, bytes);
      (step == step_given_back ? result.trace.give_back : result.trace.set_up) += bytes;
    }
    // Sent only after the drain, as it lets the child go on to write the next step's bytes.
    report(answers[1], 'k');
    if (step == step_given_back) {
      done = result;
      break;
    }
  }
  ::close(reports[0]);
  ::close(answers[1]);
  // After a failure the child may be blocked writing to a terminal that is no longer read, and the
  // wait below would then never end.
  if (!done) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ::close(master);
  return done;
}

}  // namespace bench
