// The key input as both hosts drive it: bytes read at given times, the wait
// it gives them, and the key codes that come out after a wait or at the end.

#include "console/key_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace console {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Each test feeds a key_input byte strings at made-up times and checks what wait(), next() and
// ended() then report. No test sleeps or reads a clock: times are offsets from this fixed point,
// so results do not depend on how fast the tests run. The order of calls matters, since take()
// sets the settle time, wait() only looks at it, and settle() or end() gives up what is held.
const key_input::clock::time_point start{};

// Bytes as one read of the host, at a time from the start.
struct bytes_read {
  std::string bytes;
  microseconds at;
};

void take(key_input& input, const bytes_read& r) {
  // The span only borrows the string's bytes, which take() decodes before it returns.
  input.take({reinterpret_cast<const std::uint8_t*>(r.bytes.data()), r.bytes.size()}, start + r.at);
}

std::vector<int> keys_of(key_input& input) {
  // A key code of 0 does not stop the loop below: it tests whether the optional holds a key, not
  // the key's value.
  std::vector<int> keys;
  while (const auto key = input.next()) keys.push_back(*key);
  return keys;
}

struct wait_case {
  const char* label;
  std::vector<bytes_read> reads;
  microseconds asked_at;
  std::optional<milliseconds> wait;  // empty: as long as it takes
};

TEST(KeyInput, WaitsWithoutLimitUntilBytesAreHeldThenForWhatIsLeftOfTheSettleWait) {
  const wait_case cases[] = {
      {"nothing read", {}, 0us, std::nullopt},
      {"a key read", {{"a", 0us}}, 10ms, std::nullopt},
      {"a lone Escape, at once", {{"\x1b", 0us}}, 0us, 50ms},
      {"a lone Escape, 20 ms on", {{"\x1b", 0us}}, 20ms, 30ms},
      {"part of a millisecond left counts whole", {{"\x1b", 0us}}, 49'600us, 1ms},
      {"the wait over", {{"\x1b", 0us}}, 70ms, 0ms},
      {"keys and an Escape in one read", {{"4\x1b", 5ms}}, 5ms, 50ms},
      {"more of an unfinished sequence waits afresh", {{"\x1b[", 0us}, {"1;5", 30ms}}, 40ms, 40ms},
      {"the rest of the sequence ends the wait", {{"\x1b[", 0us}, {"B", 10ms}}, 20ms, std::nullopt},
      {"half a UTF-8 character", {{"\xc3", 0us}}, 0us, 50ms},
  };
  for (const wait_case& c : cases) {
    SCOPED_TRACE(c.label);
    key_input input(true);
    for (const bytes_read& r : c.reads) take(input, r);
    // While bytes are held, the wait is the last read's time plus 50 ms, less asked_at: reads at 0
    // and 30 ms, asked about at 40 ms, leave 40 ms. With 0.4 ms left it rounds up to 1, and 20 ms
    // overdue gives 0.
    EXPECT_EQ(input.wait(start + c.asked_at), c.wait);
  }
}

TEST(KeyInput, KeysComeOutOnceEachInTheOrderTheyWereRead) {
  key_input input(true);
  take(input, {"4\x1b[6~", 0us});
  take(input, {"7\r", 1ms});
  EXPECT_EQ(keys_of(input), (std::vector<int>{'4', 0, 81, '7', 13}));
  EXPECT_FALSE(input.next());
  EXPECT_FALSE(input.ended());
}

struct settle_case {
  const char* label;
  std::string bytes;
  bool input_ends;  // otherwise the wait passes
  std::vector<int> keys;
  bool utf8 = true;
};

TEST(KeyInput, AWaitThatPassesOrTheEndOfInputSettlesWhatIsHeld) {
  const settle_case cases[] = {
      {"a lone Escape", "\x1b", false, {27}},
      {"ESC [ alone is Alt+[", "\x1b[", false, {0, 26}},
      {"an unfinished sequence gives nothing", "\x1b[1;5", false, {}},
      {"keys before a held Escape come first", "ab\x1b", false, {'a', 'b', 27}},
      {"an Escape when input ends", "\x1b", true, {27}},
      {"keys queued when input ends still come", "ab", true, {'a', 'b'}},
      {"half a UTF-8 character when input ends", "\xc3", true, {}},
      {"Latin-1 holds no character", "\xe9", true, {130}, false},
  };
  for (const settle_case& c : cases) {
    SCOPED_TRACE(c.label);
    key_input input(c.utf8);
    take(input, {c.bytes, 0us});
    if (c.input_ends)
      input.end();
    else
      input.settle();
    EXPECT_EQ(keys_of(input), c.keys);
    // Were a byte still held from the read at 0, this would be 49 ms.
    EXPECT_EQ(input.wait(start + 1ms), std::nullopt) << "nothing held any more";
    EXPECT_EQ(input.ended(), c.input_ends);
  }
}

TEST(KeyInput, AfterASettleTheNextSequenceStartsAfresh) {
  key_input input(true);
  take(input, {"\x1b", 0us});
  input.settle();
  // The first Escape has already come out as 27, so these bytes decode as a sequence of their own,
  // giving 0 and 80.
  take(input, {"\x1b[B", 60ms});
  EXPECT_EQ(keys_of(input), (std::vector<int>{27, 0, 80}));
}

}  // namespace
}  // namespace console
