#pragma once
// What a program's main does: take the terminal, run, give the terminal back.

#include <functional>

namespace console {

// Runs `program` with the console on the terminal of standard input and
// output and returns its status. Without a terminal it writes one line to
// standard error, prefixed with `name`, and returns 1.
int run_on_terminal(const char* name, const std::function<int()>& program);

}  // namespace console
