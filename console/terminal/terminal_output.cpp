#include "console/terminal/terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console {

write_outcome write_all(int fd, const char* data, std::size_t size, int wait_ms) {
  while (size > 0) {
    const ssize_t done = ::write(fd, data, size);
    if (done > 0) {
      data += done;
      size -= static_cast<std::size_t>(done);
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd room{fd, POLLOUT, 0};
      const int ready = ::poll(&room, 1, wait_ms);
      if (ready == 0) return write_outcome::stalled;
      if (ready < 0 && errno != EINTR) return write_outcome::gone;
      if (ready > 0 && (room.revents & (POLLERR | POLLHUP | POLLNVAL))) return write_outcome::gone;
      continue;
    }
    // EIO after a hangup, EPIPE, EBADF, or a write of nothing: the bytes cannot
    // go anywhere, and trying again would only spin.
    return write_outcome::gone;
  }
  return write_outcome::written;
}

}  // namespace console
