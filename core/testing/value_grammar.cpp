/*
 * Judges a keyed value by the shape of its text alone, with no state kept between calls. Three
 * predicates sort a text into still open, ready for Enter, or finished, and step_of uses them to
 * work out what one more key does. A text can be both open and ready for Enter: 47 may end there
 * or go on to 470.
 */
#include "core/testing/value_grammar.h"

namespace core::testing {

namespace {

bool is_n(char c) { return c >= '1' && c <= '9'; }
bool is_d(char c) { return c >= '0' && c <= '9'; }
bool only_zeros(std::string_view s) { return s.find_first_not_of('0') == std::string_view::npos; }

}  // namespace

bool entry_under_way(std::string_view s) {
  if (s.empty() || s == ".") return true;
  if (s.size() == 2 && s[0] == '.') return is_d(s[1]);
  if (!is_n(s[0])) return false;
  if (s.size() == 1) return true;
  if (s.size() == 2 && s[1] == '.') return true;
  // Seven characters is the longest open text: 4700000 still waits, and one more 0 makes the eight
  // that end by themselves.
  return is_d(s[1]) && s.size() <= 7 && only_zeros(s.substr(2));
}

bool ended_by_enter(std::string_view s) {
  if (s.size() == 1) return is_n(s[0]);
  return s.size() >= 2 && s.size() <= 7 && is_n(s[0]) && is_d(s[1]) && only_zeros(s.substr(2));
}

bool complete_by_itself(std::string_view s) {
  if (s.size() == 3 && s[1] == '.') return is_n(s[0]) && is_d(s[2]);
  if (s.size() == 3 && s[0] == '.') return is_d(s[1]) && is_d(s[2]);
  return s.size() == 8 && is_n(s[0]) && is_d(s[1]) && s.substr(2) == "000000";
}

entry_step step_of(const std::string& so_far, std::uint8_t key) {
  // Backspace on an empty entry leaves it empty; the test also keeps the length from wrapping
  // below zero.
  if (key == 8) return {false, so_far.empty() ? so_far : so_far.substr(0, so_far.size() - 1)};
  if (key == '\r') return {ended_by_enter(so_far), so_far};
  if (is_d(static_cast<char>(key)) || key == '.') {
    const std::string longer = so_far + static_cast<char>(key);
    if (complete_by_itself(longer)) return {true, longer};
    if (entry_under_way(longer)) return {false, longer};
  }
  // A refused key lands here with the text unchanged, such as 5 after 47 or 0 as the first key.
  return {false, so_far};
}

}  // namespace core::testing
