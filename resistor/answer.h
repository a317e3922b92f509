#pragma once
// The answer to a query, from the codes library: the program's one place
// that turns typed words into questions and questions into answers.

#include <list>
#include <optional>
#include <string>
#include <variant>

#include "codes/drawer.h"
#include "codes/refusal.h"
#include "codes/smd.h"
#include "codes/stock.h"
#include "codes/tolerance.h"
#include "resistor/query.h"
#include "resistor/stock_file.h"
#include "words/answers.h"

namespace resistor {

// What each command answers: a reading of the bands of a value (bands), the
// readings of bands (value), a value held against a series (nearest), a
// decade of a series (series), the ways to make a value (combine), the
// pairs for a divider (divider), and the readings of a marking or the
// markings of a value (smd).
using answer = words::answer;

// The program's own refusals: a value that carries a tolerance (4K7J) and
// a different one with -t, '-' asked as a question, a file of parts that
// cannot be read or has a line that cannot (`line` the codes library's
// refusal of it), and a margin in volts for a ratio.
struct tolerance_twice {
  std::string word;
  codes::tolerance in_word;
  codes::tolerance asked;
};
struct not_a_question {};
struct stock_file_line {
  std::string path;  // empty for the values given as the option's word
  codes::not_a_stock_line line;
};
struct ratio_margin_in_volts {
  std::string word;
};

// Why a query has no answer: the codes library's refusal or the program's
// own, worded in one place (messages.h).
using refusal = std::variant<codes::refusal, tolerance_twice, not_a_question, unreadable_file,
                             stock_file_line, ratio_margin_in_volts>;

using response = std::variant<answer, refusal>;

// What the program keeps from one query to the next: the stocks read and the
// drawers of parts searched, with their tables of pairs, so that a batch of
// queries reads a file of parts once and makes the tables of one drawer once.
class answer_cache {
 public:
  // The stock a --stock word gives, each part at `tol` where its line gives
  // none: the word itself when it holds a comma or reads as an entry of a
  // stock (10k, 2x 4k7), otherwise the file it names. Read unless one of the
  // last few is it; valid until the next call.
  std::variant<const codes::stock*, refusal> stock_of(const std::string& word,
                                                      const std::optional<codes::tolerance>& tol);

  // The drawer of `series` within `span` at `tol`, or of a stock (as
  // stock_of() gave it) within `span`, made unless one of the last few is
  // it; refused when it holds no part. The drawer stays valid until the next
  // call.
  codes::outcome<codes::drawer*> drawer_of(const codes::e_series& series, const codes::value_span& span,
                                           const std::optional<codes::tolerance>& tol);
  codes::outcome<codes::drawer*> drawer_of(const codes::stock& parts, const codes::value_span& span);

 private:
  static constexpr std::size_t kept = 2;
  struct kept_stock {
    std::string word;
    std::optional<codes::tolerance> tol;
    codes::stock parts;
  };
  struct kept_drawer {
    const codes::e_series* series;
    const codes::stock* stock;
    codes::drawer parts;
  };
  codes::outcome<codes::drawer*> keep(const codes::outcome<codes::drawer>& made, const codes::stock* stock);

  std::list<kept_stock> stocks_;    // the last used first
  std::list<kept_drawer> drawers_;  // the last used first
};

// What a number of three or four digits given without a command (472) is
// as an SMD marking, which its answer or refusal as a value adds; none for
// any other query.
std::optional<codes::smd_reading> marking_too(const query& q);

// The answer to `q`, or why there is none, with what `cache` keeps from
// earlier queries. A query of the batch command has no answer of its own.
response respond(const query& q, answer_cache& cache);

// The same with nothing kept.
response respond(const query& q);

// The answer to a query that searches no parts: of every command but
// combine and divider, whose queries it leaves unanswered as it does the
// batch command's. What links only this leaves the searches out, as the
// calculator page's first module does.
response respond_at_once(const query& q);

}  // namespace resistor
