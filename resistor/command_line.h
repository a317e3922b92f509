#pragma once
// The command line: CLI11 turns the words into a command and its options;
// this checks what CLI11 leaves to the program (which options go with which
// command, how many words each takes) and tells a value from band colours
// when no command is named.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "resistor/glyphs.h"
#include "resistor/query.h"

namespace resistor {

// Text to print on standard output before ending with status 0: --help and
// --version.
struct shown_text {
  std::string text;
};

using parsed = std::variant<query, failure, shown_text>;

class command_line {
 public:
  command_line();
  ~command_line();
  command_line(const command_line&) = delete;
  command_line& operator=(const command_line&) = delete;

  // Parses the words after the program's name. A malformed command line (an
  // unknown command or option, a missing or surplus word, a band count other
  // than 3 to 6) fails with status 2 and a message naming the word at fault,
  // with the nearest valid command or option where one is near; a first word
  // that is neither a value nor a colour is refused the same way. One
  // command_line parses any number of times, each parse on its own.
  parsed parse(const std::vector<std::string>& words, const glyphs& g);

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
};

}  // namespace resistor
