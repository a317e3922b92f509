#pragma once
// The answer to a query, from the codes library: the program's one place
// that turns typed words into questions and questions into answers.

#include <list>
#include <variant>

#include "codes/colour_code.h"
#include "codes/combine.h"
#include "codes/divider.h"
#include "codes/drawer.h"
#include "codes/series.h"
#include "resistor/glyphs.h"
#include "resistor/query.h"

namespace resistor {

// What each command answers: a reading of the bands of a value (bands), the
// readings of bands (value), a value held against a series (nearest), a
// decade of a series (series), the ways to make a value (combine) and the
// pairs for a divider (divider).
using answer = std::variant<codes::reading, codes::readings, codes::nearest_answer, codes::decade_answer,
                            codes::combine_answer, codes::divider_answer>;

using response = std::variant<answer, failure>;

// What the program keeps from one query to the next: the drawers of parts
// that combine has searched, with their tables of pairs, so that a batch of
// queries on one series and range makes those tables once.
class answer_cache {
 public:
  // The drawer of `series` within `span`, made unless one of the last few is
  // it; refused when it holds no part. The drawer stays valid until the
  // next call.
  codes::outcome<codes::drawer*> drawer_of(const codes::e_series& series, const codes::value_span& span);

 private:
  static constexpr std::size_t kept = 2;
  std::list<codes::drawer> drawers_;  // the last used first
};

// The answer to `q`, or why there is none (worded with `g`), with what
// `cache` keeps from earlier queries. A query of the batch command has no
// answer of its own.
response respond(const query& q, const glyphs& g, answer_cache& cache);

// The same with nothing kept.
response respond(const query& q, const glyphs& g);

}  // namespace resistor
