#pragma once
// A line of batch input split into words as a shell would split a simple
// command line: blanks between words, quotes around words that hold blanks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resistor {

// The words of a line. Spaces and tabs separate words; '…' and "…" keep what
// they enclose in one word ("±5 %"), and a backslash outside single quotes
// keeps the next character as it is. Empty for a quote left open. Past
// `most` words the line is not split further: it gives `most` + 1 words,
// however many it holds.
std::optional<std::vector<std::string>> line_words(std::string_view line, std::size_t most);

}  // namespace resistor
