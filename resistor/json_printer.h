#pragma once
// The answer for scripts: one JSON object on one line, its numbers the exact
// decimals. No I/O: the program prints it, and the calculator page shows it.

#include <string>
#include <string_view>

#include "resistor/answer.h"

namespace resistor {

// The answer as one JSON object on one line, ending in a line feed.
void print_json(const answer& a, std::string& out);

// A failed line of batch mode: {"line": N, "error": "..."} and a line feed.
void print_json_error(long line, std::string_view message, std::string& out);

}  // namespace resistor
