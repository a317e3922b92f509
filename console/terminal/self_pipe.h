#pragma once
// A pipe from the signal handlers to the key wait: a handler writes a byte,
// and the wait, which polls the read end beside standard input, wakes.

#include <string>

#include "console/terminal/unique_fd.h"

namespace console {

// Bytes the handlers write, so that the wait knows why it woke.
inline constexpr char wake_resized = 'W';
inline constexpr char wake_continued = 'C';

class self_pipe {
 public:
  // Both ends non-blocking and closed on exec; valid() is false if the pipe
  // could not be made.
  self_pipe();

  bool valid() const { return read_end_ && write_end_; }
  int read_fd() const { return read_end_.get(); }
  int write_fd() const { return write_end_.get(); }

  // Takes every byte queued so far, without waiting.
  std::string drain();

 private:
  unique_fd read_end_;
  unique_fd write_end_;
};

}  // namespace console
