#pragma once
// The notice line under a finished calculation: whether the keyed value is a
// standard resistor value, and if not, the standard values around it.

#include <string>

#include "core/entry.h"

namespace core {

inline constexpr int notice_column = 6;
inline constexpr int notice_row = 24;

// The notice for the value of an entry that read_value accepted (at most 75
// characters).
std::string standard_value_notice(const entry_text& size);

}  // namespace core
