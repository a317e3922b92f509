// Whole calculations, from the keys to the printed lines, and the conversion.

#include "core/range.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <string>

#include "core/readout.h"
#include "core/testing/entry_fixture.h"
#include "core/tolerance.h"
#include "core/value_entry.h"

namespace core {
namespace {

using console::testing::row_text;

// The base fixture binds the in-memory host and clears the screen before these streams are set up;
// its out1 carries the prompts, these three the results.
class Calculation : public testing::entry_fixture {
 protected:
  // Each stream gets its own text colour on blue, so the attribute checks can tell which stream
  // wrote a line. Only out2 is switched to fixed notation, because it is the one that prints the
  // float values.
  Calculation() {
    out8 << console::setbk(1) << console::setclr(14);
    out2 << console::setbk(1) << console::setclr(10);
    out5 << console::setbk(1) << console::setclr(15);
    out2.setf(std::ios::fixed);
  }
  console::constream out8, out2, out5;
};

TEST_F(Calculation, PrintsLabelMinMaxAndReadout) {
  struct row {
    const char* keyed;
    const char* key;
    const char* label;
    const char* min;
    const char* max;
    const char* readout;
  } rows[] = {
      {"4700\r", "A", "Tolerance Range (5%)", "MIN: 4465 ohms", "MAX: 4935 ohms", "4700 ohms"},
      {"4700\r", "C", "Tolerance Range (20%)", "MIN: 3760 ohms", "MAX: 5640 ohms", "4700 ohms"},
      {"47\r", "A", "Tolerance Range (5%)", "MIN: 44.650002 ohms", "MAX: 49.349998 ohms", "47 ohms"},
      {"47\r", "B", "Tolerance Range (10%)", "MIN: 42.299999 ohms", "MAX: 51.700001 ohms", "47 ohms"},
      {"4\r", "\r", "Tolerance Range (5%)", "MIN: 3.8 ohms", "MAX: 4.2 ohms", "4 ohms"},
      {"10\r", "A", "Tolerance Range (5%)", "MIN: 9.5 ohms", "MAX: 10.5 ohms", "10 ohms"},
      {"4.7", "B", "Tolerance Range (10%)", "MIN: 4.23 ohms", "MAX: 5.17 ohms", "4.7 ohms"},
      {".47", "A", "Tolerance Range (5%)", "MIN: 0.4465 ohms", "MAX: 0.4935 ohms", ".47 ohms"},
      {".00", "A", "Tolerance Range (5%)", "MIN: 0 ohms", "MAX: 0 ohms", ".00 ohms"},
      {"99000000", "C", "Tolerance Range (20%)", "MIN: 79200000 ohms", "MAX: 118800000 ohms",
       "99000000 ohms"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::string(r.keyed) + " " + r.key);
    // Without this, text left by the row before could stand behind a shorter result and fail its
    // check for a blank.
    console::clrscr();
    // Both keys are queued before anything is read. read_value must therefore stop exactly at the
    // end of the value, after the 7 of 4.7 for example, and leave the tolerance key for
    // read_tolerance.
    keys.type(r.keyed);
    keys.type(r.key);
    entry_text size{};
    std::uint8_t tolerance = 0;
    ASSERT_EQ(read_value(12, out1, size), entry_result::accepted);
    ASSERT_EQ(read_tolerance(12, out1, tolerance), entry_result::accepted);
    const readout pieces = derive_readout(size);
    range_numbers numbers;
    // Going into compute_range this field holds the fraction; coming out it holds the deviation.
    // For 4700 with A it changes from 0.05 to 235, so it has to be set anew for each calculation.
    numbers.tol = look_up_tolerance(tolerance)->tol;
    const char* t = look_up_tolerance(tolerance)->t;
    compute_range(size, numbers);
    show_range({32, 14}, t, numbers, out8, out2);
    show_value({36, 10}, pieces, out5);

    // Each check reads one column beyond the expected text and wants a blank there. A result with
    // extra characters at its end, such as more decimals or zeros, would otherwise pass as a match
    // of its beginning.
    const std::string label = r.label, min = r.min, max = r.max, readout = r.readout;
    EXPECT_EQ(row_text(model(), 14, 32, 32 + static_cast<int>(label.size())), label + " ");
    EXPECT_EQ(row_text(model(), 15, 33, 33 + static_cast<int>(min.size())), min + " ");
    EXPECT_EQ(row_text(model(), 16, 33, 33 + static_cast<int>(max.size())), max + " ");
    EXPECT_EQ(row_text(model(), 10, 36, 36 + static_cast<int>(readout.size())), readout + " ");
    EXPECT_EQ(model().at(32, 14).attr, console::make_attribute(14, 1));
    EXPECT_EQ(model().at(33, 15).attr, console::make_attribute(10, 1));
    EXPECT_EQ(model().at(36, 10).attr, console::make_attribute(15, 1));
  }
}

TEST(ComputeRange, DeviationMinAndMaxAreSingles) {
  entry_text size{'4', '7', 13};
  range_numbers numbers;
  numbers.tol = look_up_tolerance('a')->tol;
  compute_range(size, numbers);
  EXPECT_EQ(numbers.range, 47.0f);
  // Comparing bit patterns demands the exact single-precision product, with no tolerance for a
  // neighbouring value.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(numbers.tol), std::bit_cast<std::uint32_t>(47.0f * 0.05f));
  // Widening a float to double is exact, so these decimals show the stored singles. 47 minus the
  // rounded deviation is not 44.65 but slightly more, which is why the printed line reads
  // 44.650002.
  EXPECT_EQ(static_cast<double>(numbers.min), 44.650001525878906);
  EXPECT_EQ(static_cast<double>(numbers.max), 49.349998474121094);
}

// Every value the entry can accept, as its characters.
std::vector<std::string> every_accepted_text() {
  // The loops follow the forms of the grammar: N alone, N D with up to six zeros, N . D, and . D
  // D. Enter is not part of the texts; the test that uses them adds it where the form needs one.
  std::vector<std::string> texts;
  for (char n = '1'; n <= '9'; ++n) {
    texts.push_back(std::string{n});
    for (char d = '0'; d <= '9'; ++d) {
      for (int zeros = 0; zeros <= 6; ++zeros) texts.push_back(std::string{n, d} + std::string(zeros, '0'));
      texts.push_back(std::string{n, '.', d});
    }
  }
  // A value that starts with the point may have zeros in both places, so .00 is among these
  // hundred.
  for (char d1 = '0'; d1 <= '9'; ++d1)
    for (char d2 = '0'; d2 <= '9'; ++d2) texts.push_back(std::string{'.', d1, d2});
  return texts;
}

TEST(ComputeRange, EveryAcceptedTextConvertsToTheNearestSingle) {
  const auto texts = every_accepted_text();
  // Nine single digits; for each of the 90 pairs N D seven counts of zeros and one form with a
  // point, 720 in all; and 100 that start with the point: 829 texts.
  ASSERT_EQ(texts.size(), 9u + 9 * 10 * 8 + 100);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    entry_text size{};
    std::copy(text.begin(), text.end(), size.begin());
    // Only whole numbers shorter than eight characters end in Enter. The forms with a point are
    // followed by a zero byte, and the eight-digit ones fill all the characters the conversion
    // looks at.
    if (text.size() < 8 && text.find('.') == std::string::npos) size[text.size()] = 13;
    // from_chars leaves its target alone when it fails, and no accepted value is negative, so a
    // failed conversion cannot pass as a match.
    float nearest = -1;
    // This converts straight to single precision, while compute_range goes through double and then
    // narrows. The comparison shows that rounding twice never gives a different float for an
    // accepted text.
    std::from_chars(text.data(), text.data() + text.size(), nearest);
    range_numbers numbers;
    compute_range(size, numbers);
    EXPECT_EQ(numbers.range, nearest);
  }
}

// MIN and MAX are numbers inserted into out2: its own notation prints them,
// fixed once the program has switched it on, the default until then.
TEST(ShowRange, PrintsTheNumbersInTheStreamsNotation) {
  // The test makes its own streams because the Calculation fixture has already switched its out2
  // to fixed, and the first half needs the default notation.
  console::testing::memory_host h;
  console::host_binding b(h);
  console::constream out8, out2;
  const range_numbers numbers{47.0f, 2.35f, 44.650001525878906f, 49.349998474121094f};
  show_range({1, 1}, "(5%)", numbers, out8, out2);
  // The default notation keeps six significant digits, so 44.650001525878906 prints as 44.65;
  // fixed keeps six decimals and prints 44.650002.
  EXPECT_EQ(row_text(console::current_screen(), 2, 2, 16), "MIN: 44.65 ohms");
  out2.setf(std::ios::fixed);
  show_range({1, 1}, "(5%)", numbers, out8, out2);
  EXPECT_EQ(row_text(console::current_screen(), 2, 2, 20), "MIN: 44.650002 ohms");
  EXPECT_EQ(row_text(console::current_screen(), 3, 2, 20), "MAX: 49.349998 ohms");
}

}  // namespace
}  // namespace core
