#pragma once
// Columns of text for people: widths counted in terminal cells, one for each
// UTF-8 character.

#include <string>
#include <string_view>

namespace words {

// How many cells a UTF-8 text takes.
constexpr std::size_t cells(std::string_view s) {
  std::size_t n = 0;
  for (const char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// `text` and then spaces up to `width` cells; nothing more when it is wider.
inline void pad(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  for (std::size_t n = cells(text); n < width; ++n) out += ' ';
}

}  // namespace words
