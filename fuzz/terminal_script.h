#pragma once
// A fuzz input read as what a terminal sends over time: runs of bytes with
// pauses between them, long enough for the key decoder to settle what it holds.
//
// The byte 0xFF marks a pause; 0xFF 0xFF stands for the byte 0xFF itself. No
// UTF-8 terminal sends 0xFF, so typed text, pastes and escape sequences read
// as themselves, and a seed file is what the terminal would send.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

inline constexpr std::uint8_t pause_mark = 0xFF;

// Inputs beyond this length are not tried: a few KB reach every prompt many
// times over, and the work per input stays small.
inline constexpr std::size_t longest_input = 4096;

// The runs of bytes between pauses, in order; a pause follows every run but
// the last (empty runs are kept: two pauses in a row are two pauses).
inline std::vector<std::string> runs_between_pauses(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> runs(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] != pause_mark) {
      runs.back() += static_cast<char>(data[i]);
    } else if (i + 1 < size && data[i + 1] == pause_mark) {
      runs.back() += static_cast<char>(pause_mark);
      ++i;
    } else {
      runs.emplace_back();
    }
  }
  return runs;
}

}  // namespace fuzz
