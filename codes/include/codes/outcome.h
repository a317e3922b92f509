#pragma once
// The answer to a question, or why there is none.

#include <type_traits>
#include <utility>
#include <variant>

#include "codes/refusal.h"

namespace codes {

template <class T>
class outcome {
 public:
  outcome(T answer) : result_(std::in_place_index<0>, std::move(answer)) {}  // NOLINT: implicit by design
  // Any of the refusals (refusal.h), so that a function returns one as it is.
  template <class R,
            std::enable_if_t<!std::is_same_v<std::decay_t<R>, outcome> && std::is_constructible_v<refusal, R>,
                             int> = 0>
  outcome(R&& why) : result_(std::in_place_index<1>, std::forward<R>(why)) {}  // NOLINT: implicit by design

  // Whether there is an answer.
  explicit operator bool() const { return result_.index() == 0; }

  // The answer; only when there is one.
  const T& operator*() const { return std::get<0>(result_); }
  const T* operator->() const { return &std::get<0>(result_); }

  // Why there is no answer; only when there is none.
  const refusal& refused() const { return std::get<1>(result_); }

 private:
  std::variant<T, refusal> result_;
};

}  // namespace codes
