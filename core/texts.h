#pragma once
// Texts that more than one part of the programs write.

#include <string_view>

namespace core {

// Blanks the entry row from column 18 to 66.
inline constexpr std::string_view entry_row_blank = "                                                 ";
static_assert(entry_row_blank.size() == 49);
inline constexpr int entry_row_blank_column = 18;

inline constexpr std::string_view quit_hint = " <Q> anytime = QUIT ";
inline constexpr std::string_view units_hint = "1K = 1000 ohms, 1M = 1000K ohms or 1000000 ohms ";
inline constexpr std::string_view closing_question = "Do another calculation? (Y/n) ";

}  // namespace core
