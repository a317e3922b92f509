/*
 * Creates a uniquely named file and fills it through the descriptor it keeps open, whose offset is
 * left after the last byte written.
 */
#include "bench/temp_file.h"

#include <stdlib.h>
#include <unistd.h>

namespace bench {

temp_file::temp_file(std::string_view text) {
  char name[] = "/tmp/resistor-bench-XXXXXX";
  fd_ = ::mkstemp(name);
  if (fd_ < 0) return;
  path_ = name;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
}

temp_file::~temp_file() {
  // Without a descriptor there is no file to remove.
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
}

}  // namespace bench
