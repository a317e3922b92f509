#pragma once
// The sixteen text-mode colours, as the screen's colour numbers 0 to 15 show.

#include <array>
#include <cstdint>

namespace console {

// 0xRRGGBB for each colour number: black, blue, green, cyan, red, magenta,
// brown, light gray, then their bright forms.
inline constexpr std::array<std::uint32_t, 16> text_mode_palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The ANSI colour index (0-15) closest to a colour number. The text mode holds
// blue, green, red in bits 0 to 2, ANSI red, green, blue; bit 3 is bright in both.
constexpr int ansi_index(int colour) {
  return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2) | (colour & 8);
}

}  // namespace console
