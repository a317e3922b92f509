#include "console/testing/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace console::testing {

namespace {

using clock = std::chrono::steady_clock;

// In the child, between fork and exec: system calls on prepared data, no allocation.

[[noreturn]] void child_fail(const char* what) {
  // errno is read before the first write, which may change it. After login_tty standard error is
  // the pseudo-terminal, so the message appears in the program's output. _exit skips the exit
  // handlers and stream buffers copied from the parent.
  const char* reason = std::strerror(errno);
  [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, what, std::strlen(what));
  ignored = ::write(STDERR_FILENO, ": ", 2);
  ignored = ::write(STDERR_FILENO, reason, std::strlen(reason));
  ignored = ::write(STDERR_FILENO, "\r\n", 2);
  ::_exit(127);
}

// exec keeps ignored signals ignored and the blocked mask as it was, so without this the program
// would inherit the test runner's. SIGKILL and SIGSTOP refuse the call, which changes nothing.
void default_signals() {
  for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Leads the session as a job-control shell would: the program runs in its own
// process group in the foreground; its end is passed on as this process's.
[[noreturn]] void run_as_job(char* const* argv, char* const* envp, int report_fd) {
  // SIGHUP is ignored to outlive a hangup. SIGTTOU is ignored because tcsetpgrp from a background
  // group raises it, and its default action would stop the caller.
  for (int s : {SIGHUP, SIGTTOU, SIGTTIN, SIGTSTP}) ::signal(s, SIG_IGN);
  const pid_t job = ::fork();
  if (job < 0) child_fail("fork");
  // Both sides of the fork set the process group and the foreground, so it does not matter which
  // runs first: the job is in the foreground before it execs and before its pid is reported.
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
  // Without WUNTRACED a stopped job does not end this wait, only a finished one does.
  while (::waitpid(job, &status, 0) < 0) {
    if (errno != EINTR) ::_exit(127);
  }
  if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
  // Dies of the same signal, so that the parent's waitpid sees what the job met: a job killed by
  // signal 15 gives signal 15 here too. The default action and the unblocking are needed for kill
  // to take effect; should the process survive it, the status is 128 + 15 = 143.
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
  // Starts a new session, makes the slave its controlling terminal and puts it on descriptors 0 to
  // 2.
  if (::login_tty(slave) != 0) child_fail("login_tty");
  default_signals();
  // A crash the tests bring about on purpose leaves no core file behind.
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  if (as_job) run_as_job(argv, envp, report_fd);
  ::execve(argv[0], argv, envp);
  // execve returns only on failure. The constructor does not learn of it: it shows as this message
  // on the terminal and exit status 127.
  child_fail(argv[0]);
}

// The stat line of a process after its command name, which may hold spaces.
std::vector<std::string> stat_fields(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(file, line);
  // The last parenthesis is the one that counts, as the name may hold some itself: "7 (a) b) S 1"
  // leaves "S 1". A process that is gone gives an empty line and so no fields.
  const auto after_name = line.rfind(')');
  if (after_name == std::string::npos || after_name + 2 >= line.size()) return {};
  std::istringstream fields(line.substr(after_name + 2));
  return {std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
}

}  // namespace

std::vector<std::string> environment_from(std::map<std::string, std::string> defaults,
                                          const std::vector<std::string>& entries) {
  for (const std::string& entry : entries) {
    // Splits at the first equals sign, so "A=b=c" sets A to "b=c". Later entries win over earlier
    // ones, and removing an absent name does nothing.
    const auto equals = entry.find('=');
    if (equals == std::string::npos)
      defaults.erase(entry);
    else
      defaults[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  std::vector<std::string> result;
  for (const auto& [name, value] : defaults) result.push_back(name + "=" + value);
  return result;
}

std::vector<char*> exec_pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

pty_process::pty_process(const pty_start& start) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(start.columns);
  size.ws_row = static_cast<unsigned short>(start.rows);
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    failure_ = std::string("openpty: ") + std::strerror(errno);
    return;
  }
  // Owned from here on, so the early returns below close both. Close-on-exec keeps these
  // descriptors out of the program, and the non-blocking master is what lets the read and write
  // loops stop at EAGAIN. The settings are taken before the fork, while the program cannot have
  // changed them.
  master_ = unique_fd(master);
  slave_ = unique_fd(slave);
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave, F_SETFD, FD_CLOEXEC);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  ::tcgetattr(slave, &initial_);

  // Everything the child needs is prepared before the fork.
  std::vector<std::string> argv = start.argv;
  std::vector<std::string> environment = start.environment;
  std::vector<char*> argv_pointers = exec_pointers(argv);
  std::vector<char*> envp_pointers = exec_pointers(environment);

  int report[2] = {-1, -1};
  if (start.as_job && ::pipe2(report, O_CLOEXEC) != 0) {
    failure_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  unique_fd report_read(report[0]);
  unique_fd report_write(report[1]);

  started_at_ = clock::now();
  const pid_t child = ::fork();
  if (child < 0) {
    failure_ = std::string("fork: ") + std::strerror(errno);
    return;
  }
  if (child == 0)
    run_child(master, slave, argv_pointers.data(), envp_pointers.data(), start.as_job, report_write.get());

  leader_ = child;
  if (!start.as_job) {
    program_ = child;
    return;
  }
  report_write.reset();
  pollfd reported{report_read.get(), POLLIN, 0};
  pid_t job = -1;
  if (::poll(&reported, 1, 5000) > 0 &&
      ::read(report_read.get(), &job, sizeof job) == static_cast<ssize_t>(sizeof job))
    program_ = job;
  else
    failure_ = "the stand-in shell reported no job";
}

pty_process::~pty_process() {
  // Collects an ending not yet seen. If result_ is still empty after this, the leader is not
  // reaped and its pid cannot have been reused.
  reaped();
  if (leader_ > 0 && !result_) {
    if (program_ > 0 && program_ != leader_) ::kill(program_, SIGKILL);
    ::kill(leader_, SIGKILL);
    int status = 0;
    while (::waitpid(leader_, &status, 0) < 0 && errno == EINTR) {
    }
  } else if (program_ > 0 && program_ != leader_) {
    // The stand-in ended, and with it normally the job; make sure of it.
    ::kill(program_, SIGKILL);
  }
}

std::size_t pty_process::write_some(std::string_view bytes) {
  std::size_t typed = 0;
  while (typed < bytes.size() && master_) {
    const ssize_t put = ::write(master_.get(), bytes.data() + typed, bytes.size() - typed);
    if (put > 0) {
      typed += static_cast<std::size_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    // errno must reach the caller untouched: EAGAIN there means the input is full, anything else
    // that the write failed.
    break;
  }
  return typed;
}

std::size_t pty_process::send(std::string_view bytes, const send_wait& wait) {
  std::size_t typed = 0;
  while (typed < bytes.size()) {
    typed += write_some(bytes.substr(typed));
    if (typed == bytes.size()) break;
    // Only a full input is worth waiting for. The wait below comes in short slices so that the
    // deadline is looked at again.
    if (!master_ || errno != EAGAIN || (wait.deadline && clock::now() >= *wait.deadline)) break;
    if (wait.meanwhile) {
      wait.meanwhile();
    } else {
      pollfd room{master_.get(), POLLOUT, 0};
      ::poll(&room, 1, 100);
    }
  }
  return typed;
}

long pty_process::read_some(std::string& out, std::chrono::microseconds wait) {
  return master_ ? read_available(master_.get(), out, wait) : -1;
}

bool pty_process::read_exactly(std::size_t count, std::string& out, std::chrono::milliseconds limit) {
  const std::size_t target = out.size() + count;
  const auto deadline = clock::now() + limit;
  while (out.size() < target) {
    if (clock::now() >= deadline) return false;
    if (read_some(out, std::chrono::milliseconds(10)) < 0) return out.size() >= target;
  }
  // A read takes all there is, so the target can be overshot: asked for 10 bytes with 12 waiting,
  // `out` grows by 12 and the answer is false.
  return out.size() == target;
}

std::optional<exit_result> pty_process::reaped() {
  if (result_ || leader_ < 0) return result_;
  int status = 0;
  // A child can be waited for only once, so the first success is kept in result_ and later calls
  // return that.
  if (::waitpid(leader_, &status, WNOHANG) != leader_) return result_;
  exit_result r;
  r.exited = WIFEXITED(status);
  r.status = r.exited ? WEXITSTATUS(status) : 0;
  r.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result_ = r;
  return result_;
}

std::optional<exit_result> pty_process::wait_exit(std::string& out, std::chrono::milliseconds limit) {
  const auto deadline = clock::now() + limit;
  for (;;) {
    if (reaped()) {
      // What the program wrote last may still be on its way.
      read_some(out, std::chrono::microseconds(0));
      return result_;
    }
    if (clock::now() >= deadline) return std::nullopt;
    // A closed terminal makes the read return at once; the sleep keeps this loop from spinning
    // until the program is reaped.
    if (read_some(out, std::chrono::milliseconds(5)) < 0) ::poll(nullptr, 0, 5);
  }
}

bool pty_process::resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  return master_ && ::ioctl(master_.get(), TIOCSWINSZ, &size) == 0;
}

void pty_process::signal(int number) {
  if (program_ > 0) ::kill(program_, number);
}

bool pty_process::settings(termios& now) const { return ::tcgetattr(slave_.get(), &now) == 0; }

// Asked on the master, because on the slave the call is refused to a process that does not have it
// as controlling terminal.
int pty_process::foreground_group() const { return master_ ? ::tcgetpgrp(master_.get()) : -1; }

int pty_process::unread_output() const {
  int waiting = 0;
  if (!master_ || ::ioctl(master_.get(), FIONREAD, &waiting) != 0) return 0;
  return waiting;
}

long read_available(int fd, std::string& out, std::chrono::microseconds wait) {
  // poll() counts in milliseconds; a wait below one is a look without waiting.
  const int wait_ms = static_cast<int>((wait.count() + 999) / 1000);
  pollfd readable{fd, POLLIN, 0};
  if (::poll(&readable, 1, wait.count() <= 0 ? 0 : wait_ms) <= 0) return 0;
  long total = 0;
  std::array<char, 65536> chunk;
  // Drains until EAGAIN, so a blocking `fd` would hang here. Bytes read just before the end are
  // returned as a count, and -1 comes with the next call.
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got > 0) {
      out.append(chunk.data(), static_cast<std::size_t>(got));
      total += got;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return total;
    return total > 0 ? total : -1;  // EIO: the slave side is gone
  }
}

char process_state(int pid) {
  const std::vector<std::string> fields = stat_fields(pid);
  return fields.empty() ? '?' : fields[0][0];
}

long cpu_ticks(int pid) {
  // After the name: the state, then fields 4 to 13, then user and system time.
  const std::vector<std::string> fields = stat_fields(pid);
  if (fields.size() < 13) return 0;
  // fields[0] is field 3 of the stat line, so field n stands at n - 3: user time, 14, at 11 and
  // system time, 15, at 12.
  return std::stol(fields[11]) + std::stol(fields[12]);
}

std::optional<long> status_field(int pid, const std::string& name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(file, line)) {
    // Matching the colon too keeps a name from matching a longer one that begins with it. From
    // "VmRSS:  1234 kB" the extraction skips the blanks and stops before the unit, giving 1234.
    if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
    std::istringstream value(line.substr(name.size() + 1));
    long number = 0;
    if (value >> number) return number;
  }
  return std::nullopt;
}

bool same_settings(const termios& a, const termios& b) {
  // Compared member by member, since memcmp would also see padding bytes.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_line == b.c_line &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc)) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace console::testing
