// replay_test.cpp: every seed and every crash reproducer kept in fuzz/ runs through its target again.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_targets.h"

namespace quillora::fuzz {

// Test names and messages show a target by its name.
void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

namespace {

std::vector<std::filesystem::path> InputsOf(std::string_view target) {
  std::vector<std::filesystem::path> inputs;
  for (const char* folder : {"corpus", "crashes"}) {
    const std::filesystem::path directory = std::filesystem::path(QUILLORA_FUZZ_DIR) / folder / target;
    if (!std::filesystem::is_directory(directory)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  return inputs;
}

class FuzzReplay : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, EverySeedAndReproducerPasses) {
  const std::vector<std::filesystem::path> inputs = InputsOf(GetParam().name);
  ASSERT_FALSE(inputs.empty()) << "no seeds for " << GetParam().name;
  for (const auto& path : inputs) {
    SCOPED_TRACE(path.string());
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A broken property aborts the test program: name the input first.
    std::fprintf(stderr, "%s\n", path.c_str());
    EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(kFuzzTargets),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quillora::fuzz
