// resistor: reads, writes and picks resistor codes from the command line.
// main only gathers the surroundings and hands the words to run().

#include <unistd.h>

#include <cstdlib>

#include "resistor/run.h"

int main(int argc, char** argv) {
  resistor::surroundings where;
  where.symbols = &resistor::glyphs_for(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  where.colour.stdout_is_terminal = ::isatty(STDOUT_FILENO) == 1;
  where.colour.no_color = std::getenv("NO_COLOR");
  where.colour.term = std::getenv("TERM");
  where.colour.colorterm = std::getenv("COLORTERM");
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  return resistor::run(words, where);
}
