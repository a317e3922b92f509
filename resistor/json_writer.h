#pragma once
// JSON text, written as it goes: objects, arrays, strings, exact decimal
// numbers, booleans and null, on one line.
//
// Numbers are written from the exact decimal, never through a binary double
// (which is all nlohmann/json can write numbers from); strings that hold
// anything but plain printable ASCII are escaped by nlohmann/json, which also
// replaces bytes that are not UTF-8.

#include <array>
#include <string>
#include <string_view>

#include "codes/decimal.h"

namespace resistor {

class json_writer {
 public:
  explicit json_writer(std::string& out) : out_(out) {}

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  // The key of the next member of the object open now; keys are plain ASCII
  // names of at most 60 characters.
  void key(std::string_view name);
  void string(std::string_view text);
  void number(const codes::decimal& d);
  void number(long n);
  void boolean(bool b);
  void null();

 private:
  void before_value();

  std::string& out_;
  // For each open object or array, whether it has a member yet; the answers
  // nest seven deep at most (combine: results, a result, its parts, a part,
  // its bands, a band).
  std::array<bool, 8> has_member_{};
  std::size_t depth_ = 0;
  bool after_key_ = false;
};

}  // namespace resistor
