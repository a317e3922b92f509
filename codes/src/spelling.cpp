#include "codes/spelling.h"

#include <algorithm>
#include <vector>

#include "text.h"

namespace codes {

int edit_distance(std::string_view a, std::string_view b) {
  // The optimal string alignment distance, three rows at a time.
  const std::size_t n = b.size();
  std::vector<int> before(n + 1), previous(n + 1), current(n + 1);
  for (std::size_t j = 0; j <= n; ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= n; ++j) {
      const int cost = ascii_lower(a[i - 1]) == ascii_lower(b[j - 1]) ? 0 : 1;
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
      if (i > 1 && j > 1 && ascii_lower(a[i - 1]) == ascii_lower(b[j - 2]) &&
          ascii_lower(a[i - 2]) == ascii_lower(b[j - 1]))
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[n];
}

std::optional<std::string_view> nearest_word(std::string_view word,
                                             std::span<const std::string_view> candidates) {
  const int allowed = word.size() <= 4 ? 1 : 2;
  std::optional<std::string_view> best;
  int best_distance = allowed + 1;
  for (const std::string_view c : candidates) {
    // The distance is at least the difference in length: a word much longer
    // than every candidate (a pasted megabyte) is measured against none.
    const std::size_t longer = std::max(word.size(), c.size()), shorter = std::min(word.size(), c.size());
    if (longer - shorter > static_cast<std::size_t>(allowed)) continue;
    const int d = edit_distance(word, c);
    if (d < best_distance && d < static_cast<int>(word.size())) {
      best = c;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace codes
