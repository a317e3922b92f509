// The bash completion script, driven by bash: the completion function on
// command lines split as bash splits them, and readline completing in an
// interactive bash on a terminal.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "console/testing/pty_terminal.h"
#include "resistor/commands.h"
#include "resistor/e2e_support.h"

namespace resistor::testing {
namespace {

// What bash's completion function offers for `line`, the cursor at its end.
std::string completions(const std::string& line) {
  const std::string script =
      "source \"$COMPLETION\" || exit 3\n"
      "COMP_LINE=$1; COMP_POINT=${#COMP_LINE}\n"
      // bash splits at the characters of COMP_WORDBREAKS too; of them only
      // "=" reaches resistor's words, as a word of its own.
      "read -ra COMP_WORDS <<< \"${COMP_LINE//=/ = }\"\n"
      "[[ -z $COMP_LINE || $COMP_LINE == *' ' ]] && COMP_WORDS+=('')\n"
      "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
      "_resistor resistor \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD-1]}\"\n"
      "echo \"${COMPREPLY[*]}\"\n";
  const finished f = run_program(BASH_PATH, {"--norc", "--noprofile", "-c", script, "bash", line},
                                 {std::string("COMPLETION=") + COMPLETION_PATH});
  EXPECT_EQ(f.status, 0) << f.err;
  EXPECT_EQ(f.err, "");
  return f.out.empty() ? f.out : f.out.substr(0, f.out.size() - 1);
}

TEST(Completion, OffersCommandsOptionsSeriesAndColours) {
  struct row {
    const char* line;
    const char* offered;
  } rows[] = {
      // Commands, and the first band of a code.
      {"resistor ",
       "bands value nearest series combine divider smd pink silver gold black brown red orange yellow green "
       "blue "
       "violet grey white"},
      {"resistor b", "bands black brown blue"},
      {"resistor c", "combine"},
      {"resistor d", "divider"},
      {"resistor ne", "nearest"},
      {"resistor Ye", "yellow"},
      // Options, each command its own.
      {"resistor bands 4k7 -", "--json --no-color --color --help --version -b --bands -t --tolerance --tcr"},
      {"resistor 4k7 --t", "--tolerance --tcr"},
      {"resistor nearest 4.5k --", "--json --no-color --color --help --version --series"},
      {"resistor series E12 --d", "--decade"},
      {"resistor value red red red -", "--json --no-color --color --help --version"},
      {"resistor combine 5k -",
       "--json --no-color --color --help --version -s --series -t --tolerance -n --parts --range --stock"},
      {"resistor divider --",
       "--json --no-color --color --help --version --ratio --vin --vout --series --tolerance --total --stock "
       "--vout-within --ratio-within"},
      {"resistor divider --v", "--version --vin --vout --vout-within"},
      // Option values.
      {"resistor 4k7 -b ", "3 4 5 6"},
      {"resistor 4k7 -t j", "J"},
      {"resistor bands 4k7 --tcr 2", "250 25 20"},
      {"resistor nearest 4.5k -s ", "E3 E6 E12 E24 E48 E96 E192"},
      {"resistor nearest 4.5k --series E1", "E12 E192"},
      {"resistor nearest 4.5k --series=E4", "E48"},
      {"resistor series E12 --decade 1", "1m 10m 100m 1 10 100 1k 10k 100k 1M 10M 100M 1G 10G 100G"},
      {"resistor combine 5k -n ", "1 2 3 4"},
      {"resistor 4k7 --color a", "auto always"},
      {"resistor combine 5k -s e1", "E12 E192"},
      {"resistor divider --ratio 0.5 --series E9", "E96"},
      {"resistor divider --vin ", ""},
      {"resistor combine 5k --range ", ""},
      {"resistor combine 5k --range 1k-10k -",
       "--json --no-color --color --help --version -s --series -t --tolerance -n --parts --range --stock"},
      // The value of --color is no word of the query.
      {"resistor --color always r", "red"},
      {"resistor --color=never value red ",
       "pink silver gold black brown red orange yellow green blue violet grey white"},
      // Series names, and colours after colours.
      {"resistor series ", "E3 E6 E12 E24 E48 E96 E192"},
      {"resistor series e9", "E96"},
      {"resistor series E12 ", ""},
      {"resistor value bl", "black blue"},
      {"resistor value red red ",
       "pink silver gold black brown red orange yellow green blue violet grey white"},
      {"resistor red vi", "violet"},
      {"resistor purple gr", "green grey"},
      // A value is not completed.
      {"resistor 4k7 ", ""},
      {"resistor bands ", ""},
      {"resistor combine ", ""},
      {"resistor divider --ratio 0.5 ", ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    EXPECT_EQ(completions(r.line), r.offered);
  }
}

// The value of --stock is a file's name, which bash completes; no word of
// the table is offered for it.
TEST(Completion, OffersFileNamesForAStock) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("resistor_completion_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const char* name : {"parts.txt", "parts-old.txt", "other"})
    std::fclose(std::fopen((dir / name).c_str(), "w"));
  const std::string at = dir.string() + "/";
  EXPECT_EQ(completions("resistor combine 5k --stock " + at + "par"),
            at + "parts-old.txt " + at + "parts.txt");
  EXPECT_EQ(completions("resistor --stock " + at + "o"), at + "other");
  std::filesystem::remove_all(dir);
}

std::string joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
  return line;
}

// Every command's options and every option's values, as the table of
// commands has them, so that a row added to the table is completed too.
TEST(Completion, OffersTheOptionsAndValuesOfEachCommandInTheTable) {
  std::vector<const command_row*> each = {nullptr};
  for (const command_row& c : command_table()) each.push_back(&c);
  for (const command_row* c : each) {
    const std::string start = c ? "resistor " + std::string(c->name) + " " : "resistor 4k7 ";
    SCOPED_TRACE(start);
    std::vector<std::string> options;
    for (const option o : common_options) options.emplace_back(row_of(o).long_name);
    for (const option_use& u : c ? c->options : program().options) {
      if (is_common(u.id)) continue;
      const option_row& o = row_of(u.id);
      for (const std::string_view name : {o.short_name, o.long_name}) {
        if (name.empty()) continue;
        options.emplace_back(name);
        // A file's name is bash's to complete (OffersFileNamesForAStock).
        if (o.type != value_type::flag && o.offered != offer::files) {
          EXPECT_EQ(completions(start + std::string(name) + " "), joined(offered_values(o))) << name;
        }
      }
    }
    EXPECT_EQ(completions(start + "-"), joined(options));
  }
}

// readline itself, in an interactive bash on a terminal: Tab completes a
// unique command, a second Tab lists the choices.
TEST(Completion, ReadlineCompletesInAnInteractiveBash) {
  const std::string program_dir = std::filesystem::path(RESISTOR_PATH).parent_path().string();
  console::testing::pty_terminal t({BASH_PATH, "--norc", "--noprofile", "-i"}, 80, 25,
                                   {"PS1=$ ", "PATH=" + program_dir + ":/usr/bin:/bin", "HOME=/nonexistent",
                                    "INPUTRC=/dev/null", "HISTFILE=/dev/null"});
  ASSERT_TRUE(t.wait_for_text(1, 1, "$ "));
  // Keys typed before bash shows its prompt would be echoed out of place:
  // each step waits for the screen the one before leaves.
  const auto cleared = [&](std::string_view gone) {
    return t.wait_until(
        [&] { return t.screen_text().find(gone) == std::string::npos && t.row(1).starts_with("$ "); });
  };
  t.send(std::string("source ") + COMPLETION_PATH + "; clear\n");
  ASSERT_TRUE(cleared("source"));

  t.send("resistor ser\t");
  EXPECT_TRUE(t.wait_until([&] { return t.screen_text().find("$ resistor series ") != std::string::npos; }))
      << t.screen_text();
  t.send("E1\t\t");
  EXPECT_TRUE(t.wait_until([&] {
    const std::string s = t.screen_text();
    return s.find("E12") != std::string::npos && s.find("E192") != std::string::npos &&
           s.find("$ resistor series E1") != std::string::npos;
  })) << t.screen_text();
  t.send("92 --json\n");
  EXPECT_TRUE(t.wait_until([&] {
    return t.screen_text().find("{\"series\":\"E192\",") != std::string::npos;
  })) << t.screen_text();
  // bash's own word breaks: the value after "=" completes on its own.
  t.send("clear\n");
  ASSERT_TRUE(cleared("series"));
  t.send("resistor nearest 1k --series=E4\t");
  EXPECT_TRUE(t.wait_until([&] {
    return t.screen_text().find("resistor nearest 1k --series=E48 ") != std::string::npos;
  })) << t.screen_text();
  t.send("\n");
  t.send("exit\n");
  const auto end = t.wait_exit();
  EXPECT_TRUE(end && end->exited);
}

}  // namespace
}  // namespace resistor::testing
