#pragma once
// A file of the benchmark's own in /tmp: queries for a child's standard input,
// or a name for a child to write its report under.

#include <string>
#include <string_view>

namespace bench {

// A temporary file holding `text` (empty by default), removed when the owner
// ends. fd() is open for reading and writing, -1 when the file could not be
// made; path() is empty then.
class temp_file {
 public:
  explicit temp_file(std::string_view text = {});
  ~temp_file();
  temp_file(const temp_file&) = delete;
  temp_file& operator=(const temp_file&) = delete;
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace bench
