// disp_params.cpp: the nine display keys, their defaults and order.
#include "settings/records/disp_params.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "platform/settings_directory.h"

namespace quillora {

namespace {

struct DispField {
  std::string_view key;
  int16_t DispParams::*field;
  int16_t defaultValue;
};

// In field order, which is also the order of reading and writing.
constexpr std::array<DispField, DispParams::kFieldCount> kDispFields = {{
    {"Rows", &DispParams::Rows, 4},
    {"Columns", &DispParams::Columns, 4},
    {"Scale", &DispParams::Scale, 400},
    {"Warp to window?", &DispParams::WarpToWindow, 1},
    {"Buttons on Expanded?", &DispParams::ButtonsOnExpanded, 1},
    {"Write Parentheses?", &DispParams::WriteParentheses, 0},
    {"Save screen on exit?", &DispParams::SaveScreenOnExit, 1},
    {"Cross Everybody?", &DispParams::CrossEverybody, 0},
    {"ReverseVideo?", &DispParams::ReverseVideo, 0},
}};

}  // namespace

GridSize UsableGridSize(int rows, int columns) {
  return {std::clamp(rows, 1, kMaxGridSide), std::clamp(columns, 1, kMaxGridSide)};
}

DispParams::DispParams() { Load(); }

int16_t& DispParams::Field(int index) { return this->*kDispFields[index].field; }

int16_t DispParams::DefaultOf(int index) { return kDispFields[index].defaultValue; }

void DispParams::Load() {
  for (const DispField& f : kDispFields)
    this->*f.field = GetPrivateProfileInt(kDispParamsSection, f.key, f.defaultValue, kSettingsFile);
}

bool DispParams::Store() const {
  // The whole section in one replacement, so a kill never leaves it half old and half new.
  std::vector<ProfileEntry> entries;
  for (const DispField& f : kDispFields) entries.push_back({std::string(f.key), std::to_string(this->*f.field)});
  return WritePrivateProfileKeys(kDispParamsSection, entries, kSettingsFile);
}

}  // namespace quillora
