/*
 * Finds a tolerance class by its letter, by its percentage, or from a typed word holding either.
 * read_tolerance tries a lone letter first, then strips a sign and a percent mark and looks the
 * number up; a number that matches no class is refused with its nearest neighbours.
 */
#include "codes/tolerance.h"

#include <algorithm>

#include "text.h"

namespace codes {

std::optional<tolerance> tolerance_of_letter(char letter) {
  const char upper = ascii_upper(letter);
  for (const tolerance& t : tolerance_classes)
    if (t.letter == upper) return t;
  return std::nullopt;
}

std::optional<tolerance> tolerance_of_percent(const decimal& percent) {
  for (const tolerance& t : tolerance_classes)
    if (t.percent() == percent) return t;
  return std::nullopt;
}

outcome<tolerance> read_tolerance(std::string_view word) {
  std::string_view rest = trim(word);
  if (rest.size() == 1 && tolerance_of_letter(rest.front())) return *tolerance_of_letter(rest.front());

  for (const std::string_view sign : {"±", "+/-", "+-"}) {
    if (rest.starts_with(sign)) {
      rest = trim(rest.substr(sign.size()));
      break;
    }
  }
  if (rest.ends_with('%')) rest = trim(rest.substr(0, rest.size() - 1));
  const auto percent = parse_plain(rest);
  // The text is checked for a minus too, so that "-0" is refused although zero is not negative.
  if (!percent || percent->is_negative() || rest.starts_with('-'))
    return not_a_tolerance{std::string(word), {}, {}};
  if (const auto t = tolerance_of_percent(*percent)) return *t;

  not_a_tolerance refused{std::string(word), {}, {}};
  // Needs tolerance_classes in ascending order: the class just before the first larger one is then
  // the neighbour below. At either end one neighbour stays unset.
  const auto above = std::find_if(tolerance_classes.begin(), tolerance_classes.end(),
                                  [&](const tolerance& t) { return t.percent() > *percent; });
  if (above != tolerance_classes.begin()) refused.below_hundredths = (above - 1)->hundredths;
  if (above != tolerance_classes.end()) refused.above_hundredths = above->hundredths;
  return refused;
}

}  // namespace codes
