#pragma once
// The tests' check that a picture in docs/ is what its tool draws now, so that
// a change to what a program shows cannot leave the README behind.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace screenshot {

// Success when the file at `path` holds `drawn` byte for byte; otherwise a
// failure that names `tool` and shows the first line where the two part.
inline ::testing::AssertionResult is_picture_in_docs(const std::string& path, const std::string& drawn,
                                                     std::string_view tool) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "cannot read " << path;
  std::ostringstream read;
  read << in.rdbuf();
  if (read.str() == drawn) return ::testing::AssertionSuccess();
  const auto lines_of = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream text_in(text);
    for (std::string line; std::getline(text_in, line);) lines.push_back(line);
    return lines;
  };
  const std::vector<std::string> docs = lines_of(read.str()), now = lines_of(drawn);
  std::size_t line = 0;
  while (line < docs.size() && line < now.size() && docs[line] == now[line]) ++line;
  return ::testing::AssertionFailure()
         << path << " is not what " << tool << " draws (run make screenshot); line " << line + 1 << " is\n  "
         << (line < docs.size() ? docs[line] : "(none)") << "\nand is drawn as\n  "
         << (line < now.size() ? now[line] : "(none)");
}

}  // namespace screenshot
