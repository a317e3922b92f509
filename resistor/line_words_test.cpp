// Lines of batch input split into words.

#include "resistor/line_words.h"

#include <gtest/gtest.h>

namespace resistor {
namespace {

TEST(LineWords, SplitsAsAShellSplitsASimpleCommand) {
  struct row {
    const char* line;
    std::vector<std::string> words;
  } rows[] = {
      {"4k7", {"4k7"}},
      {"  bands   4.75k\t-b 5 ", {"bands", "4.75k", "-b", "5"}},
      {"4k7 -t '\u00b15 %'", {"4k7", "-t", "\u00b15 %"}},
      {"4k7 -t \"\u00b15 %\"", {"4k7", "-t", "\u00b15 %"}},
      {"4k7 -t \u00b15\\ %", {"4k7", "-t", "\u00b15 %"}},
      {"a'b c'd", {"ab cd"}},
      {"''", {""}},
      {"\"a\\\"b\"", {"a\"b"}},
      {"'a\\'", {"a\\"}},
      {"", {}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    const auto words = line_words(r.line, 8);
    ASSERT_TRUE(words);
    EXPECT_EQ(*words, r.words);
  }
  EXPECT_FALSE(line_words("4k7 -t '5 %", 8));
  EXPECT_FALSE(line_words("\"open", 8));
}

TEST(LineWords, StopsOneWordPastTheMost) {
  EXPECT_EQ(line_words("a b c", 3), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(line_words("a b c d", 3), (std::vector<std::string>{"a", "b", "c", "d"}));
  // A million words give four, and a quote opened after them is not looked for.
  std::string many;
  for (int i = 0; i < 1000000; ++i) many += "w ";
  EXPECT_EQ(line_words(many + "'", 3)->size(), 4U);
}

}  // namespace
}  // namespace resistor
