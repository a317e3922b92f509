#include "console/terminal/run_on_terminal.h"

#include <cstdio>
#include <string>

#include "console/console.h"
#include "console/terminal/terminal_host.h"

namespace console {

int run_on_terminal(const char* name, const std::function<int()>& program) {
  std::string why;
  const auto terminal = terminal_host::open(why);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", name, why.c_str());
    return 1;
  }
  int status = 0;
  {
    // The binding shows the final screen when it ends, before the terminal is given back.
    host_binding bound(*terminal);
    status = program();
  }
  return status;
}

}  // namespace console
