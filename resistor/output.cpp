/*
 * Sends the buffered text with repeated writes, since one write may take only a part of it.
 */
#include "resistor/output.h"

#include <unistd.h>

#include <cerrno>

namespace resistor {

void output::flush() {
  std::size_t done = 0;
  while (!failed_ && done < pending_.size()) {
    const ssize_t n = ::write(fd_, pending_.data() + done, pending_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      // A write that returns 0 sets no errno, so EIO stands for it.
      error_ = n < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  pending_.clear();
}

}  // namespace resistor
