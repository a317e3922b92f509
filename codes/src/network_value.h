#pragma once
// The value of a network worked out from its formula (combine.h), for any
// kind of number with a series and a parallel join: the exact range of a
// result with each part at an end of its tolerance, and the tests' way of
// valuing every combination without the searches' own arithmetic.

#include <cstddef>
#include <span>
#include <string_view>

namespace codes {

// The grammar of a formula, read left to right:
//
//   chain   = operand { join operand }     one join throughout a chain
//   join    = "+" | "||"
//   operand = "R" digit | "(" chain ")"    R1 is parts[0]
template <class Value, class Series, class Parallel>
class network_reader {
 public:
  network_reader(std::string_view formula, std::span<const Value> parts, const Series& in_series,
                 const Parallel& in_parallel)
      : text_(formula), parts_(parts), in_series_(in_series), in_parallel_(in_parallel) {}

  Value chain() {
    Value v = operand();
    while (at_ < text_.size() && text_[at_] != ')') {
      const bool parallel = text_[at_] == '|';
      at_ += parallel ? 2 : 1;
      const Value next = operand();
      v = parallel ? in_parallel_(v, next) : in_series_(v, next);
    }
    return v;
  }

 private:
  Value operand() {
    if (text_[at_] == '(') {
      ++at_;
      Value v = chain();
      ++at_;  // ")"
      return v;
    }
    const auto index = static_cast<std::size_t>(text_[at_ + 1] - '1');
    at_ += 2;
    return parts_[index];
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::span<const Value> parts_;
  const Series& in_series_;
  const Parallel& in_parallel_;
};

// The value of the network of `formula` with `parts` in the order it names
// them.
template <class Value, class Series, class Parallel>
Value network_value(std::string_view formula, std::span<const Value> parts, const Series& in_series,
                    const Parallel& in_parallel) {
  return network_reader<Value, Series, Parallel>(formula, parts, in_series, in_parallel).chain();
}

}  // namespace codes
