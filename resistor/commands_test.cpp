// The table of commands holds together: its names are each one option's,
// its examples are questions the program answers, and the help made from it
// shows every command and option it has.

#include "resistor/commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "resistor/answer.h"
#include "resistor/command_line.h"
#include "resistor/messages.h"

namespace resistor {
namespace {

// The 9 is the length of "resistor ", so "resistor bands 4.75k -t 1" gives bands, 4.75k, -t and 1,
// and whatever stands before the program's name is dropped. The line must hold "resistor " with
// its space. Words are split at white space alone: quotes in an example would stay in its words.
std::vector<std::string> words_after_program(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line.substr(line.find("resistor ") + 9))};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(CommandTable, NamesEachOptionOnce) {
  std::set<std::string_view> names;
  for (const option_row& o : option_table()) {
    EXPECT_TRUE(o.long_name.starts_with("--")) << o.long_name;
    for (const std::string_view name : {o.short_name, o.long_name}) {
      // An option without a short name has an empty one; without this test, two such options would
      // count as one name used twice.
      if (!name.empty()) {
        EXPECT_TRUE(names.insert(name).second) << name << " names two options";
      }
    }
  }
  std::set<std::string_view> commands;
  for (const command_row& c : command_table()) EXPECT_TRUE(commands.insert(c.name).second) << c.name;
}

TEST(CommandTable, EachCommandTakesItsOptionsOnceAndItsFormsAreItsOwn) {
  for (const command_row& c : command_table()) {
    SCOPED_TRACE(c.name);
    // Filled afresh for each command, since several commands may share an option; only a repeat
    // within one row is a fault.
    std::set<option> taken;
    for (const option_use& u : c.options) {
      EXPECT_TRUE(taken.insert(u.id).second) << row_of(u.id).long_name;
      EXPECT_FALSE(is_common(u.id)) << row_of(u.id).long_name << " is every command's already";
      EXPECT_FALSE(u.help.empty());
    }
    // The forms only arrange options the row already lists, so this loop has to come after the one
    // that fills the set.
    for (const auto& form : c.forms)
      for (const form_option& f : form) EXPECT_TRUE(taken.contains(f.id)) << row_of(f.id).long_name;
    EXPECT_TRUE(c.simplest.starts_with("resistor " + std::string(c.name))) << c.simplest;
    EXPECT_TRUE(c.shown.line.starts_with("resistor " + std::string(c.name))) << c.shown.line;
  }
  // What the program takes without a command, the command a value asks
  // takes; what it takes for the lines of standard input, some command does.
  for (const option_use& u : program().options) {
    // An option for the lines of standard input need not suit a bare value: it is enough that one
    // command takes it.
    if (is_batch_option(u.id)) {
      EXPECT_TRUE(std::ranges::any_of(command_table(), [&](const command_row& c) { return takes(&c, u.id); }))
          << row_of(u.id).long_name;
      continue;
    }
    EXPECT_TRUE(takes(row_of(program().bare_value), u.id)) << row_of(u.id).long_name;
  }
}

// An example that no longer parses, or asks a question with no answer, is
// found here rather than by a reader of the help.
TEST(CommandTable, EveryExampleIsAQuestionOfItsCommandThatHasAnAnswer) {
  command_line cli;
  // The program's first example has no command word, so it is expected to become the command that
  // a bare value asks.
  std::vector<std::pair<std::string_view, command>> examples = {{program().first.line, program().bare_value}};
  for (const command_row& c : command_table()) {
    examples.emplace_back(c.simplest, c.what);
    examples.emplace_back(c.shown.line, c.what);
    for (const example& e : c.more) examples.emplace_back(e.line, c.what);
  }
  for (const auto& [line, what] : examples) {
    SCOPED_TRACE(line);
    const parsed p = cli.parse(words_after_program(line), utf8_glyphs);
    // Stops the test here, as std::get<query> below would throw on anything else.
    ASSERT_TRUE(std::holds_alternative<query>(p)) << std::get<failure>(p).message;
    EXPECT_EQ(std::get<query>(p).what, what);
    const response r = respond(std::get<query>(p));
    // A line can parse and still be refused an answer; this records it and goes on to the next
    // example.
    if (const auto* why = std::get_if<refusal>(&r)) ADD_FAILURE() << failure_for(*why, utf8_glyphs).message;
  }
  // The last example reads standard input, so it is only parsed, to command::batch, and never
  // answered here.
  const parsed batch = cli.parse(words_after_program(program().last.line), utf8_glyphs);
  ASSERT_TRUE(std::holds_alternative<query>(batch));
  EXPECT_EQ(std::get<query>(batch).what, command::batch);
}

TEST(CommandTable, TheHelpShowsEachCommandWithItsUsageAndOptions) {
  command_line cli;
  const std::string help = std::get<shown_text>(cli.parse({"--help"}, utf8_glyphs)).text;
  for (const command_row& c : command_table()) {
    SCOPED_TRACE(c.name);
    // The spaces around the name look for its entry in the list of commands, not for the same word
    // inside a sentence.
    EXPECT_NE(help.find("  " + std::string(c.name) + " "), std::string::npos);
    EXPECT_NE(help.find(c.summary), std::string::npos);
    EXPECT_NE(help.find("  " + std::string(c.shown.line)), std::string::npos);
    const std::string own =
        std::get<shown_text>(cli.parse({std::string(c.name), "--help"}, utf8_glyphs)).text;
    // The newline makes the form end its line, so a usage line with anything after it fails.
    for (const std::string& form : usage_forms(c))
      EXPECT_NE(own.find(form + "\n"), std::string::npos) << form;
    for (const option_use& u : c.options) {
      EXPECT_NE(own.find(row_of(u.id).long_name), std::string::npos);
      EXPECT_NE(own.find(u.help), std::string::npos);
    }
  }
}

TEST(CommandTable, UsageAndNeedsAreWrittenFromTheForms) {
  const command_row& divider = *row_of(command::divider);
  // Options named by any form are left out of the shared tail: --vout is missing from the --ratio
  // line altogether, and --vin stands there once, in brackets as optional.
  EXPECT_EQ(
      usage_forms(divider),
      (std::vector<std::string>{"resistor divider --ratio R [--vin V] [-s SERIES] [-t TOLERANCE] [--total "
                                "MIN-MAX] [--stock FILE|LIST] "
                                "[--vout-within MARGIN] [--ratio-within MARGIN] [--json] [--no-color]",
                                "resistor divider --vin V --vout V [-s SERIES] [-t TOLERANCE] [--total "
                                "MIN-MAX] [--stock FILE|LIST] "
                                "[--vout-within MARGIN] [--ratio-within MARGIN] [--json] [--no-color]"}));
  // Only a form's required options are asked for, so the optional --vin of the first form is not
  // named.
  EXPECT_EQ(needed(divider), "--ratio R, or --vin V and --vout V");
  // With no forms there is a single line, and --no-color is absent because this answer has no
  // pictures of bands.
  EXPECT_EQ(usage_forms(*row_of(command::nearest)),
            std::vector<std::string>{"resistor nearest VALUE [-s SERIES] [--json]"});
  EXPECT_EQ(needed(*row_of(command::value)), "band colours");
  // A count is written out from its range, here 1 to 4, and a choice from its listed words; both
  // join the last with "or".
  EXPECT_EQ(listed_values(row_of(option::parts)), "1, 2, 3 or 4");
  EXPECT_EQ(listed_values(row_of(option::color)), "auto, always or never");
}

}  // namespace
}  // namespace resistor
