// Suggestions for misspelt words.

#include "codes/spelling.h"

#include <gtest/gtest.h>

#include <array>

namespace codes {
namespace {

// Case is ignored, and a swap of two neighbours costs 1, as in bnads. Swapped letters are not
// edited again: ca to abc is 3, where swapping and then inserting the b between them would make 2.
TEST(EditDistance, CountsInsertionsDeletionsSubstitutionsAndSwaps) {
  struct row {
    const char* a;
    const char* b;
    int distance;
  } rows[] = {{"yelow", "yellow", 1},   {"bnads", "bands", 1}, {"Bands", "bands", 0},
              {"nearst", "nearest", 1}, {"", "red", 3},        {"seires", "series", 1},
              {"vlaue", "value", 1},    {"abc", "xyz", 3},     {"ca", "abc", 3}};
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.a) + " / " + r.b);
    EXPECT_EQ(edit_distance(r.a, r.b), r.distance);
    EXPECT_EQ(edit_distance(r.b, r.a), r.distance);
  }
}

// The distance allowed is limited: valuesx is 2 from value and still gets it, while banana is 3
// from bands and gets nothing. A short word like b, 4 away from bands, gets none either.
TEST(NearestWord, SuggestsOnlyWhatIsNearEnough) {
  constexpr std::array<std::string_view, 4> commands = {"bands", "value", "nearest", "series"};
  struct row {
    const char* word;
    const char* suggestion;
  } rows[] = {{"bnads", "bands"},
              {"vale", "value"},
              {"neerest", "nearest"},
              {"serie", "series"},
              {"nearets", "nearest"},
              {"band", "bands"},
              {"xyz", ""},
              {"b", ""},
              {"valuesx", "value"},
              {"banana", ""}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.word);
    EXPECT_EQ(nearest_word(r.word, commands).value_or(""), r.suggestion);
  }
}

}  // namespace
}  // namespace codes
