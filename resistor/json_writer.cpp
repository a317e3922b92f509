/*
 * Appends JSON to a string piece by piece, placing the commas itself. before_value, called ahead
 * of each value, and key share has_member_, depth_ and after_key_ to tell whether a comma is due.
 * Each begin must be matched by its end, and in an object each value must follow a key.
 */
#include "resistor/json_writer.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace resistor {

namespace {

bool plain_ascii(std::string_view s) {
  for (const char c : s)
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  return true;
}

}  // namespace

void json_writer::before_value() {
  // key has already written the comma for this member, so its value adds none.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (depth_ > 0) {
    if (has_member_[depth_ - 1]) out_ += ',';
    has_member_[depth_ - 1] = true;
  }
}

void json_writer::begin_object() {
  before_value();
  out_ += '{';
  has_member_[depth_++] = false;
}

void json_writer::end_object() {
  out_ += '}';
  --depth_;
}

void json_writer::begin_array() {
  before_value();
  out_ += '[';
  has_member_[depth_++] = false;
}

void json_writer::end_array() {
  out_ += ']';
  --depth_;
}

void json_writer::key(std::string_view name) {
  // The comma, the quoted name and the colon in one append: keys are short.
  char text[64];
  std::size_t n = 0;
  if (has_member_[depth_ - 1]) text[n++] = ',';
  has_member_[depth_ - 1] = true;
  text[n++] = '"';
  // The 4 bytes set aside are the comma, two quotes and the colon, leaving 60 for the name.
  const std::size_t length = std::min(name.size(), sizeof text - 4);
  name.copy(text + n, length);
  n += length;
  text[n++] = '"';
  text[n++] = ':';
  out_.append(text, n);
  after_key_ = true;
}

void json_writer::string(std::string_view text) {
  before_value();
  // 62 characters and two quotes just fill the 64 bytes; longer text takes the general way below.
  if (plain_ascii(text) && text.size() <= 62) {
    char quoted[64];
    quoted[0] = '"';
    text.copy(quoted + 1, text.size());
    quoted[text.size() + 1] = '"';
    out_.append(quoted, text.size() + 2);
    return;
  }
  out_ += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void json_writer::number(const codes::decimal& d) {
  before_value();
  codes::append_plain_text(out_, d);
}

void json_writer::number(long n) {
  before_value();
  out_ += std::to_string(n);
}

void json_writer::boolean(bool b) {
  before_value();
  out_ += b ? "true" : "false";
}

void json_writer::null() {
  before_value();
  out_ += "null";
}

}  // namespace resistor
