#pragma once
// Programs the benchmark runs as children to time them by their own
// processor time: a file of queries for their standard input, and one run
// that reads all they write.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// A temporary file holding `text`, removed when the owner ends.
class query_file {
 public:
  explicit query_file(std::string_view text);
  ~query_file();
  query_file(const query_file&) = delete;
  query_file& operator=(const query_file&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// Runs `argv` (argv[0] a path) in LANG=C.UTF-8 with `input` (a descriptor,
// read from its start, or -1 for none) on its standard input, handing each
// piece of its standard output to `take` as it comes. The child's user and
// system time in seconds, or empty unless it ends with status 0.
std::optional<double> run_child(const std::vector<std::string>& argv, int input,
                                const std::function<void(std::string_view)>& take);

}  // namespace bench
