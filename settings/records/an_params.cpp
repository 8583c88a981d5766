// an_params.cpp: reading and writing the animation settings of either section.
#include "settings/records/an_params.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "platform/settings_directory.h"

namespace quillora {

namespace {

ProfileEntry IntEntry(std::string_view key, int16_t value) { return {std::string(key), std::to_string(value)}; }

}  // namespace

AnParams::AnParams(bool saver)
    : HideParents(saver ? 1 : 0),
      ReverseVideo(saver ? 1 : 0),
      Delay(3),
      Display(0),
      Crossover(1),
      RandomOrder(0),
      PasswordProtected(0),
      Screen(kDefaultScreen),
      saverSection(saver ? 1 : 0) {
  Load();
}

AnimationSettings AnParams::Animation() const {
  AnimationSettings settings;
  settings.hideParents = HideParents != 0;
  settings.display = DisplayModeFrom(Display);
  settings.randomOrder = RandomOrder != 0;
  settings.crossover = static_cast<CrossoverMode>(Crossover);
  return settings;
}

void AnParams::Load() {
  const std::string_view section = Section();
  const bool saver = saverSection != 0;
  if (saver) {
    Screen = GetPrivateProfileString(section, "Screen", kDefaultScreen, kMaxScreenLength + 1, kSettingsFile);
    PasswordProtected = GetPrivateProfileInt(section, "PasswordProtected", 0, kSettingsFile);
  }
  Crossover = GetPrivateProfileInt(section, "Crossover", 1, kSettingsFile);
  HideParents = GetPrivateProfileInt(section, "HideParents", saver ? 1 : 0, kSettingsFile);
  ReverseVideo = GetPrivateProfileInt(section, "ReverseVideo", saver ? 1 : 0, kSettingsFile);
  Delay = GetPrivateProfileInt(section, "Delay", 3, kSettingsFile);
  Display = GetPrivateProfileInt(section, "Display", 0, kSettingsFile);
  RandomOrder = GetPrivateProfileInt(section, "RandomOrder", 0, kSettingsFile);
}

bool AnParams::Store() const {
  // The whole section in one replacement, so a kill never leaves it half old and half new.
  std::vector<ProfileEntry> entries;
  if (saverSection != 0) {
    entries.push_back({"Screen", Screen});
    entries.push_back(IntEntry("PasswordProtected", PasswordProtected));
  }
  entries.push_back(IntEntry("Crossover", Crossover));
  entries.push_back(IntEntry("HideParents", HideParents));
  entries.push_back(IntEntry("ReverseVideo", ReverseVideo));
  entries.push_back(IntEntry("Delay", Delay));
  entries.push_back(IntEntry("Display", Display));
  entries.push_back(IntEntry("RandomOrder", RandomOrder));
  return WritePrivateProfileKeys(Section(), entries, kSettingsFile);
}

std::string UsableScreenStem(std::string_view stem) {
  const bool plainName =
      !stem.empty() && stem != "." && stem != ".." &&
      std::none_of(stem.begin(), stem.end(), [](char c) { return c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  return std::string(plainName ? stem : kDefaultScreen);
}

std::string ReadSaverScreen() {
  return GetPrivateProfileString(kSaverSection, "Screen", kDefaultScreen, kMaxScreenLength + 1, kSettingsFile);
}

int16_t ReadSaverPasswordProtected() {
  return GetPrivateProfileInt(kSaverSection, "PasswordProtected", 0, kSettingsFile);
}

}  // namespace quillora
