#pragma once
// The value entry on its own in-memory host: keys typed into read_value, for
// the tests of the entry and of everything that takes what it accepted.

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/constream.h"
#include "console/testing/memory_host.h"
#include "core/entry.h"
#include "core/value_entry.h"

namespace core::testing {

// read_value run on `typed` (each character one key code; the input ends
// after the last) at `row` of a console started afresh on its own in-memory
// host, in white on blue as both programs' entry stream. `size` starts as
// `before`. The console stays bound to the host for the object's lifetime,
// so that the screen the entry left can be read (console::current_screen()).
struct keyed_entry {
  explicit keyed_entry(std::string_view typed, int row = 20, const entry_text& before = {}) : size(before) {
    stream << console::setbk(1) << console::setclr(15);
    keys.type(typed);
    result = read_value(row, stream, size);
  }

  console::testing::memory_host keys;  // what was shown, what is left unread
  console::host_binding bound{keys};
  console::constream stream;
  entry_text size;
  entry_result result;
};

// The characters of `size` up to element 8, with 13 and 8 spelt out.
inline std::string spell(const entry_text& size) {
  std::string text;
  for (std::size_t i = 0; i < 9; ++i) {
    if (i) text += ' ';
    const int c = size[i];
    if (c >= 32 && c < 127)
      text += static_cast<char>(c);
    else
      text += std::to_string(c);
  }
  return text;
}

}  // namespace core::testing
