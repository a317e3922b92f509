#include "bench/curses_replay.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef NCURSES_WIDECHAR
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

#include "bench/screen_check.h"
#include "console/cp437.h"
#include "console/palette.h"

namespace bench {

namespace {

// One pair per text colour and background: pair 1 + text * 8 + background.
constexpr int pair_of(std::uint8_t attr) {
  return 1 + console::text_colour(attr) * 8 + console::background_colour(attr);
}

// The steps the child reports down its pipe; the parent answers each with one
// byte once it has read what the step sent.
constexpr char step_set_up = 's';
constexpr char step_update = 'u';
constexpr char step_given_back = 'g';
constexpr char step_failed = 'f';

void report(int fd, char step) {
  while (::write(fd, &step, 1) < 0 && errno == EINTR) {
  }
}

void await_answer(int fd) {
  char answer = 0;
  while (::read(fd, &answer, 1) < 0 && errno == EINTR) {
  }
}

[[noreturn]] void run_curses(int slave, const std::vector<console::screen>& updates, colour_mode mode,
                             const char* term, int report_fd, int answer_fd) {
  std::setlocale(LC_ALL, "C.UTF-8");
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  FILE* out = ::fdopen(slave, "w");
  FILE* in = ::fdopen(::dup(slave), "r");
  SCREEN* s = out && in ? newterm(term, out, in) : nullptr;
  if (!s) {
    report(report_fd, step_failed);
    ::_exit(1);
  }
  set_term(s);
  // The same input settings as the console's raw mode; none of them sends a byte.
  raw();
  noecho();
  nonl();
  typeahead(-1);
  start_color();
  use_default_colors();
  for (int text = 0; text < 16; ++text) {
    for (int background = 0; background < 8; ++background) {
      const int pair = 1 + text * 8 + background;
      if (mode == colour_mode::truecolor)
        init_extended_pair(
            pair, static_cast<int>(console::text_mode_palette[static_cast<std::size_t>(text)]),
            static_cast<int>(console::text_mode_palette[static_cast<std::size_t>(background)]));
      else
        init_extended_pair(pair, console::ansi_index(text), console::ansi_index(background));
    }
  }
  report(report_fd, step_set_up);
  await_answer(answer_fd);

  std::array<cchar_t, console::columns> row{};
  for (const console::screen& model : updates) {
    for (int y = 1; y <= console::rows; ++y) {
      for (int x = 1; x <= console::columns; ++x) {
        const console::cell c = model.at(x, y);
        const wchar_t text[2] = {static_cast<wchar_t>(console::cp437_to_unicode(c.ch)), L'\0'};
        // The programs' cleared light gray on black goes out in the terminal's
        // own colours; ncurses gives them as pair 0.
        const int pair = c == console::cell{} ? 0 : pair_of(c.attr);
        setcchar(&row[static_cast<std::size_t>(x - 1)], text, A_NORMAL, 0, &pair);
      }
      mvadd_wchnstr(y - 1, 0, row.data(), console::columns);
    }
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

std::size_t byte_trace::total() const {
  std::size_t n = set_up.size() + give_back.size();
  for (const std::string& u : updates) n += u.size();
  return n;
}

std::optional<byte_trace> curses_replay(const std::vector<console::screen>& updates, colour_mode mode,
                                        const std::string& term, std::string& why) {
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

  int reports[2], answers[2];
  if (::pipe(reports) != 0 || ::pipe(answers) != 0) {
    why = "pipe failed";
    return std::nullopt;
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(master);
    ::close(reports[0]);
    ::close(answers[1]);
    run_curses(slave, updates, mode, term.c_str(), reports[1], answers[0]);
  }
  ::close(slave);
  ::close(reports[1]);
  ::close(answers[0]);

  shown_screen shown;
  byte_trace trace;
  std::optional<byte_trace> result;
  std::size_t next = 0;
  for (;;) {
    char step = 0;
    const ssize_t got = ::read(reports[0], &step, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || step == step_failed) {
      why = "ncurses could not start with TERM=" + term;
      break;
    }
    std::string bytes;
    if (step == step_update) {
      if (!drain_until_shown(master, shown, updates[next], bytes, why)) {
        why = "ncurses, update " + std::to_string(next) + ": " + why;
        break;
      }
      trace.updates.push_back(bytes);
      ++next;
    } else {
      drain_quiet(master, shown, bytes);
      (step == step_set_up ? trace.set_up : trace.give_back) = bytes;
    }
    report(answers[1], 'k');
    if (step == step_given_back) {
      result = trace;
      break;
    }
  }
  ::close(reports[0]);
  ::close(answers[1]);
  if (!result) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  ::close(master);
  return result;
}

}  // namespace bench
