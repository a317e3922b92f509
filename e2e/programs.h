#pragma once
// Both programs as the end-to-end tests that cover both start them and find
// their screens. The including test is built with OHMS_PATH and MINMAX_PATH.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "console/screen.h"

namespace e2e {

struct program_case {
  const char* label;
  const char* path;
  const char* title;  // on row 2, from column title_x
  int title_x;
  int entry_row;              // of the value entry and the tolerance prompt
  console::position readout;  // the value and " ohms"
};

inline const program_case programs[] = {
    {"Ohms", OHMS_PATH, "* *  OHMS CONVERSION * *", 32, 20, {30, 14}},
    {"Minmax", MINMAX_PATH, "* *  TOLERANCE RANGE * *", 28, 12, {36, 10}},
};

inline void PrintTo(const program_case& p, std::ostream* out) { *out << p.label; }

// Cases name themselves by their label in test names.
inline std::string program_label(const ::testing::TestParamInfo<program_case>& p) { return p.param.label; }

}  // namespace e2e
