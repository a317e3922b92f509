/*
 * Runs a child on a pseudo-terminal and talks to it through a non-blocking master, so that poll
 * does the waiting and reads and writes take what they can. The constructor opens the pair and
 * forks; send then passes input, and read_some drains output, with read_exactly and wait_exit
 * looping over it against a deadline. pid_ stays -1 unless the fork succeeds, and reaped_ tells
 * the destructor whether a child is left to kill and wait for.
 */
#include "bench/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace bench {

namespace {

using clock = std::chrono::steady_clock;

// The pointers lead into the strings themselves, so `strings` must outlive them unchanged; execve
// finds the end by the closing null.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pty_process::pty_process(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    std::perror("openpty");
    return;
  }
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

  // Everything the child needs is prepared before the fork: it only calls
  // into the kernel until exec.
  std::vector<std::string> args = argv;
  std::vector<std::string> env = environment;
  std::vector<char*> arg_pointers = pointers_to(args);
  std::vector<char*> env_pointers = pointers_to(env);
  const int slave = slave_;

  started_at_ = clock::now();
  const pid_t child = ::fork();
  if (child < 0) {
    std::perror("fork");
    return;
  }
  if (child == 0) {
    // Makes the slave the child's controlling terminal and its three standard streams; those
    // copies stay open across exec, unlike the close-on-exec originals.
    if (::login_tty(slave) != 0) ::_exit(126);
    ::execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    ::_exit(127);
  }
  pid_ = child;
}

pty_process::~pty_process() {
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (master_ >= 0) ::close(master_);
  if (slave_ >= 0) ::close(slave_);
}

bool pty_process::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(master_, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    // The terminal has no room for more input: wait up to 100 ms for some instead of spinning,
    // then try the rest.
    if (put < 0 && errno == EAGAIN) {
      pollfd room{master_, POLLOUT, 0};
      ::poll(&room, 1, 100);
      continue;
    }
    return false;
  }
  return true;
}

long pty_process::read_some(std::string& out, std::chrono::microseconds wait) {
  // poll() counts in milliseconds; a wait below one is a look without waiting.
  const int wait_ms = static_cast<int>((wait.count() + 999) / 1000);
  pollfd readable{master_, POLLIN, 0};
  // A positive wait is rounded up: 1500 µs gives (1500 + 999) / 1000 = 2 ms.
  const int ready = ::poll(&readable, 1, wait.count() <= 0 ? 0 : wait_ms);
  if (ready <= 0) return 0;
  long total = 0;
  std::array<char, 65536> chunk;
  for (;;) {
    const ssize_t got = ::read(master_, chunk.data(), chunk.size());
    if (got > 0) {
      out.append(chunk.data(), static_cast<std::size_t>(got));
      total += got;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return total;
    // Bytes read before the end are reported first; the next call then returns -1.
    return total > 0 ? total : -1;
  }
}

bool pty_process::read_exactly(std::size_t count, std::string& out, std::chrono::milliseconds limit) {
  const std::size_t target = out.size() + count;
  const auto deadline = clock::now() + limit;
  while (out.size() < target) {
    if (clock::now() >= deadline) return false;
    if (read_some(out, std::chrono::milliseconds(10)) < 0) return out.size() >= target;
  }
  // read_some takes whatever has arrived, so the target can be overshot: 12 bytes where 10 were
  // asked for gives false, with all 12 kept in `out`.
  return out.size() == target;
}

int pty_process::wait_exit(std::string& out, std::chrono::milliseconds limit) {
  const auto deadline = clock::now() + limit;
  while (clock::now() < deadline) {
    // Reading goes on between the checks because a child blocked on a full terminal could not
    // exit.
    read_some(out, std::chrono::milliseconds(5));
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      // Picks up what the child wrote between the last read and its exit.
      read_some(out, std::chrono::milliseconds(0));
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
  }
  return -1;
}

long pty_process::peak_resident_kib() const { return bench::peak_resident_kib(pid_); }

long peak_resident_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // Skips the six characters of the label; strtol passes the blanks and stops at the unit.
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

}  // namespace bench
