// grid_layout_test.cpp: the garden's cells run down each column, then across.
#include "drawing/grid_layout.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(GridLayout, CellsRunTopToBottomThenLeftToRight) {
  struct Case {
    int k, x, y;
  } cases[] = {
      {0, 1, 1}, {1, 1, 101}, {2, 1, 201}, {3, 101, 1}, {4, 101, 101}, {8, 201, 201},
  };
  for (const Case& c : cases) {
    const CellRect cell = GridCell(c.k, 3, 3, 300, 300, false);
    EXPECT_EQ(cell.x, c.x) << c.k;
    EXPECT_EQ(cell.y, c.y) << c.k;
    EXPECT_EQ(cell.width, 100);
    EXPECT_EQ(cell.height, 100);
  }
}

TEST(GridLayout, QuotientsTruncateAndOverlapCoversTheWindow) {
  const CellRect cell = GridCell(5, 2, 3, 1000, 501, false);  // column 2, row 1
  EXPECT_EQ(cell.x, 2 * 333 + 1);
  EXPECT_EQ(cell.y, 250 + 1);
  EXPECT_EQ(cell.width, 333);
  EXPECT_EQ(cell.height, 250);
  const CellRect whole = GridCell(5, 2, 3, 1000, 501, true);
  EXPECT_EQ(whole.x, 0);
  EXPECT_EQ(whole.width, 1000);
  EXPECT_EQ(whole.height, 501);
  // A grid without rows or columns lays out as one cell rather than dividing by zero.
  EXPECT_EQ(GridCell(0, 0, 0, 40, 30, false).width, 40);
}

}  // namespace
}  // namespace quillora
