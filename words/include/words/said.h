#pragma once
// What is said to the outcome of a question: the lines of its answer, or
// the line of its refusal. A page calls this with what the codes library
// gave it and shows the same words as resistor prints.

#include <string>

#include "codes/outcome.h"
#include "words/answers.h"
#include "words/refusals.h"

namespace words {

// The answer's labelled lines, or the refusal's one line, each ending in a
// line feed. `T` is one of the kinds of `answer`.
template <class T>
std::string said(const codes::outcome<T>& result, const style& s, setting_names names) {
  std::string out;
  if (result) {
    append_lines(out, answer(*result), s);
  } else {
    out = refusal_text(result.refused(), *s.symbols, names);
    out += '\n';
  }
  return out;
}

}  // namespace words
