/*
 * Reads a file in pieces of up to 64 KiB until read gives 0, with a descriptor that closes itself
 * on each way out.
 */
#include "resistor/stock_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace resistor {

namespace {

constexpr std::size_t largest_file = std::size_t{16} << 20;

// A descriptor, closed when it goes.
class open_file {
 public:
  explicit open_file(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~open_file() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor a second time.
  open_file(const open_file&) = delete;
  open_file& operator=(const open_file&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::variant<std::string, unreadable_file> file_text(const std::string& path) {
  const open_file file(path);
  if (file.fd() < 0) return unreadable_file{path, std::strerror(errno)};
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.fd(), buffer, sizeof buffer);
    // A signal came before any data: read again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return unreadable_file{path, std::strerror(errno)};
    if (n == 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
    // Counted as bytes arrive, so exactly 16 MiB passes and the text outgrows that by one buffer
    // at most.
    if (text.size() > largest_file)
      return unreadable_file{path, "it is larger than a list of parts (16 MiB)"};
  }
}

}  // namespace resistor
