#pragma once
// The console on a real terminal: standard input and output in raw mode, keys
// decoded into key codes, the screen drawn with ECMA-48/xterm sequences. The
// terminal is given back as it was when the host ends, and also when a signal
// ends the process.

#include <memory>
#include <string>

#include "console/host.h"

namespace console {

class terminal_host : public host {
 public:
  // Takes over the terminal, or returns null with a one-line reason in `why`
  // (standard input or output is no terminal, its settings cannot be read).
  static std::unique_ptr<terminal_host> open(std::string& why);

  ~terminal_host() override;  // gives the terminal back
};

}  // namespace console
