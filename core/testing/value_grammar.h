#pragma once
// The value grammar, written out on its own so that it can check the value
// entry rather than repeat it: the oracle of the entry's property test and of
// the fuzz targets. N is a digit 1-9, D any digit:
//
//   value  ::= N Enter | N D zeros Enter | N D 000000 | N . D | . D D
//   zeros  ::= no more than five 0s
//
// Enter ends the whole numbers; the other forms end on their last digit.

#include <cstdint>
#include <string>
#include <string_view>

namespace core::testing {

// The characters accepted so far by an entry that still waits for a key: the
// start of a value that can still be completed.
//   start ::= nothing | . | . D | N | N . | N D zeros
bool entry_under_way(std::string_view accepted);

// A whole value that Enter ends: N, or N D and up to five zeros.
bool ended_by_enter(std::string_view accepted);

// A whole value that completes itself on its last digit: N . D, . D D, N D 000000.
bool complete_by_itself(std::string_view accepted);

// What one key does to an entry that has accepted `so_far`, by the grammar
// alone: Backspace (8) takes the last character back, Enter (13) ends a whole
// number, a digit or the point is taken where it continues or completes a
// value, and every other key changes nothing. (Q and q, which end the entry
// with no value, are the caller's.)
struct entry_step {
  bool ended;         // the entry is over, its value accepted
  std::string value;  // what it has accepted since
};
entry_step step_of(const std::string& so_far, std::uint8_t key);

}  // namespace core::testing
