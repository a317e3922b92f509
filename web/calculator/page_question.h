#pragma once
// The page's questions as its address words them, "value=4k7J&bands=5",
// turned into the query resistor's command line would make of
// "resistor bands 4k7J -b 5": one table says which key of the address
// stands for which command and option.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resistor/query.h"

namespace calculator {

// One key and value of an address's query, decoded.
struct field {
  std::string key;
  std::string value;
  friend bool operator==(const field&, const field&) = default;
};

// The fields of a query ("a=1&b=x+y"): "+" is a space and %XX a byte; a
// field without "=" has an empty value; empty pieces are skipped.
std::vector<field> fields_of(std::string_view query);

// What the page asks: an answer of resistor's, the places of a count of
// bands and the colours each can take (choices=N), the same bands laid out
// in another count (colours=...&recount=N), the colour code's names of
// colours given by another spelling or code (colours=...&names), or
// nothing yet (an empty box).
enum class asking { answer, choices, recount, names, nothing };

struct question {
  asking what = asking::nothing;
  resistor::query query;             // for an answer
  int count = 0;                     // for the choices and a recount
  std::vector<std::string> colours;  // for a recount
};

// The question of the fields. The command is that of the first key of the
// table the fields hold (colours, value, nearest, combine, ratio, vin, vout,
// then decade or series for a series' table); the options are the keys that
// command takes, others are left aside. An empty or missing word of the
// command asks nothing.
question question_of(std::span<const field> fields);

// The command line that asks resistor the same: "resistor bands 4k7J -b 5",
// each word quoted for a POSIX shell where it must be.
std::string command_line(const resistor::query& q);

}  // namespace calculator
