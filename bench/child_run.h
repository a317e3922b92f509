#pragma once
// Programs the benchmark runs as children, timed by their own processor time
// or by how soon they answer: one run that reads all they write.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct child_times {
  double cpu_seconds = 0;  // the child's user and system time
  // From just before the fork to the first byte on its standard output, in
  // ms; empty when it wrote nothing.
  std::optional<double> first_output_ms;
  long peak_resident_kib = 0;  // its largest resident set (wait4's ru_maxrss)
};

// Runs `argv` (argv[0] a path) in LANG=C.UTF-8 with `input` (a descriptor,
// read from its start, or -1 for none) on its standard input, handing each
// piece of its standard output to `take` as it comes. Its times, or empty
// unless it ends with status 0.
std::optional<child_times> run_child(const std::vector<std::string>& argv, int input,
                                     const std::function<void(std::string_view)>& take);

}  // namespace bench
