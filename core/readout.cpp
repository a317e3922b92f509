/*
 * Turns an accepted entry back into the text that was keyed, cut into at most three pieces that
 * show_value prints in a row. derive_readout chooses the cut by the entry's pattern: 4700 becomes
 * 4, 7 and 00, and .47 becomes the point, 4 and 7. The pieces view constant texts, not the entry,
 * so they stay valid when the entry changes.
 */
#include "core/readout.h"

namespace core {

namespace {
constexpr std::string_view characters = "0123456789.";
constexpr std::string_view zeros = "000000";
}  // namespace

std::string_view character_piece(std::uint8_t c) {
  // The point comes two places before 0 in ASCII, so the subtraction below would give a huge index
  // and substr would throw.
  if (c == '.') return characters.substr(10, 1);
  return characters.substr(static_cast<std::size_t>(c - '0'), 1);
}

std::string_view zeros_piece(int count) { return zeros.substr(0, static_cast<std::size_t>(count)); }

readout derive_readout(const entry_text& size) {
  switch (pattern_of(size)) {
    case entry_pattern::single_digit: return readout{character_piece(size[0]), {}, {}};
    case entry_pattern::two_digit:
      return readout{character_piece(size[0]), character_piece(size[1]), zeros_piece(zero_count(size))};
    case entry_pattern::digit_point_digit:
    case entry_pattern::point_digit_digit:
      return readout{character_piece(size[0]), character_piece(size[1]), character_piece(size[2])};
  }
  return {};
}

void show_value(console::position at, const readout& pieces, console::constream& out5) {
  out5 << console::setxy(at.x, at.y) << pieces.ohms1 << pieces.ohms2 << pieces.ohms3 << " ohms";
}

}  // namespace core
