// Every file of the seed corpus, the regressions found by fuzzing among them,
// through the same checks the fuzz targets make: one test per file, in the
// ordinary build and without libFuzzer.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/checks.h"
#include "fuzz/codes_checks.h"

namespace {

namespace fs = std::filesystem;

struct corpus_file {
  std::string target;  // the folder under fuzz/corpus, named after its fuzz target
  fs::path path;
  std::string label;
};

void PrintTo(const corpus_file& f, std::ostream* out) {
  *out << f.target << "/" << f.path.filename().string();
}

// Each fuzz target, named as its folder under fuzz/corpus.
constexpr std::array<const char*, 4> targets = {"key_decoder", "ohms", "minmax", "codes_readers"};

std::vector<corpus_file> corpus_files() {
  std::vector<corpus_file> files;
  for (const char* target : targets) {
    const fs::path folder = fs::path(FUZZ_CORPUS_DIR) / target;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      std::string label = std::string(target) + "_" + entry.path().filename().string();
      std::replace_if(
          label.begin(), label.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
          '_');
      files.push_back({target, entry.path(), label});
    }
  }
  std::sort(files.begin(), files.end(),
            [](const corpus_file& a, const corpus_file& b) { return a.label < b.label; });
  return files;
}

std::string check(const std::string& target, const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (target == "key_decoder") return fuzz::check_key_decoder(data, bytes.size());
  if (target == "ohms") return fuzz::check_program(fuzz::program::ohms, data, bytes.size());
  if (target == "codes_readers") return fuzz::check_codes_readers(data, bytes.size());
  return fuzz::check_program(fuzz::program::minmax, data, bytes.size());
}

class Corpus : public ::testing::TestWithParam<corpus_file> {};

TEST_P(Corpus, HoldsEveryProperty) {
  std::ifstream file(GetParam().path, std::ios::binary);
  ASSERT_TRUE(file) << GetParam().path;
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(check(GetParam().target, bytes), "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Corpus, ::testing::ValuesIn(corpus_files()),
                         [](const ::testing::TestParamInfo<corpus_file>& f) { return f.param.label; });

// The corpus is where the regressions live: an empty or missing folder would
// pass every test above without checking anything.
TEST(Corpus, EveryTargetHasSeeds) {
  const std::vector<corpus_file> files = corpus_files();
  for (const char* target : targets) {
    EXPECT_TRUE(
        std::any_of(files.begin(), files.end(), [&](const corpus_file& f) { return f.target == target; }))
        << "no seed for " << target;
  }
}

}  // namespace
