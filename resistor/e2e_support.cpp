/*
 * Starts a program on three pipes, feeds its input and collects its output, exit status and peak
 * memory. run_resistor and run_program build the argument list, make a piped_process and call
 * finish once; a test that converses with the program calls send and read_line first and finish
 * last. read_line and finish share out_text_, so output read but not yet handed out as a line
 * still reaches the result.
 */
#include "resistor/e2e_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "console/testing/pty_process.h"

namespace resistor::testing {

namespace {

using clock_type = std::chrono::steady_clock;

// Reads what is there from `fd` into `text`; false at its end.
bool read_some(int fd, std::string& text) {
  // Makes one read of at most 64 KiB. An interrupted call or an empty non-blocking pipe counts as
  // still open; zero bytes or another error ends the stream.
  char buffer[65536];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) text.append(buffer, static_cast<std::size_t>(n));
  return n > 0 || (n < 0 && (errno == EINTR || errno == EAGAIN));
}

int milliseconds_left(clock_type::time_point deadline) {
  // Never negative, because poll takes a negative timeout as no limit at all. The cast drops
  // fractions: 0.9 ms left gives 0.
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

std::vector<std::string> environment_with(const std::vector<std::string>& entries) {
  return console::testing::environment_from({{"LANG", "C.UTF-8"}}, entries);
}

piped_process::piped_process(const std::vector<std::string>& argv,
                             const std::vector<std::string>& environment) {
  int in[2], out[2], err[2];
  // O_CLOEXEC closes the child's copies of all six ends at execve, while the copies dup2 makes
  // stay open. Otherwise the child would hold the write end of its own standard input and never
  // see it end.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
  std::vector<std::string> args = argv;
  std::vector<std::string> env = environment_with(environment);
  std::vector<char*> arg_pointers = console::testing::exec_pointers(args);
  std::vector<char*> env_pointers = console::testing::exec_pointers(env);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    ::execve(arg_pointers[0], arg_pointers.data(), env_pointers.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  in_ = console::unique_fd(in[1]);
  out_ = console::unique_fd(out[0]);
  err_ = console::unique_fd(err[0]);
  // A program that stops reading must not make the test hang on a write.
  ::signal(SIGPIPE, SIG_IGN);
}

piped_process::~piped_process() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

bool piped_process::send(const std::string& text) {
  std::size_t done = 0;
  while (in_ && done < text.size()) {
    const ssize_t n = ::write(in_.get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return in_ && done == text.size();
}

std::optional<std::string> piped_process::read_line(std::chrono::milliseconds limit) {
  const auto deadline = clock_type::now() + limit;
  for (;;) {
    // Text after the line feed stays for the next call: "a\nb" gives "a\n" and keeps "b". A
    // partial line is also kept when the time runs out.
    const auto end = out_text_.find('\n');
    if (end != std::string::npos) {
      std::string line = out_text_.substr(0, end + 1);
      out_text_.erase(0, end + 1);
      return line;
    }
    pollfd p{out_.get(), POLLIN, 0};
    if (::poll(&p, 1, milliseconds_left(deadline)) <= 0) return std::nullopt;
    if (!read_some(out_.get(), out_text_)) return std::nullopt;
  }
}

finished piped_process::finish(std::chrono::milliseconds limit, const std::string& input) {
  const auto deadline = clock_type::now() + limit;
  std::size_t sent = 0;
  // Non-blocking, so that a full input pipe cannot stall this loop while the program itself waits
  // for its output to be read.
  if (in_) ::fcntl(in_.get(), F_SETFL, ::fcntl(in_.get(), F_GETFL) | O_NONBLOCK);
  bool out_open = static_cast<bool>(out_), err_open = static_cast<bool>(err_);
  while ((out_open || err_open) && milliseconds_left(deadline) > 0) {
    if (in_ && sent == input.size()) in_.reset();
    // poll skips an entry whose descriptor is negative and sets its revents to 0, so a closed
    // stream is simply passed over.
    pollfd p[3] = {{out_open ? out_.get() : -1, POLLIN, 0},
                   {err_open ? err_.get() : -1, POLLIN, 0},
                   {in_ ? in_.get() : -1, POLLOUT, 0}};
    if (::poll(p, 3, milliseconds_left(deadline)) <= 0) break;
    if (p[0].revents != 0) out_open = read_some(out_.get(), out_text_);
    if (p[1].revents != 0) err_open = read_some(err_.get(), err_text_);
    if (p[2].revents & (POLLERR | POLLHUP)) {
      in_.reset();
    } else if (p[2].revents != 0) {
      const ssize_t n =
          ::write(in_.get(), input.data() + sent, std::min<std::size_t>(input.size() - sent, 65536));
      if (n > 0)
        sent += static_cast<std::size_t>(n);
      else if (errno != EAGAIN && errno != EINTR)
        in_.reset();
    }
  }
  finished f{out_text_, err_text_, -1};
  if (out_open || err_open) return f;  // still running: the destructor kills it
  int status = 0;
  rusage used{};
  if (::wait4(pid_, &status, 0, &used) == pid_) {
    // A program ended by a signal keeps status -1 but still reports its peak.
    if (WIFEXITED(status)) f.status = WEXITSTATUS(status);
    f.peak_kib = used.ru_maxrss;
  }
  // Once reaped, the number may belong to another process, so the destructor must neither kill nor
  // wait for it.
  pid_ = -1;
  return f;
}

finished run_program(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const std::string& input) {
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  piped_process p(argv, environment);
  return p.finish(std::chrono::seconds(20), input);
}

finished run_resistor(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                      const std::string& input) {
  return run_program(RESISTOR_PATH, arguments, environment, input);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  // Keeps a last line that has no line feed: "a\n\nb" gives "a", "" and "b", but "a\n" only "a".
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace resistor::testing
