#pragma once
// The built program run as a script runs it: its standard streams on pipes,
// in an environment of the test's making.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "console/terminal/signals.h"

namespace resistor::testing {

// Whether this build runs under AddressSanitizer, whose shadow memory and
// quarantine are counted in a program's resident memory: its peak then says
// nothing of the program's own.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool memory_sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool memory_sanitized = true;
#else
inline constexpr bool memory_sanitized = false;
#endif
#else
inline constexpr bool memory_sanitized = false;
#endif

struct finished {
  std::string out;
  std::string err;
  int status = -1;     // the exit status; -1 when killed or not ended in time
  long peak_kib = -1;  // the program's peak resident memory (ru_maxrss); -1 when not ended in time
};

// The environment of every run: LANG=C.UTF-8 and nothing else, then the
// test's "NAME=value" entries.
std::vector<std::string> environment_with(const std::vector<std::string>& entries);

// A program started with pipes on its standard input, output and error.
class piped_process {
 public:
  piped_process(const std::vector<std::string>& argv, const std::vector<std::string>& environment);
  ~piped_process();  // kills the program if it still runs
  piped_process(const piped_process&) = delete;
  piped_process& operator=(const piped_process&) = delete;

  // Writes to the program's standard input.
  bool send(const std::string& text);
  // Reads standard output up to and including its next line feed; empty when
  // none arrives within `limit`.
  std::optional<std::string> read_line(std::chrono::milliseconds limit);
  // Writes `input` to standard input and ends it, meanwhile reading both
  // outputs to their end, and waits for the program to end, at most `limit`.
  finished finish(std::chrono::milliseconds limit = std::chrono::seconds(20), const std::string& input = "");

 private:
  pid_t pid_ = -1;
  console::unique_fd in_, out_, err_;
  std::string out_text_, err_text_;
};

// Runs `program` with `arguments`, `input` on its standard input.
finished run_program(const std::string& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {}, const std::string& input = "");

// resistor itself.
finished run_resistor(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {}, const std::string& input = "");

// Lines of a text, each without its line feed.
std::vector<std::string> lines_of(const std::string& text);

}  // namespace resistor::testing
