// grid_layout.cpp: cell rectangles of the garden's grid.
#include "drawing/grid_layout.h"

namespace quillora {

CellRect GridCell(int k, int rows, int columns, int width, int height, bool overlap) {
  // Raised to 1 so that neither quotient below divides by zero.
  if (rows < 1) rows = 1;
  if (columns < 1) columns = 1;
  if (overlap) return {0, 0, width, height};
  const int cellWidth = width / columns;
  const int cellHeight = height / rows;
  // For k = 5 with 3 rows, 4 columns and 640 x 480: column 1, row 2, so the origin is (161, 321).
  return {GridColumn(k, rows) * cellWidth + 1, GridRow(k, rows) * cellHeight + 1, cellWidth, cellHeight};
}

}  // namespace quillora
