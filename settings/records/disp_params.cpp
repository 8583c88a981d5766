// disp_params.cpp: the nine display keys, their defaults and order.
#include "settings/records/disp_params.h"

#include <algorithm>
#include <array>

#include "platform/settings_directory.h"

namespace quillora {

namespace {

// In field order, which is also the order of reading and writing.
constexpr std::array<ProfileField<DispParams>, DispParams::kFieldCount> kDispFields = {{
    NumberField("Rows", &DispParams::Rows, 4),
    NumberField("Columns", &DispParams::Columns, 4),
    NumberField("Scale", &DispParams::Scale, 400),
    NumberField("Warp to window?", &DispParams::WarpToWindow, 1),
    NumberField("Buttons on Expanded?", &DispParams::ButtonsOnExpanded, 1),
    NumberField("Write Parentheses?", &DispParams::WriteParentheses, 0),
    NumberField("Save screen on exit?", &DispParams::SaveScreenOnExit, 1),
    NumberField("Cross Everybody?", &DispParams::CrossEverybody, 0),
    NumberField("ReverseVideo?", &DispParams::ReverseVideo, 0),
}};

}  // namespace

GridSize UsableGridSize(int rows, int columns) {
  return {std::clamp(rows, 1, kMaxGridSide), std::clamp(columns, 1, kMaxGridSide)};
}

DispParams::DispParams() { Load(); }

ProfileLayout<DispParams> DispParams::Layout() const { return {kSettingsFile, kDispParamsSection, kDispFields}; }

void DispParams::Load() { LoadProfileRecord(*this); }

bool DispParams::Store() const { return StoreProfileRecord(*this).stored; }

int16_t& DispParams::Field(int index) { return this->*kDispFields[index].number; }

int16_t DispParams::DefaultOf(int index) { return kDispFields[index].numberDefault; }

}  // namespace quillora
