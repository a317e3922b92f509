#pragma once
// What the value entry leaves behind, and the four forms it can take.

#include <array>
#include <cstdint>

namespace core {

// The keyed value, one character per entry position (elements 0 to 7), then
// the Enter code 13 where Enter ended the entry; every later element holds 0
// or the Backspace code 8. Element 8 is always 0 and ends a full-length entry;
// element 9 is never used.
using entry_text = std::array<std::uint8_t, 10>;

inline constexpr std::uint8_t enter_key = 13;
inline constexpr std::uint8_t backspace_key = 8;

// The result of both prompts.
enum class entry_result { accepted, quit };

// The four forms an accepted entry has (N a digit 1-9, D any digit):
//   single_digit       N Enter
//   two_digit          N D, up to six zeros, Enter (none after the sixth zero)
//   digit_point_digit  N . D
//   point_digit_digit  . D D
enum class entry_pattern { single_digit, two_digit, digit_point_digit, point_digit_digit };

// Which form an entry that read_value accepted has, decided by its first two
// characters: a point first, a point second, Enter second, or two digits.
// Every accepted entry has one of the four, so there is nothing to report.
entry_pattern pattern_of(const entry_text& size);

// The zeros keyed after two digits: the first "0" met looking at elements 7
// down to 2 says how many (element 7 gives six, element 2 one); 0 if none.
int zero_count(const entry_text& size);

}  // namespace core
