// The completion script's template filled in from the table of commands.

#include "resistor/completion.h"

#include <gtest/gtest.h>

#include <sstream>

#include "codes/colour_code.h"

namespace resistor {
namespace {

TEST(CompletionScript, FillsEachNameOfTheTemplateAndLeavesBashsOwnAt) {
  const made_script made = completion_script("for c in @commands@; do x=(${a[@]}); done # @ at @\n");
  EXPECT_EQ(made.fault, "");
  EXPECT_EQ(made.script,
            "for c in bands value nearest series combine divider smd; do x=(${a[@]}); done # @ at @\n");
  const made_script options = completion_script("local -A options=(@options@)");
  EXPECT_NE(
      options.script.find("\n    [\"nearest\"]=\"--json --no-color --color --help --version -s --series\""),
      std::string::npos)
      << options.script;
}

// The completion tells band colours from a value by their names and by
// these: each must be a colour's other spelling.
TEST(CompletionScript, OtherSpellingsAreColoursTheStandardNamesOtherwise) {
  std::istringstream spellings(completion_script("@spellings@").script);
  int count = 0;
  for (std::string word; spellings >> word; ++count) {
    EXPECT_TRUE(codes::read_colour(word)) << word;
    for (const codes::colour_row& r : codes::colour_code) EXPECT_NE(word, r.name);
  }
  EXPECT_GT(count, 0);
}

TEST(CompletionScript, RefusesANameTheTableDoesNotFill) {
  const made_script made = completion_script("x=@commands@ y=@comands@");
  EXPECT_EQ(made.script, "");
  EXPECT_EQ(made.fault, "the table of commands fills no @comands@");
}

}  // namespace
}  // namespace resistor
