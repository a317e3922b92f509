#include "console/cp437.h"

#include <algorithm>
#include <array>

namespace console {
namespace {

// What each byte looks like on the PC's text screen. Byte 0 is blank; byte 255
// is the no-break space, which shows blank too but is kept here so that a typed
// no-break space still finds its byte.
// clang-format off
constexpr std::array<char32_t, 256> pictures = {
    // 0x00: blank, then the pictographs of the control range
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20-0x7E: ASCII, and 0x7F the house
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80: accented letters and currency
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0: shades and box drawing
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    // 0xD0: box drawing, then the blocks from 0xDB
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0: Greek and mathematics
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

constexpr std::uint8_t no_break_space = 255;

constexpr char32_t shown(std::uint8_t byte) { return byte == no_break_space ? U' ' : pictures[byte]; }

// Stand-ins for a terminal without UTF-8: the same letter without its accent,
// box drawing as + - |, and a look-alike or '?' for the rest. The full block
// never shows as this character: the renderer paints it as a reversed space.
// clang-format off
constexpr char stand_in_rows[] =
    " oo*****#o#mf??*"   // 0x00: blank, faces, suits, bullets, signs
    "><|!PS-|^v><L-^v"   // 0x10: pointers, marks, arrows
    " !\"#$%&'()*+,-./"  // 0x20: ASCII
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~^"   // 0x7F: the house
    "CueaaaaceeeiiiAA"   // 0x80: accented letters
    "EaAooouuyOUcLYPf"   // 0x90: accented letters, currency
    "aiounNao?--?" "?!<>"  // 0xA0: accented letters, signs (split so that no trigraph forms)
    ":%#|++++++|+++++"   // 0xB0: shades, box drawing
    "++++-++++++++=++"   // 0xC0: box drawing
    "+++++++++++#_||\""  // 0xD0: box drawing, blocks
    "aBGpSsutFOOd8fen"   // 0xE0: Greek
    "=+><||/~o..vn2# ";  // 0xF0: mathematics, the no-break space
// clang-format on
static_assert(sizeof stand_in_rows == 256 + 1, "one stand-in per byte");

// A code point and the byte that shows it, sorted by code point for the
// reverse look-up. Besides the table's own pictures it holds the code points
// that keyboards give for the same signs: Greek beta for the sharp s, the
// Greek mu for the micro sign, the ohm sign for omega, the n-ary sum for sigma.
struct reverse_entry {
  char32_t code_point;
  std::uint8_t byte;
};

constexpr reverse_entry look_alikes[] = {
    {U'\u03B2', 0xE1},  // beta
    {U'\u03BC', 0xE6},  // mu
    {U'\u2126', 0xEA},  // ohm sign
    {U'\u2211', 0xE4},  // n-ary sum
};

constexpr auto reverse_table = [] {
  // Bytes 1-31 and 127-255 have pictures outside ASCII.
  std::array<reverse_entry, 31 + 129 + std::size(look_alikes)> table{};
  std::size_t n = 0;
  for (int b = 1; b < 256; ++b) {
    if (b >= 32 && b < 127) continue;
    table[n++] = {pictures[b], static_cast<std::uint8_t>(b)};
  }
  for (const reverse_entry& e : look_alikes) table[n++] = e;
  std::sort(table.begin(), table.end(),
            [](reverse_entry a, reverse_entry b) { return a.code_point < b.code_point; });
  return table;
}();

static_assert(std::adjacent_find(reverse_table.begin(), reverse_table.end(),
                                 [](reverse_entry a, reverse_entry b) {
                                   return a.code_point == b.code_point;
                                 }) == reverse_table.end(),
              "every code point names one byte");

struct utf8_form {
  std::array<char, 3> bytes{};
  std::uint8_t size = 0;
};

constexpr utf8_form encode(char32_t c) {
  utf8_form f;
  if (c < 0x80) {
    f.bytes[0] = static_cast<char>(c);
    f.size = 1;
  } else if (c < 0x800) {
    f.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    f.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    f.size = 2;
  } else {
    f.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    f.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    f.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    f.size = 3;
  }
  return f;
}

constexpr auto utf8_forms = [] {
  std::array<utf8_form, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = encode(shown(static_cast<std::uint8_t>(b)));
  return table;
}();

}  // namespace

char32_t cp437_to_unicode(std::uint8_t byte) { return shown(byte); }

int unicode_to_cp437(char32_t code_point) {
  if (code_point < 0x80) return static_cast<int>(code_point);
  const auto it = std::lower_bound(reverse_table.begin(), reverse_table.end(), code_point,
                                   [](reverse_entry e, char32_t c) { return e.code_point < c; });
  if (it == reverse_table.end() || it->code_point != code_point) return -1;
  return it->byte;
}

std::string_view cp437_utf8(std::uint8_t byte) {
  const utf8_form& f = utf8_forms[byte];
  return {f.bytes.data(), f.size};
}

char cp437_ascii(std::uint8_t byte) { return stand_in_rows[byte]; }

}  // namespace console
