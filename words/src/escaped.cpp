#include <array>
#include <cstdint>

#include "words/refusals.h"

namespace words {

namespace {

// The invisible characters that turn the direction of a line (and so of
// what follows it on a terminal), break it, or hide in it.
constexpr std::array<std::uint32_t, 16> hidden_marks = {
    0x061C,                                  // arabic letter mark
    0x200E, 0x200F,                          // left-to-right and right-to-left marks
    0x2028, 0x2029,                          // line and paragraph separators
    0x202A, 0x202B, 0x202C, 0x202D, 0x202E,  // embeddings and overrides
    0x2066, 0x2067, 0x2068, 0x2069,          // isolates
    0xFEFF,                                  // byte-order mark
    0x200B,                                  // zero-width space
};

bool hidden(std::uint32_t c) {
  for (const std::uint32_t m : hidden_marks)
    if (m == c) return true;
  return false;
}

void append_hex(std::string& out, std::uint32_t n, int digits) {
  static constexpr char hex[] = "0123456789abcdef";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(n >> shift) & 15];
}

// The length of the UTF-8 character at the front of `s` and its code point;
// 0 when the bytes there are none (a stray continuation byte, an overlong
// form, a surrogate, past U+10FFFF, cut short).
int utf8_character(std::string_view s, std::uint32_t& c) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  int length = 0;
  std::uint32_t least = 0;
  if (lead < 0x80) {
    c = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1Fu;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0Fu;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07u;
    least = 0x10000;
  } else {
    return 0;
  }
  if (s.size() < static_cast<std::size_t>(length)) return 0;
  for (int i = 1; i < length; ++i) {
    const unsigned char b = byte(static_cast<std::size_t>(i));
    if ((b & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b & 0x3Fu);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    std::uint32_t c = 0;
    const int length = utf8_character(text, c);
    if (length == 0) {
      out += "\\x";
      append_hex(out, static_cast<unsigned char>(text.front()), 2);
      text.remove_prefix(1);
      continue;
    }
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      out += "\\x";
      append_hex(out, c, 2);
    } else if (hidden(c)) {
      out += "\\u";
      append_hex(out, c, 4);
    } else {
      out.append(text.substr(0, static_cast<std::size_t>(length)));
    }
    text.remove_prefix(static_cast<std::size_t>(length));
  }
  return out;
}

}  // namespace words
