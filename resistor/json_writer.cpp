#include "resistor/json_writer.h"

#include <nlohmann/json.hpp>

#include "resistor/number_text.h"

namespace resistor {

namespace {

bool plain_ascii(std::string_view s) {
  for (const char c : s)
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  return true;
}

}  // namespace

void json_writer::before_value() {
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
  before_value();
  out_ += '"';
  out_.append(name);
  out_.append("\":", 2);
  after_key_ = true;
}

void json_writer::string(std::string_view text) {
  before_value();
  if (plain_ascii(text)) {
    out_ += '"';
    out_ += text;
    out_ += '"';
    return;
  }
  out_ += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void json_writer::number(const codes::decimal& d) {
  before_value();
  append_json_number(out_, d);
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
