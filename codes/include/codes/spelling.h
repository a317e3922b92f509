#pragma once
// The nearest of a few known words to a misspelt one, for "did you mean"
// suggestions.

#include <optional>
#include <span>
#include <string_view>

namespace codes {

// The number of single-character insertions, deletions, substitutions and
// swaps of neighbours that turn a into b, ignoring ASCII case.
int edit_distance(std::string_view a, std::string_view b);

// The candidate nearest to `word` if it is near enough to be what was meant:
// at most one edit away for a word of up to four characters, two for a longer
// one, and never as far as the word is long. The first of equally near
// candidates wins; empty when none is near.
std::optional<std::string_view> nearest_word(std::string_view word,
                                             std::span<const std::string_view> candidates);

}  // namespace codes
