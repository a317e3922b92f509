// The browser host against a scripted page: what it writes to the page's
// terminal, and the key codes it makes of what the terminal reports.

#include "web/browser_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "console/console.h"

namespace {

// One answer of the page to a read: bytes, a wait that passed (0) or the end (-1).
struct page_answer {
  std::string bytes;
  // Defaults to 1 so that a script can list plain bytes as {"4"}.
  int result = 1;  // 1: the bytes
};
const page_answer wait_passed{"", 0};
const page_answer input_ends{"", -1};

class scripted_page final : public web::page_link {
 public:
  // Answers are used up in order, and a script that runs out reads as the end of input, so no test
  // can hang on a missing answer.
  explicit scripted_page(std::deque<page_answer> answers) : answers_(std::move(answers)) {}

  // Keeps each call as its own entry, which lets the tests count writes as well as read them.
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }

  int read(std::span<std::uint8_t> into, int wait_ms) override {
    waits.push_back(wait_ms);
    // The end is not taken off the queue, so answers placed after it are never reached.
    if (answers_.empty() || answers_.front().result < 0) return -1;
    const page_answer answer = answers_.front();
    answers_.pop_front();
    if (answer.result == 0) {
      // The clock moves by the wait asked for, so a host that compares times sees it expire
      // without real sleeping. A passed wait therefore belongs only where the host reads with a
      // limit, not with -1.
      time_ += std::chrono::milliseconds(wait_ms);
      return 0;
    }
    const std::size_t n = std::min(into.size(), answer.bytes.size());
    std::copy_n(answer.bytes.begin(), n, into.begin());
    // Bytes that do not fit go back to the front, ahead of later answers: "47\r" read into two
    // bytes gives 2, then "\r" on the next read.
    if (n < answer.bytes.size()) answers_.push_front({answer.bytes.substr(n)});
    return static_cast<int>(n);
  }

  // The page's clock stands still but for the waits that pass.
  console::key_input::clock::time_point now() override { return time_; }

  std::vector<std::string> writes;
  std::vector<int> waits;

 private:
  std::deque<page_answer> answers_;
  console::key_input::clock::time_point time_;
};

// Collects codes until read_key() returns nothing. A cursor or function key adds two entries, a 0
// and then its scan code.
std::vector<int> read_all_keys(web::browser_host& host) {
  std::vector<int> codes;
  while (const auto key = host.read_key()) codes.push_back(*key);
  return codes;
}

struct key_case {
  const char* label;
  std::deque<page_answer> answers;
  std::vector<int> codes;
};

TEST(BrowserHost, WhatTheTerminalReportsBecomesKeyCodes) {
  // Escape alone and Escape as the start of a sequence look the same at first; only a passed wait
  // or the end of input settles it as 27. The split Page Down shows that a sequence may arrive in
  // pieces and still give one key.
  const key_case cases[] = {
      {"digits, point and Enter as typed", {{"4"}, {"7"}, {"."}, {"\r"}}, {'4', '7', '.', 13}},
      {"Backspace as xterm.js sends it (DEL)", {{"\x7f"}}, {8}},
      {"cursor keys", {{"\x1b[A"}, {"\x1b[D"}}, {0, 72, 0, 75}},
      {"Page Down", {{"\x1b[6~"}}, {0, 81}},
      {"F1", {{"\x1bOP"}}, {0, 59}},
      {"a paste in one report", {{"47\r"}}, {'4', '7', 13}},
      {"a sequence split across reports", {{"\x1b["}, {"6"}, {"~"}}, {0, 81}},
      {"a lone Escape, once the wait has passed", {{"\x1b"}, wait_passed, {"q"}}, {27, 'q'}},
      {"a UTF-8 character as its code page 437 code", {{"\xc3\xa9"}}, {130}},
      {"Escape held when input ends", {{"\x1b"}, input_ends}, {27}},
  };
  for (const key_case& c : cases) {
    SCOPED_TRACE(c.label);
    scripted_page page(c.answers);
    web::browser_host host(page);
    EXPECT_EQ(read_all_keys(host), c.codes);
  }
}

// A read has no limit (-1) while nothing is pending, and 50 ms once an Escape or part of a
// sequence is held.
TEST(BrowserHost, WaitsForeverForAKeyAndBrieflyForTheRestOfASequence) {
  scripted_page page({{"\x1b"}, wait_passed, {"\x1b["}, {"B"}});
  web::browser_host host(page);
  EXPECT_EQ(read_all_keys(host), (std::vector<int>{27, 0, 80}));
  // The Escape, its settling wait, the CSI's start, its end, then the end of input.
  EXPECT_EQ(page.waits, (std::vector<int>{-1, 50, -1, 50, -1}));
}

TEST(BrowserHost, InputOnceEndedStaysEnded) {
  scripted_page page({input_ends, {"a"}});
  web::browser_host host(page);
  EXPECT_FALSE(host.read_key());
  EXPECT_FALSE(host.read_key());
  // The page would answer -1 again if asked, so the count of reads is what shows that the host
  // remembers the end itself.
  EXPECT_EQ(page.waits.size(), 1u);
}

TEST(BrowserHost, DrawsInTruecolorWithBellsFirstAndResetsTheColoursAtTheEnd) {
  scripted_page page({});
  {
    web::browser_host host(page);
    ASSERT_EQ(page.writes.size(), 1u);
    // Written on construction, before anything is shown: automatic wrapping off, a blinking
    // underline cursor, and the cursor made visible.
    EXPECT_EQ(page.writes[0], "\x1b[?7l\x1b[3 q\x1b[?25h");

    console::screen model;
    model.at(1, 1) = {'A', console::make_attribute(14, 1)};  // yellow on blue
    host.bell();
    host.show(model);
    // The bell and the drawing arrive as one write, after the opening one, so bell() alone has
    // written nothing.
    ASSERT_EQ(page.writes.size(), 2u);
    // This reference is good only until the next write, which may move the vector's strings.
    const std::string& drawn = page.writes[1];
    EXPECT_EQ(drawn.rfind('\a', 0), 0u) << "the bell comes first";
    EXPECT_NE(drawn.find("\x1b[2J"), std::string::npos) << "the first show draws everything";
    // 38;2 sets the foreground and 48;2 the background by red, green and blue, so the colours do
    // not depend on the terminal's palette.
    EXPECT_NE(drawn.find("38;2;255;255;85"), std::string::npos) << "yellow, exactly";
    EXPECT_NE(drawn.find("48;2;0;0;170"), std::string::npos) << "blue, exactly";

    host.show(model);
    EXPECT_EQ(page.writes.size(), 2u) << "nothing changed, nothing written";
    model.at(2, 1).ch = 'B';
    host.show(model);
    ASSERT_EQ(page.writes.size(), 3u);
    EXPECT_EQ(page.writes[2].find("\x1b[2J"), std::string::npos) << "only the change";
  }
  // The host has been destroyed at the end of the block above, while the page, declared outside
  // it, is still there to receive the reset.
  EXPECT_EQ(page.writes.back(), "\x1b[0m");
}

TEST(BrowserHost, RunsTheConsoleToTheEndOfInput) {
  scripted_page page({{"x"}});
  web::browser_host host(page);
  int first = 0;
  int second = 0;
  {
    // The binding sits in an inner block so that it is released before the host it refers to.
    console::host_binding bound(host);
    console::clrscr();
    first = console::getch();
    second = console::getch();
  }
  EXPECT_EQ(first, 'x');
  // The script holds one byte, so this second read finds the end of input; getch() still has to
  // return some key.
  EXPECT_EQ(second, 'Q') << "the console's answer once input has ended";
}

}  // namespace
