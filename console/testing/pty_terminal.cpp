#include "console/testing/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <ostream>

#include <gtest/gtest.h>

#include "console/terminal/signals.h"

namespace console::testing {

namespace {

using std::chrono::milliseconds;
using clock = std::chrono::steady_clock;

// Conditions that do not depend on output (a process state, the settings)
// are looked at this often while nothing arrives.
constexpr milliseconds tick{10};

constexpr std::array<rgb, 16> text_mode_palette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

struct vterm_free_deleter {
  void operator()(VTerm* vt) const { vterm_free(vt); }
};

void append_utf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int code_points(std::string_view utf8) {
  return static_cast<int>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The environment as execve takes it: the defaults, then the test's entries.
std::vector<std::string> environment_for(const std::vector<std::string>& entries) {
  std::map<std::string, std::string> variables = {
      {"TERM", "xterm-256color"}, {"COLORTERM", "truecolor"}, {"LANG", "C.UTF-8"}};
  for (const std::string& entry : entries) {
    const auto equals = entry.find('=');
    if (equals == std::string::npos)
      variables.erase(entry);
    else
      variables[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  std::vector<std::string> result;
  for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
  return result;
}

std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// In the child, between fork and exec: system calls on prepared data, no allocation.

[[noreturn]] void child_fail(const char* what) {
  const char* reason = std::strerror(errno);
  [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, what, std::strlen(what));
  ignored = ::write(STDERR_FILENO, ": ", 2);
  ignored = ::write(STDERR_FILENO, reason, std::strlen(reason));
  ignored = ::write(STDERR_FILENO, "\r\n", 2);
  ::_exit(127);
}

void default_signals() {
  for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Leads the session as a job-control shell would: the program runs in its own
// process group in the foreground; its end is passed on as this process's.
[[noreturn]] void run_as_job(char* const* argv, char* const* envp, int report_fd) {
  for (int s : {SIGHUP, SIGTTOU, SIGTTIN, SIGTSTP}) ::signal(s, SIG_IGN);
  const pid_t job = ::fork();
  if (job < 0) child_fail("fork");
  if (job == 0) {
    ::setpgid(0, 0);
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
    default_signals();
    ::execve(argv[0], argv, envp);
    child_fail(argv[0]);
  }
  ::setpgid(job, job);
  ::tcsetpgrp(STDIN_FILENO, job);
  [[maybe_unused]] const ssize_t ignored = ::write(report_fd, &job, sizeof job);
  ::close(report_fd);
  int status = 0;
  while (::waitpid(job, &status, 0) < 0) {
    if (errno != EINTR) ::_exit(127);
  }
  if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
  const int died_of = WTERMSIG(status);
  ::signal(died_of, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, died_of);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::kill(::getpid(), died_of);
  ::_exit(128 + died_of);
}

[[noreturn]] void run_child(int master, int slave, char* const* argv, char* const* envp, bool as_job,
                            int report_fd) {
  ::close(master);
  if (::login_tty(slave) != 0) child_fail("login_tty");
  default_signals();
  // A crash the tests bring about on purpose leaves no core file behind.
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  if (as_job) run_as_job(argv, envp, report_fd);
  ::execve(argv[0], argv, envp);
  child_fail(argv[0]);
}

}  // namespace

void PrintTo(cursor_shape shape, std::ostream* out) {
  *out << (shape == cursor_shape::block ? "block" : shape == cursor_shape::underline ? "underline" : "bar");
}

rgb text_mode_rgb(int colour) { return text_mode_palette.at(static_cast<std::size_t>(colour & 0x0F)); }

struct pty_terminal::impl {
  unique_fd master;
  unique_fd slave;  // kept open, so that output stays readable after the program ends
  pid_t leader = -1;
  pid_t program = -1;
  std::optional<exit_result> result;
  termios initial{};

  std::unique_ptr<VTerm, vterm_free_deleter> vt;
  VTermScreen* screen = nullptr;
  VTermState* state = nullptr;
  VTermScreenCallbacks callbacks{};
  std::string output;
  bool cursor_visible = true;
  bool cursor_blinking = true;
  cursor_shape shape = cursor_shape::block;
  int scrolled = 0;
  int bells = 0;

  static int on_termprop(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<impl*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible = value->boolean;
    if (prop == VTERM_PROP_CURSORBLINK) self->cursor_blinking = value->boolean;
    if (prop == VTERM_PROP_CURSORSHAPE) {
      self->shape = value->number == VTERM_PROP_CURSORSHAPE_UNDERLINE  ? cursor_shape::underline
                    : value->number == VTERM_PROP_CURSORSHAPE_BAR_LEFT ? cursor_shape::bar
                                                                       : cursor_shape::block;
    }
    return 1;
  }
  static int on_pushline(int, const VTermScreenCell*, void* user) {
    ++static_cast<impl*>(user)->scrolled;
    return 1;
  }
  static int on_bell(void* user) {
    ++static_cast<impl*>(user)->bells;
    return 1;
  }
  // The programs under test send no queries; whatever the emulator would
  // answer is dropped rather than typed back at them.
  static void on_emulator_output(const char*, size_t, void*) {}

  void start_emulator(int columns, int rows) {
    vt.reset(vterm_new(rows, columns));
    vterm_set_utf8(vt.get(), 1);
    vterm_output_set_callback(vt.get(), on_emulator_output, nullptr);
    screen = vterm_obtain_screen(vt.get());
    state = vterm_obtain_state(vt.get());
    callbacks.settermprop = on_termprop;
    callbacks.sb_pushline = on_pushline;
    callbacks.bell = on_bell;
    vterm_screen_set_callbacks(screen, &callbacks, this);
    vterm_screen_reset(screen, 1);
  }

  // Reads all there is into the emulator, waiting up to `wait` for the first
  // byte. Nothing after a hang-up.
  void pump(milliseconds wait) {
    if (!master) return;
    pollfd readable{master.get(), POLLIN, 0};
    if (::poll(&readable, 1, static_cast<int>(wait.count())) <= 0) return;
    std::array<char, 65536> chunk;
    for (;;) {
      const ssize_t got = ::read(master.get(), chunk.data(), chunk.size());
      if (got > 0) {
        output.append(chunk.data(), static_cast<std::size_t>(got));
        vterm_input_write(vt.get(), chunk.data(), static_cast<std::size_t>(got));
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      return;  // EAGAIN: all read; EIO: the slave side is gone
    }
  }

  void reap() {
    if (result || leader < 0) return;
    int status = 0;
    if (::waitpid(leader, &status, WNOHANG) != leader) return;
    exit_result r;
    r.exited = WIFEXITED(status);
    r.status = r.exited ? WEXITSTATUS(status) : 0;
    r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    result = r;
  }

  VTermScreenCell cell_at(int x, int y) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{y - 1, x - 1}, &cell);
    return cell;
  }

  VTermColor shown_foreground(int x, int y) const {
    const VTermScreenCell c = cell_at(x, y);
    return c.attrs.reverse ? c.bg : c.fg;
  }
  VTermColor shown_background(int x, int y) const {
    const VTermScreenCell c = cell_at(x, y);
    return c.attrs.reverse ? c.fg : c.bg;
  }

  rgb to_rgb(VTermColor colour) const {
    vterm_screen_convert_color_to_rgb(screen, &colour);
    return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
  }
};

pty_terminal::pty_terminal(std::vector<std::string> argv, int columns, int rows,
                           std::vector<std::string> environment)
    : pty_terminal(std::move(argv), pty_options{columns, rows, std::move(environment), false}) {}

pty_terminal::pty_terminal(std::vector<std::string> argv, const pty_options& options)
    : impl_(std::make_unique<impl>()) {
  impl_->start_emulator(options.columns, options.rows);

  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "openpty: " << std::strerror(errno);
    return;
  }
  impl_->master = unique_fd(master);
  impl_->slave = unique_fd(slave);
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave, F_SETFD, FD_CLOEXEC);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  ::tcgetattr(slave, &impl_->initial);

  std::vector<std::string> environment = environment_for(options.environment);
  std::vector<char*> argv_pointers = pointers_to(argv);
  std::vector<char*> envp_pointers = pointers_to(environment);

  int report[2] = {-1, -1};
  if (options.as_job && ::pipe2(report, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return;
  }
  unique_fd report_read(report[0]);
  unique_fd report_write(report[1]);

  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    return;
  }
  if (child == 0)
    run_child(master, slave, argv_pointers.data(), envp_pointers.data(), options.as_job, report_write.get());

  impl_->leader = child;
  impl_->program = child;
  if (options.as_job) {
    report_write.reset();
    pollfd reported{report_read.get(), POLLIN, 0};
    pid_t job = -1;
    if (::poll(&reported, 1, 5000) > 0 &&
        ::read(report_read.get(), &job, sizeof job) == static_cast<ssize_t>(sizeof job))
      impl_->program = job;
    else
      ADD_FAILURE() << "the stand-in shell reported no job";
  }
}

pty_terminal::~pty_terminal() {
  impl_->reap();
  if (impl_->leader > 0 && !impl_->result) {
    if (impl_->program != impl_->leader) ::kill(impl_->program, SIGKILL);
    ::kill(impl_->leader, SIGKILL);
    int status = 0;
    while (::waitpid(impl_->leader, &status, 0) < 0 && errno == EINTR) {
    }
  } else if (impl_->program != impl_->leader && impl_->program > 0) {
    // The stand-in ended, and with it normally the job; make sure of it.
    ::kill(impl_->program, SIGKILL);
  }
}

void pty_terminal::send(std::string_view bytes) {
  const auto deadline = clock::now() + std::chrono::seconds(1);
  while (!bytes.empty() && impl_->master) {
    const ssize_t put = ::write(impl_->master.get(), bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN && clock::now() < deadline) {
      // The program reads slowly; keep reading its output meanwhile.
      impl_->pump(tick);
      continue;
    }
    ADD_FAILURE() << "could not type " << bytes.size() << " bytes: " << std::strerror(errno);
    return;
  }
}

void pty_terminal::send_all(std::string_view bytes, milliseconds limit) {
  const auto deadline = clock::now() + limit;
  const std::size_t typed = bytes.size();
  while (!bytes.empty() && impl_->master) {
    const ssize_t put = ::write(impl_->master.get(), bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
      impl_->pump(milliseconds(0));
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN && clock::now() < deadline) {
      // The program's input is full: wait for room, or for output to read,
      // which the program may be waiting to write before it reads again.
      pollfd master{impl_->master.get(), POLLIN | POLLOUT, 0};
      ::poll(&master, 1, static_cast<int>(tick.count()));
      impl_->pump(milliseconds(0));
      continue;
    }
    break;
  }
  if (!bytes.empty())
    ADD_FAILURE() << "typed " << typed - bytes.size() << " of " << typed << " bytes"
                  << (impl_->master ? " in the time allowed" : " before the hang-up");
}

bool pty_terminal::wait_until(const std::function<bool()>& done, milliseconds limit) {
  const auto deadline = clock::now() + limit;
  for (;;) {
    if (done()) return true;
    const auto now = clock::now();
    if (now >= deadline) return false;
    const auto left = std::chrono::ceil<milliseconds>(deadline - now);
    const milliseconds wait = std::min(left, tick);
    if (impl_->master) {
      impl_->pump(wait);
    } else {
      // Nothing to read any more; only the program's state can still change.
      ::poll(nullptr, 0, static_cast<int>(wait.count()));
    }
  }
}

bool pty_terminal::wait_for_text(int x, int y, std::string_view text, milliseconds limit) {
  const int length = code_points(text);
  return wait_until([&] { return this->text(x, y, length) == text; }, limit);
}

std::optional<exit_result> pty_terminal::wait_exit(milliseconds limit) {
  wait_until(
      [&] {
        impl_->reap();
        return impl_->result.has_value();
      },
      limit);
  // What the program wrote last may still be on its way.
  if (impl_->result) impl_->pump(milliseconds(0));
  return impl_->result;
}

std::size_t pty_terminal::send_unread(std::string_view bytes) {
  std::size_t typed = 0;
  while (typed < bytes.size() && impl_->master) {
    const ssize_t put = ::write(impl_->master.get(), bytes.data() + typed, bytes.size() - typed);
    if (put > 0) {
      typed += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    break;
  }
  return typed;
}

int pty_terminal::unread_output() const {
  int waiting = 0;
  if (!impl_->master || ::ioctl(impl_->master.get(), FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

std::optional<exit_result> pty_terminal::wait_exit_unread(milliseconds limit) {
  const auto deadline = clock::now() + limit;
  for (;;) {
    impl_->reap();
    if (impl_->result || clock::now() >= deadline) return impl_->result;
    ::poll(nullptr, 0, static_cast<int>(tick.count()));
  }
}

std::string pty_terminal::text(int x, int y, int length) const {
  std::string out;
  for (int i = 0; i < length; ++i) append_utf8(character(x + i, y), out);
  return out;
}

std::string pty_terminal::row(int y) const {
  int rows = 0, columns = 0;
  vterm_get_size(impl_->vt.get(), &rows, &columns);
  return text(1, y, columns);
}

std::string pty_terminal::screen_text() const {
  int rows = 0, columns = 0;
  vterm_get_size(impl_->vt.get(), &rows, &columns);
  std::string out;
  for (int y = 1; y <= rows; ++y) out += row(y) + "\n";
  out += "cursor at " + std::to_string(cursor_x()) + "," + std::to_string(cursor_y()) + "\n";
  return out;
}

char32_t pty_terminal::character(int x, int y) const {
  const VTermScreenCell cell = impl_->cell_at(x, y);
  const std::uint32_t c = cell.chars[0];
  return c == 0 || c == static_cast<std::uint32_t>(-1) ? U' ' : static_cast<char32_t>(c);
}

rgb pty_terminal::foreground(int x, int y) const { return impl_->to_rgb(impl_->shown_foreground(x, y)); }

rgb pty_terminal::background(int x, int y) const { return impl_->to_rgb(impl_->shown_background(x, y)); }

bool pty_terminal::default_foreground(int x, int y) const {
  const VTermColor c = impl_->shown_foreground(x, y);
  return (c.type & VTERM_COLOR_DEFAULT_MASK) != 0;
}

bool pty_terminal::default_background(int x, int y) const {
  const VTermColor c = impl_->shown_background(x, y);
  return (c.type & VTERM_COLOR_DEFAULT_MASK) != 0;
}

rgb pty_terminal::palette(int index) const {
  VTermColor colour{};
  vterm_state_get_palette_color(impl_->state, index, &colour);
  return impl_->to_rgb(colour);
}

int pty_terminal::cursor_x() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(impl_->state, &pos);
  return pos.col + 1;
}

int pty_terminal::cursor_y() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(impl_->state, &pos);
  return pos.row + 1;
}

bool pty_terminal::cursor_visible() const { return impl_->cursor_visible; }
cursor_shape pty_terminal::cursor_style() const { return impl_->shape; }
bool pty_terminal::cursor_blinking() const { return impl_->cursor_blinking; }
int pty_terminal::scrolled_lines() const { return impl_->scrolled; }
int pty_terminal::bells() const { return impl_->bells; }

void pty_terminal::emulate_output(std::string_view bytes) {
  vterm_input_write(impl_->vt.get(), bytes.data(), bytes.size());
}

void pty_terminal::resize(int columns, int rows) {
  vterm_set_size(impl_->vt.get(), rows, columns);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (impl_->master && ::ioctl(impl_->master.get(), TIOCSWINSZ, &size) != 0)
    ADD_FAILURE() << "TIOCSWINSZ: " << std::strerror(errno);
}

void pty_terminal::signal(int number) {
  if (impl_->program > 0) ::kill(impl_->program, number);
}

void pty_terminal::hang_up() { impl_->master.reset(); }

termios pty_terminal::settings() const {
  termios now{};
  if (::tcgetattr(impl_->slave.get(), &now) != 0) ADD_FAILURE() << "tcgetattr: " << std::strerror(errno);
  return now;
}

termios pty_terminal::initial_settings() const { return impl_->initial; }

const std::string& pty_terminal::output() const { return impl_->output; }

int pty_terminal::pid() const { return impl_->program; }

int pty_terminal::foreground_group() const { return impl_->master ? ::tcgetpgrp(impl_->master.get()) : -1; }

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_line == b.c_line &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace console::testing
