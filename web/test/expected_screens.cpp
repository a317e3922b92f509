// The screens the web page must show, from the programs on the in-memory test
// host: for a script of keys, the screen before the first key and after each
// one, as JSON for the browser tests (web/test/*.test.mjs).
//
//   expected_screens PROGRAM KEY...
//
// PROGRAM is ohms or minmax; each KEY is the bytes a terminal sends for one
// key ("4", "\r", "\x7f", "\x1b[A"), decoded by the console's key decoder; a
// KEY of - is everything on standard input, arriving at once as a paste does. The
// screen after a key is the one the program shows while it waits for the next
// key, or the last one it shows when the key ended it. As on the page, the key
// after the program has ended only starts it again.

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/testing/memory_host.h"
#include "console/testing/screen_text.h"
#include "minmax/minmax.h"
#include "ohms/ohms.h"

namespace {

// Hands the program one scripted key at a time and keeps the screen it
// shows whenever it has used up the key before.
class key_by_key_host final : public console::host {
 public:
  explicit key_by_key_host(std::vector<std::string_view> keys) : keys_(std::move(keys)) {}

  std::optional<std::uint8_t> read_key() override {
    while (inner_->keys_left() == 0) {
      screens_.push_back(inner_->shown());
      if (next_ == keys_.size()) {
        // The script is over; on the page the program would wait on.
        ran_out_ = true;
        return std::nullopt;
      }
      inner_->send_terminal_bytes(keys_[next_++]);
    }
    return inner_->read_key();
  }
  void show(const console::screen& model) override { inner_->show(model); }
  void bell() override { inner_->bell(); }

  // The program has ended: the screen it left is the one after its last key,
  // unless it ended only because the script ran out.
  void program_ended() {
    if (!ran_out_) screens_.push_back(inner_->shown());
  }

  // Takes the key that starts the program again; false when none is left.
  // Codes left over from the key that ended the program go with it, as the
  // page's host does: the new run has a host of its own.
  bool take_restart_key() {
    if (next_ == keys_.size()) return false;
    ++next_;
    inner_.emplace();
    return true;
  }

  const std::vector<console::screen>& screens() const { return screens_; }

 private:
  std::optional<console::testing::memory_host> inner_{std::in_place};
  std::vector<std::string_view> keys_;
  std::size_t next_ = 0;
  bool ran_out_ = false;
  std::vector<console::screen> screens_;
};

std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// {"cursor": {"x": X, "y": Y}, "rows": [25 rows of text], "attributes": [25 rows of hex pairs]}
std::string json_screen(const console::screen& s) {
  std::string rows;
  std::string attributes;
  for (int y = 1; y <= console::rows; ++y) {
    const char* comma = y > 1 ? ", " : "";
    rows += comma + json_string(console::testing::row_text(s, y));
    std::string pairs;
    for (int x = 1; x <= console::columns; ++x) {
      const auto pair = console::testing::attribute_pair(s.at(x, y), console::testing::blank_text::drawn);
      pairs.append(pair.data(), pair.size());
    }
    attributes += comma + json_string(pairs);
  }
  return "{\"cursor\": {\"x\": " + std::to_string(s.cursor.x) + ", \"y\": " + std::to_string(s.cursor.y) +
         "}, \"rows\": [" + rows + "], \"attributes\": [" + attributes + "]}";
}

std::string read_all(std::FILE* file) {
  std::string all;
  char chunk[65536];
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) all.append(chunk, got);
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view name = argc > 1 ? argv[1] : "";
  std::function<int()> program;
  if (name == "ohms") program = ohms::run;
  if (name == "minmax") program = minmax::run;
  if (!program) {
    std::fprintf(stderr, "usage: expected_screens ohms|minmax KEY...\n");
    return 2;
  }
  std::string pasted;
  std::vector<std::string_view> keys(argv + 2, argv + argc);
  for (auto& key : keys) {
    if (key != "-") continue;
    if (pasted.empty()) pasted = read_all(stdin);
    key = pasted;
  }
  key_by_key_host host(std::move(keys));
  do {
    {
      const console::host_binding bound(host);
      program();
    }
    host.program_ended();
  } while (host.take_restart_key());

  std::string out = "{\"screens\": [\n";
  for (std::size_t i = 0; i < host.screens().size(); ++i)
    out += (i > 0 ? ",\n" : "") + json_screen(host.screens()[i]);
  out += "\n]}\n";
  std::fputs(out.c_str(), stdout);
  return 0;
}
