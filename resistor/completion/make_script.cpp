// Writes the bash completion script: its template (argument 1) filled in
// from the table of commands, to the file named by argument 2. Run by the
// build.

#include <fstream>
#include <iostream>
#include <sstream>

#include "resistor/completion.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: resistor_completion TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::cerr << "resistor_completion: cannot read " << argv[1] << "\n";
    return 1;
  }
  const resistor::made_script made = resistor::completion_script(text.str());
  if (!made.fault.empty()) {
    std::cerr << "resistor_completion: " << argv[1] << ": " << made.fault << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << made.script;
  out.close();
  if (!out) {
    std::cerr << "resistor_completion: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
