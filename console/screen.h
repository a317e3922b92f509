#pragma once
// The 80 by 25 text screen: a code page 437 byte and an attribute byte per cell,
// and the cursor. A plain value: drawing and comparing, no I/O.

#include <array>
#include <cstdint>

namespace console {

inline constexpr int columns = 80;
inline constexpr int rows = 25;

// A screen position, column first, both counted from 1 at the top-left cell.
struct position {
  int x = 1;
  int y = 1;
  friend bool operator==(position, position) = default;
};

// Attribute byte: bits 0-3 text colour, bits 4-6 background, bit 7 blink.
constexpr std::uint8_t make_attribute(int text, int background) {
  return static_cast<std::uint8_t>((text & 0x0F) | ((background & 0x07) << 4));
}
constexpr int text_colour(std::uint8_t attribute) { return attribute & 0x0F; }
constexpr int background_colour(std::uint8_t attribute) { return (attribute >> 4) & 0x07; }

struct cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = make_attribute(7, 0);
  friend bool operator==(cell, cell) = default;
};

class screen {
 public:
  // Positions outside 1..80, 1..25 are the caller's fault; the console checks them.
  cell& at(int x, int y) { return cells_[index(x, y)]; }
  const cell& at(int x, int y) const { return cells_[index(x, y)]; }

  // The live cursor, which the visible cursor follows.
  position cursor;

  friend bool operator==(const screen&, const screen&) = default;

 private:
  static constexpr std::size_t index(int x, int y) {
    return static_cast<std::size_t>(y - 1) * columns + static_cast<std::size_t>(x - 1);
  }
  std::array<cell, columns * rows> cells_{};
};

}  // namespace console
