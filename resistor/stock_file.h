#pragma once
// The text of a file of parts in stock, which the codes library reads.

#include <string>
#include <variant>

namespace resistor {

// Why a file could not be read: its name and the system's reason.
struct unreadable_file {
  std::string path;
  std::string reason;
};

// The whole text of the file at `path`, or why there is none: it cannot be
// opened or read, or it is larger than a list of parts would be (16 MiB).
std::variant<std::string, unreadable_file> file_text(const std::string& path);

}  // namespace resistor
