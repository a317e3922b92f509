#pragma once
// The answer to a query, from the codes library: the program's one place
// that turns typed words into questions and questions into answers.

#include <list>
#include <string>
#include <variant>

#include "codes/drawer.h"
#include "codes/refusal.h"
#include "codes/tolerance.h"
#include "resistor/query.h"
#include "words/answers.h"

namespace resistor {

// What each command answers: a reading of the bands of a value (bands), the
// readings of bands (value), a value held against a series (nearest), a
// decade of a series (series), the ways to make a value (combine) and the
// pairs for a divider (divider).
using answer = words::answer;

// The program's own refusals: a value that carries a tolerance (4K7J) and
// a different one with -t, and '-' asked as a question.
struct tolerance_twice {
  std::string word;
  codes::tolerance in_word;
  codes::tolerance asked;
};
struct not_a_question {};

// Why a query has no answer: the codes library's refusal or the program's
// own, worded in one place (messages.h).
using refusal = std::variant<codes::refusal, tolerance_twice, not_a_question>;

using response = std::variant<answer, refusal>;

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

// The answer to `q`, or why there is none, with what `cache` keeps from
// earlier queries. A query of the batch command has no answer of its own.
response respond(const query& q, answer_cache& cache);

// The same with nothing kept.
response respond(const query& q);

}  // namespace resistor
