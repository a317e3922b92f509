#pragma once
// Code page 437, the character set of the screen, and its Unicode counterparts.

#include <cstdint>
#include <string_view>

namespace console {

// The Unicode code point a byte shows as: the pictographs for 1-31 and 127,
// U+0020 for 0 and for 255.
char32_t cp437_to_unicode(std::uint8_t byte);

// The byte whose picture is `code_point`, or -1 when code page 437 has none.
int unicode_to_cp437(char32_t code_point);

// The UTF-8 form of what the byte shows (1 to 3 bytes).
std::string_view cp437_utf8(std::uint8_t byte);

// A plain printable ASCII character standing in for the byte on a terminal
// without UTF-8 (32-126).
char cp437_ascii(std::uint8_t byte);

}  // namespace console
