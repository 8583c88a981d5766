// disp_params_test.cpp: tests of section "DispParams" and of the usable grid size.
#include "settings/records/disp_params.h"

#include <gtest/gtest.h>

#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

using DispParamsTest = TemporarySettingsDirectory;

constexpr const char* kDefaultSection =
    "[DispParams]\n"
    "Rows=4\n"
    "Columns=4\n"
    "Scale=400\n"
    "Warp to window?=1\n"
    "Buttons on Expanded?=1\n"
    "Write Parentheses?=0\n"
    "Save screen on exit?=1\n"
    "Cross Everybody?=0\n"
    "ReverseVideo?=0\n";

TEST_F(DispParamsTest, EmptyDirectoryGivesDefaultsAndStoreWritesAllKeysInOrder) {
  {
    DispParams params;
    EXPECT_EQ(params.Rows, 4);
    EXPECT_EQ(params.Columns, 4);
    EXPECT_EQ(params.Scale, 400);
    EXPECT_EQ(params.WarpToWindow, 1);
    EXPECT_EQ(params.ButtonsOnExpanded, 1);
    EXPECT_EQ(params.WriteParentheses, 0);
    EXPECT_EQ(params.SaveScreenOnExit, 1);
    EXPECT_EQ(params.CrossEverybody, 0);
    EXPECT_EQ(params.ReverseVideo, 0);
    EXPECT_TRUE(params.Store());
  }
  EXPECT_EQ(ReadFile("SCRAWLET.INI"), kDefaultSection);
}

TEST_F(DispParamsTest, ChangedFieldsAreStoredAndReadBack) {
  {
    DispParams params;
    params.Rows = 7;
    params.Scale = -3;
    params.ReverseVideo = 1;
    ASSERT_TRUE(params.Store());
  }
  DispParams again;
  EXPECT_EQ(again.Rows, 7);
  EXPECT_EQ(again.Scale, -3);
  EXPECT_EQ(again.ReverseVideo, 1);
  EXPECT_EQ(again.Columns, 4);
}

TEST_F(DispParamsTest, OtherSectionsCommentsAndLineEndsSurviveAStore) {
  const std::string otherPart =
      "; written by hand\r\n"
      "[AUTOGRAPH]\r\n"
      "Name=Ann Example\r\n"
      "\r\n";
  const std::string tail =
      "\r\n"
      "[SomeoneElse]\r\n"
      "rows=99\r\n";
  WriteFile("SCRAWLET.INI", otherPart + "[dispparams]\r\nROWS=6\r\n; mine\r\n" + tail);
  {
    DispParams params;
    EXPECT_EQ(params.Rows, 6);
    ASSERT_TRUE(params.Store());
  }
  EXPECT_EQ(ReadFile("SCRAWLET.INI"),
            otherPart +
                "[dispparams]\r\nROWS=6\r\n; mine\r\n"
                "Columns=4\r\nScale=400\r\nWarp to window?=1\r\nButtons on Expanded?=1\r\n"
                "Write Parentheses?=0\r\nSave screen on exit?=1\r\nCross Everybody?=0\r\nReverseVideo?=0\r\n" +
                tail);
}

TEST(DispParamsGridTest, UsableGridSizeBoundsRowsAndColumns) {
  struct Case {
    int rows, columns, usableRows, usableColumns;
  };
  const Case cases[] = {
      {4, 4, 4, 4},
      {1, 1, 1, 1},
      {0, 0, 1, 1},
      {-3, 7, 1, 7},
      {-32768, -1, 1, 1},
      {32767, 50, kMaxGridSide, 50},
      {51, 2, kMaxGridSide, 2},
  };
  for (const Case& c : cases) {
    const GridSize size = UsableGridSize(c.rows, c.columns);
    EXPECT_EQ(size.rows, c.usableRows) << c.rows << "x" << c.columns;
    EXPECT_EQ(size.columns, c.usableColumns) << c.rows << "x" << c.columns;
  }
}

TEST_F(DispParamsTest, HandEditedGridSizesGiveAUsableGrid) {
  WriteFile("SCRAWLET.INI", "[DispParams]\nRows=0\nColumns=999999\n");
  DispParams params;
  EXPECT_EQ(params.Rows, 0);  // kept as stored
  EXPECT_EQ(params.UsableGrid().rows, 1);
  EXPECT_EQ(params.UsableGrid().columns, kMaxGridSide);
}

}  // namespace
}  // namespace quillora
