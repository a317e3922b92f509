// Random key streams through the value entry, held against the value grammar
// written out on its own (core/testing/value_grammar.h).

#include <gtest/gtest.h>

#include <charconv>
#include <optional>
#include <random>
#include <string>

#include "core/range.h"
#include "core/readout.h"
#include "core/testing/keyed_entry.h"
#include "core/testing/value_grammar.h"

namespace core {
namespace {

// What a user has accepted so far, and how the entry ends, by the grammar alone.
struct grammar_model {
  std::string accepted;
  std::optional<entry_result> ended;

  void key(std::uint8_t k) {
    if (k == 'q' || k == 'Q') {
      ended = entry_result::quit;
      return;
    }
    const testing::entry_step step = testing::step_of(accepted, k);
    accepted = step.value;
    if (step.ended) ended = entry_result::accepted;
  }
};

std::uint8_t random_key(std::mt19937& random) {
  // Mostly the keys that build values, so that entries complete; now and
  // then any code at all.
  static constexpr char builders[] = "0123456789.0000\r\b\b";
  const int pick = static_cast<int>(random() % 100);
  if (pick < 80) return static_cast<std::uint8_t>(builders[random() % (sizeof builders - 1)]);
  return static_cast<std::uint8_t>(random() % 256);
}

TEST(ValueEntryProperty, RandomKeyStreamsGiveOnlyGrammaticalSizes) {
  std::mt19937 random(20261222);
  int accepted = 0, quit = 0;
  for (int stream = 0; stream < 5000; ++stream) {
    grammar_model expected;
    std::string typed;
    while (!expected.ended && typed.size() < 200) {
      typed += static_cast<char>(random_key(random));
      expected.key(static_cast<std::uint8_t>(typed.back()));
    }
    SCOPED_TRACE(::testing::Message() << "stream " << stream << ", accepted \"" << expected.accepted << "\"");

    const testing::keyed_entry entry(typed);
    const entry_result result = entry.result;
    const entry_text& size = entry.size;
    ASSERT_EQ(result, expected.ended.value_or(entry_result::quit));
    EXPECT_EQ(entry.keys.keys_left(), 0u) << "every key up to the end is read, none after";
    if (result == entry_result::quit) {
      ++quit;
      continue;
    }
    ++accepted;

    // The form, then Enter where Enter ended it, then only 0 or 8 up to element 7.
    const std::string& form = expected.accepted;
    std::size_t i = 0;
    for (; i < form.size(); ++i) ASSERT_EQ(size[i], form[i]) << testing::spell(size);
    if (form.size() < 8 && form.find('.') == std::string::npos) {
      ASSERT_EQ(size[i++], 13) << testing::spell(size);
    }
    for (; i < 8; ++i) ASSERT_TRUE(size[i] == 0 || size[i] == 8) << testing::spell(size);
    ASSERT_EQ(size[8], 0);

    float keyed = -1;
    std::from_chars(form.data(), form.data() + form.size(), keyed);
    range_numbers numbers;
    compute_range(size, numbers);
    EXPECT_EQ(numbers.range, keyed);

    const readout pieces = derive_readout(size);
    EXPECT_EQ(std::string(pieces.ohms1) + std::string(pieces.ohms2) + std::string(pieces.ohms3), form);
  }
  // The streams must exercise both ends for the test to mean anything.
  EXPECT_GT(accepted, 1000);
  EXPECT_GT(quit, 30);
}

}  // namespace
}  // namespace core
