#pragma once
// A file descriptor written through a buffer: many answers gathered, then
// written in few system calls.

#include <string>

namespace resistor {

class output {
 public:
  explicit output(int fd) : fd_(fd) {}
  ~output() { flush(); }
  output(const output&) = delete;
  output& operator=(const output&) = delete;

  // The text still to be written; append to it.
  std::string& text() { return pending_; }

  // Writes what is pending, all of it unless the descriptor fails (a closed
  // pipe, a full disk); after a failure nothing more is written.
  void flush();
  bool failed() const { return failed_; }
  // Why the write failed: its errno.
  int error() const { return error_; }

 private:
  int fd_;
  std::string pending_;
  bool failed_ = false;
  int error_ = 0;
};

}  // namespace resistor
