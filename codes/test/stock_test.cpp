// read_stock: the forms of an entry, comments and blank lines, counts and
// tolerances, what becomes of a value listed twice, and the refusal of a
// line it cannot read, with the line's number.

#include "codes/stock.h"

#include <gtest/gtest.h>

#include <string>

#include "codes/drawer.h"
#include "codes/value_reader.h"

namespace codes {
namespace {

// The stock as one line a part: "4700 ±1 % x2", "10000 ±5 %".
std::string described(const stock& s) {
  std::string text;
  for (const stock_entry& e : s.entries) {
    text += plain_text(e.ohms) + " " + plain_text(e.tol.percent()) + "%";
    if (e.count) text += " x" + std::to_string(*e.count);
    text += "\n";
  }
  return text;
}

std::string read(std::string_view text, std::optional<tolerance> t = std::nullopt) {
  const auto s = read_stock(text, t);
  EXPECT_TRUE(s) << text;
  return s ? described(*s) : "";
}

TEST(ReadStock, TakesEveryFormOfAnEntry) {
  struct row {
    const char* text;
    const char* parts;
  } rows[] = {
      {"10k", "10000 5%\n"},
      {"4K7F", "4700 1%\n"},
      {"4.7 kΩ", "4700 5%\n"},
      {"10k 1%", "10000 1%\n"},
      {"10k ±1 %", "10000 1%\n"},
      {"10k±1%", "10000 1%\n"},
      {"10k F", "10000 1%\n"},
      {"10 k 2%", "10000 2%\n"},
      {"2x 10k", "10000 5% x2\n"},
      {"2 x 10k", "10000 5% x2\n"},
      {"2X 10k", "10000 5% x2\n"},
      {"2\u00d710k", "10000 5% x2\n"},
      {"10k *2", "10000 5% x2\n"},
      {"10k*3", "10000 5% x3\n"},
      {"3x 4K7F", "4700 1% x3\n"},
      {"4K7F 1% *2", "4700 1% x2\n"},
      {"1R", "1 5%\n"},
      {"10M", "10000000 5%\n"},
      {"4.99", "4.99 5%\n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(read(r.text), r.parts);
  }
}

TEST(ReadStock, SkipsCommentsAndBlankLinesAndSortsWhatItReads) {
  EXPECT_EQ(read("# resistors in the drawer\n"
                 "\n"
                 "4.7k   # the common one\n"
                 "   \t\n"
                 "1k,2.2k , 100\r\n"
                 "# 33k is used up\n"),
            "100 5%\n1000 5%\n2200 5%\n4700 5%\n");
  // A comma at the end or two together leave nothing between them.
  EXPECT_EQ(read("1k,,2k,"), "1000 5%\n2000 5%\n");
}

TEST(ReadStock, AValueListedTwiceIsOnePartWhoseCountsAddUp) {
  // Without counts, as many as a network needs.
  EXPECT_EQ(read("10k\n10k\n"), "10000 5%\n");
  EXPECT_EQ(read("2x 10k\n10k *3\n"), "10000 5% x5\n");
  // An entry without a count adds none where another gives one.
  EXPECT_EQ(read("10k\n2x 10k\n"), "10000 5% x2\n");
  // Of two tolerances the widest, which holds whichever part is picked.
  EXPECT_EQ(read("10k 1%\n10k 5%\n10k 2%\n"), "10000 5%\n");
  // The largest count there is.
  EXPECT_EQ(read("999999999x 1k\n5x 1k\n"), "1000 5% x999999999\n");
}

TEST(ReadStock, GivesEntriesWithoutATolerancesTheOneAsked) {
  EXPECT_EQ(read("1k\n2k 2%\n3K0J\n", one_percent), "1000 1%\n2000 2%\n3000 5%\n");
}

// The refusal names the line, counting from 1, and the entry; nothing else
// of the text is read.
TEST(ReadStock, RefusesALineItCannotReadWithItsNumber) {
  struct row {
    const char* text;
    int line;
    const char* entry;
    std::size_t why;  // the refusal's index in the variant
  } rows[] = {
      {"1k\n2k\nfoo\n", 3, "foo", refusal(not_a_value{}).index()},
      {"1k\n\n# fine\n4x7k\n", 4, "4x7k", refusal(not_a_value{}).index()},
      {"1k,2k,-3k", 1, "-3k", refusal(negative_value{}).index()},
      {"10k 3%", 1, "10k 3%", refusal(not_a_tolerance{}).index()},
      {"4K7F 5%", 1, "4K7F 5%", refusal(two_tolerances{}).index()},
      {"0x 10k", 1, "0x 10k", refusal(not_a_count{}).index()},
      {"10k *", 1, "10k *", refusal(not_a_count{}).index()},
      {"2x 10k *2", 1, "2x 10k *2", refusal(not_a_count{}).index()},
      {"1000000000x 10k", 1, "1000000000x 10k", refusal(not_a_count{}).index()},
      {"1k\nR47", 2, "R47", refusal(not_a_part{}).index()},
      {"20M", 1, "20M", refusal(not_a_part{}).index()},
      {"4.7001", 1, "4.7001", refusal(not_a_part{}).index()},
      {"0", 1, "0", refusal(not_a_part{}).index()},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    const auto s = read_stock(r.text, std::nullopt);
    ASSERT_FALSE(s);
    const auto* line = std::get_if<not_a_stock_line>(&s.refused());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->line, r.line);
    EXPECT_EQ(line->entry, r.entry);
    EXPECT_EQ(line->why->why.index(), r.why);
  }
  const auto fine =
      std::get<not_a_part>(std::get<not_a_stock_line>(read_stock("4.7001", std::nullopt).refused()).why->why);
  EXPECT_EQ(fine.fault, part_fault::too_fine);
  for (const char* empty : {"", "\n\n", "# nothing\n", " , "})
    EXPECT_TRUE(std::holds_alternative<empty_stock>(read_stock(empty, std::nullopt).refused())) << empty;
}

TEST(ReadStock, AFiveThousandValueStockIsReadWhole) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += std::to_string(1000 + i * 3) + (i % 7 == 0 ? " 1%\n" : "\n");
  const auto s = read_stock(text, std::nullopt);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->entries.size(), 5000u);
  const drawer parts(*s, {smallest_part, largest_part});
  EXPECT_EQ(parts.size(), 5000u);
  EXPECT_FALSE(parts.tol());  // the parts do not share one
  EXPECT_EQ(parts.series(), nullptr);
}

}  // namespace
}  // namespace codes
