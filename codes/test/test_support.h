#pragma once
// Test helpers: bands from their names, and a reading's bands as names.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "codes/colour_code.h"

namespace codes::testing {

// "brown black red" as colours; every word must be a colour.
inline std::vector<colour> colours(const std::string& names) {
  std::vector<colour> bands;
  std::istringstream words(names);
  for (std::string w; words >> w;) {
    const auto c = read_colour(w);
    EXPECT_TRUE(c) << w;
    if (c) bands.push_back(*c);
  }
  return bands;
}

// The bands' standard names, one space between.
inline std::string names(const band_list& bands) {
  std::string text;
  for (const band& b : bands) text += (text.empty() ? "" : " ") + std::string(row_of(b.hue).name);
  return text;
}

}  // namespace codes::testing
