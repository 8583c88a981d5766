// grid_layout.h: where the pane of each cell of the garden's grid lies in the window.
#pragma once

namespace quillora {

struct CellRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Cell k of a rows x columns grid, stored column by column (k = column * rows + row), in a
// client area of width x height pixels. Cells are one pixel in from the top left and as large
// as the integer quotients of the client size; in overlap every pane covers the client area.
// Rows and columns below 1 count as 1.
CellRect GridCell(int k, int rows, int columns, int width, int height, bool overlap);

// The row and column of cell k.
inline int GridRow(int k, int rows) { return k % (rows < 1 ? 1 : rows); }
inline int GridColumn(int k, int rows) { return k / (rows < 1 ? 1 : rows); }

}  // namespace quillora
