// Every file of the codes_readers seed corpus, the regressions found by
// fuzzing among them, through the checks the fuzz target makes: one test per
// file, in the ordinary build and without libFuzzer.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/codes_checks.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpus_files() {
  std::vector<fs::path> files;
  const fs::path folder = fs::path(FUZZ_CORPUS_DIR) / "codes_readers";
  if (fs::is_directory(folder))
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

class CodesCorpus : public ::testing::TestWithParam<fs::path> {};

TEST_P(CodesCorpus, HoldsEveryProperty) {
  std::ifstream file(GetParam(), std::ios::binary);
  ASSERT_TRUE(file) << GetParam();
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(fuzz::check_codes_readers(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CodesCorpus, ::testing::ValuesIn(corpus_files()),
                         [](const ::testing::TestParamInfo<fs::path>& f) {
                           std::string label = f.param.filename().string();
                           std::replace_if(
                               label.begin(), label.end(),
                               [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                           return label;
                         });

// An empty or missing folder would pass without checking anything.
TEST(CodesCorpus, HasSeeds) { EXPECT_FALSE(corpus_files().empty()); }

}  // namespace
