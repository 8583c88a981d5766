// stored_breed_params_test.cpp: tests of loading and storing section "BreedParams".
#include "settings/records/stored_breed_params.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

using StoredBreedParamsTest = TemporarySettingsDirectory;

std::string CreateSection() {
  std::string text = "[BreedParams]\n";
  for (const BreedParamInfo& row : BreedParamTable())
    text += std::string(row.key) + "=" + std::to_string(row.create) + "\n";
  return text;
}

TEST_F(StoredBreedParamsTest, EmptyDirectoryGivesTheCreateColumnAndStoresAllKeysInOrder) {
  {
    StoredBreedParams params;
    for (int i = 0; i < kBreedParamCount; ++i)
      EXPECT_EQ(params.Value(i), BreedParams::PresetValue(BreedPreset::kCreate, i)) << BreedParamTable()[i].key;
    EXPECT_EQ(params.InitialExprDepth(), 9);  // Create, not Start (6)
    EXPECT_EQ(params.MutationRate(), 140);
    EXPECT_TRUE(params.Store());
  }
  const std::string written = ReadFile("SCRAWLET.INI");
  EXPECT_EQ(written, CreateSection());
  EXPECT_NE(written.find("\nCross with Self?=1\n"), std::string::npos);
  EXPECT_NE(written.find("\nP44=0\n"), std::string::npos);
}

TEST_F(StoredBreedParamsTest, StoredValuesAreReadAndWrittenBackUnchanged) {
  WriteFile("SCRAWLET.INI", "[BreedParams]\nPopsize=1234\nmaximum loops=-5\nDraw Timeout=soon\n");
  {
    StoredBreedParams params;
    EXPECT_EQ(params.Value(35), 1234);  // "Popsize": no dialog control, still kept
    EXPECT_EQ(params.MaximumLoops(), -5);
    EXPECT_EQ(params.DrawTimeout(), 0);  // present but not a number
    EXPECT_EQ(params.FullScreenTimeout(), 70);
    ASSERT_TRUE(params.Store());
  }
  StoredBreedParams again;
  EXPECT_EQ(again.Value(35), 1234);
  EXPECT_EQ(again.MaximumLoops(), -5);
  EXPECT_EQ(again.DrawTimeout(), 0);
}

TEST_F(StoredBreedParamsTest, OutOfRangeNumbersSaturateTo16Bits) {
  WriteFile("SCRAWLET.INI", "[BreedParams]\nMaximum Expr Size=99999\nInject Depth=-4000000000\n");
  StoredBreedParams params;
  EXPECT_EQ(params.MaximumExprSize(), 32767);
  EXPECT_EQ(params.ProgramCapacity(), kMaxProgramNodes);
  EXPECT_EQ(params.InjectDepth(), -32768);
}

}  // namespace
}  // namespace quillora
