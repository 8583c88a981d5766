// disp_params.h: the display settings of the interactive grid, kept in section "DispParams" of the settings file.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/profile_record.h"

namespace quillora {

inline constexpr std::string_view kDispParamsSection = "DispParams";

// The most rows, and the most columns, a grid of panes is given.
inline constexpr int kMaxGridSide = 50;

struct GridSize {
  int rows;
  int columns;
};

// The grid a window can lay out for these rows and columns: each bounded to 1..kMaxGridSide,
// whatever a settings file or screen file held.
GridSize UsableGridSize(int rows, int columns);

// Built, it reads the nine keys in field order; Store writes them back in that order, the whole
// section in one replacement (the garden window stores it when it closes; destroying it writes
// nothing). The fields hold what the file held (bounded only to 16 bits); UsableGrid() gives the
// grid.
class DispParams {
 public:
  DispParams();
  DispParams(const DispParams&) = delete;
  DispParams& operator=(const DispParams&) = delete;

  void Load();
  // Writes every key; false when the section could not be written (StoreSettings tells the user).
  [[nodiscard]] bool Store() const;
  ProfileLayout<DispParams> Layout() const;

  GridSize UsableGrid() const { return UsableGridSize(Rows, Columns); }

  // The fields by their index in field order (Rows is 0, ReverseVideo 8), and their defaults.
  static constexpr int kFieldCount = 9;
  int16_t& Field(int index);
  static int16_t DefaultOf(int index);

  int16_t Rows;
  int16_t Columns;
  int16_t Scale;  // logical extent of a pane's drawing
  int16_t WarpToWindow;
  int16_t ButtonsOnExpanded;
  int16_t WriteParentheses;
  int16_t SaveScreenOnExit;
  int16_t CrossEverybody;
  int16_t ReverseVideo;
};

}  // namespace quillora
