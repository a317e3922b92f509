#pragma once
// The timings and the memory of ohms on a pseudo-terminal, each against a
// floor measured in the same run: key-to-screen latency against a raw echo,
// start-up against a bare C program that shows the same first screen, peak
// memory against that program. Timings are reported, never failed on.

#include <string>
#include <vector>

#include "bench/table.h"

namespace bench {

// One build of ohms to time, as the table names it.
struct ohms_build {
  std::string label;
  std::string path;
  bool has_goal;  // the build the start-up goal is for
};

struct timing_settings {
  int latency_keys = 2000;
  int start_ups = 200;
  std::vector<ohms_build> builds;  // the first one also for the latency and the memory
};

section timing_rows(const timing_settings& s);

}  // namespace bench
