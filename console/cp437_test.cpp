// Code page 437: what each byte shows, and back.

#include "console/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {
namespace {

// Decodes exactly one well-formed, shortest-form UTF-8 character, or nothing.
std::optional<char32_t> decode_one(std::string_view s) {
  if (s.empty()) return std::nullopt;
  // Plain char may be signed, and then a lead byte such as 0xE2 would be negative and pass the
  // one-byte test below.
  const auto lead = static_cast<unsigned char>(s[0]);
  std::size_t size = 0;
  char32_t c = 0;
  // The smallest code point that needs this many bytes; a smaller result is an overlong form. C1
  // 81 gives 1, then 1 << 6 | 1 = 65, which is below 0x80 and so is refused.
  char32_t least = 0;
  if (lead < 0x80) {
    size = 1, c = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    size = 2, c = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    size = 3, c = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    size = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  // Refuses a cut-off character as well as bytes left over after it, and keeps s[i] below within
  // the view.
  if (s.size() != size) return std::nullopt;
  for (std::size_t i = 1; i < size; ++i) {
    const auto next = static_cast<unsigned char>(s[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E2 98 BA starts as 0x2, becomes 0x98 and ends as
    // 0x263A.
    c = (c << 6) | (next & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

std::string label(int byte) { return "byte " + std::to_string(byte); }

// The expected code points are written out here instead of being taken from the table, so a wrong
// table entry cannot agree with itself.
TEST(Cp437, ShowsTheKnownPictures) {
  struct row {
    std::uint8_t byte;
    char32_t shows;
  } rows[] = {
      {0, U' '},                                                    // blank
      {1, U'\u263A'},                                               // white smiling face
      {9, U'\u25CB'},                                               // white circle, the echo of Tab
      {27, U'\u2190'},                                              // leftwards arrow, the echo of Escape
      {31, U'\u25BC'},                                              // down-pointing triangle
      {32, U' '},       {65, U'A'}, {126, U'~'}, {127, U'\u2302'},  // house
      {128, U'\u00C7'},                                             // C cedilla
      {158, U'\u20A7'},                                             // peseta sign
      {176, U'\u2591'},                                             // light shade
      {179, U'\u2502'},                                             // box drawing vertical
      {206, U'\u256C'},                                             // box drawing double cross
      {219, U'\u2588'},                                             // full block
      {220, U'\u2584'},                                             // lower half block
      {223, U'\u2580'},                                             // upper half block
      {224, U'\u03B1'},                                             // alpha
      {234, U'\u03A9'},                                             // omega
      {254, U'\u25A0'},                                             // black square
      {255, U' '},                                                  // the no-break space shows blank
  };
  for (const row& r : rows) {
    SCOPED_TRACE(label(r.byte));
    EXPECT_EQ(cp437_to_unicode(r.byte), r.shows);
  }
}

// Bytes 0 and 255 are left out because both show U+0020, which leads back to 32.
TEST(Cp437, EveryPictureLeadsBackToItsByte) {
  for (int b = 1; b < 255; ++b) {
    SCOPED_TRACE(label(b));
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<std::uint8_t>(b))), b);
  }
}

// Code points below 0x80 come back as their own value before the table is searched, so Tab gives 9
// although byte 9 shows U+25CB. From U+0080 up only an exact match counts: the search for U+0080
// stops at U+00A0 and gives -1, while U+4E00 runs off the end of the table.
TEST(Cp437, ReverseLookUpOfCodePointsOutsideThePictures) {
  struct row {
    const char* what;
    char32_t code_point;
    int byte;
  } rows[] = {
      {"NUL is ASCII", U'\0', 0},
      {"Tab is ASCII", U'\t', 9},
      {"Escape is ASCII", U'\x1b', 27},
      {"Delete is ASCII", U'\x7f', 127},
      {"no-break space", U'\u00A0', 255},
      {"Greek beta as sharp s", U'\u03B2', 225},
      {"Greek mu as micro sign", U'\u03BC', 230},
      {"ohm sign as omega", U'\u2126', 234},
      {"first code point above ASCII", U'\u0080', -1},
      {"euro sign", U'\u20AC', -1},
      {"diaeresis", U'\u00A8', -1},
      {"a CJK ideograph", U'\u4E00', -1},
      {"replacement character", U'\uFFFD', -1},
      {"an emoji", U'\U0001F600', -1},
      {"beyond Unicode", static_cast<char32_t>(0x110000), -1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(unicode_to_cp437(r.code_point), r.byte);
  }
}

TEST(Cp437, Utf8FormsAreValidAndDecodeToThePicture) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(label(b));
    const auto byte = static_cast<std::uint8_t>(b);
    const std::string_view form = cp437_utf8(byte);
    ASSERT_GE(form.size(), 1u);
    ASSERT_LE(form.size(), 3u);
    const std::optional<char32_t> decoded = decode_one(form);
    // Has to be an ASSERT: the checks below dereference the optional, which is undefined when it
    // is empty.
    ASSERT_TRUE(decoded.has_value()) << "not one well-formed character";
    // For byte 255 this expects the single byte 0x20, not the two-byte form of U+00A0.
    EXPECT_EQ(*decoded, cp437_to_unicode(byte));
    // Nothing a terminal would take as a command.
    EXPECT_GE(*decoded, U' ');
    EXPECT_NE(*decoded, U'\x7f');
    // U+0080 to U+009F are well-formed two-byte UTF-8, so decoding alone would let them through.
    EXPECT_FALSE(*decoded >= 0x80 && *decoded < 0xA0) << "a C1 control";
  }
}

TEST(Cp437, AsciiStandInsArePrintable) {
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(label(b));
    const char c = cp437_ascii(static_cast<std::uint8_t>(b));
    // Where char is signed, a value from 0x80 up is negative and fails here; where it is unsigned,
    // it fails the upper bound instead.
    EXPECT_GE(c, ' ');
    EXPECT_LE(c, '~');
  }
}

TEST(Cp437, AsciiStandInsLookLikeThePicture) {
  struct row {
    std::uint8_t byte;
    char stand_in;
  } rows[] = {
      {0, ' '},   {9, 'o'},   {16, '>'},  {17, '<'},  {24, '^'},  {25, 'v'},  {26, '>'},  {27, '<'},
      {19, '!'},  {'0', '0'}, {'z', 'z'}, {'~', '~'}, {128, 'C'}, {130, 'e'}, {164, 'n'}, {179, '|'},
      {186, '|'}, {196, '-'}, {197, '+'}, {201, '+'}, {217, '+'}, {220, '_'}, {255, ' '},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(label(r.byte));
    EXPECT_EQ(cp437_ascii(r.byte), r.stand_in);
  }
  for (int b = 32; b < 127; ++b) {
    SCOPED_TRACE(label(b));
    EXPECT_EQ(cp437_ascii(static_cast<std::uint8_t>(b)), static_cast<char>(b));
  }
}

}  // namespace
}  // namespace console
