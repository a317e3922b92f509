// The completion script's template filled in from the table of commands.

#include "resistor/completion.h"

#include <gtest/gtest.h>

namespace resistor {
namespace {

TEST(CompletionScript, FillsEachNameOfTheTemplateAndLeavesBashsOwnAt) {
  const made_script made = completion_script("for c in @commands@; do x=(${a[@]}); done # @ at @\n");
  EXPECT_EQ(made.fault, "");
  EXPECT_EQ(made.script,
            "for c in bands value nearest series combine divider; do x=(${a[@]}); done # @ at @\n");
  const made_script options = completion_script("local -A options=(@options@)");
  EXPECT_NE(
      options.script.find("\n    [\"nearest\"]=\"--json --no-color --color --help --version -s --series\""),
      std::string::npos)
      << options.script;
}

TEST(CompletionScript, RefusesANameTheTableDoesNotFill) {
  const made_script made = completion_script("x=@commands@ y=@comands@");
  EXPECT_EQ(made.script, "");
  EXPECT_EQ(made.fault, "the table of commands fills no @comands@");
}

}  // namespace
}  // namespace resistor
