// an_params.cpp: reading and writing the animation settings of either section.
#include "settings/an_params.h"

#include <algorithm>

#include "platform/profile_file.h"
#include "platform/settings_directory.h"

namespace quillora {

namespace {

bool WriteInt(std::string_view section, std::string_view key, int16_t value) {
  return WritePrivateProfileString(section, key, std::to_string(value), kSettingsFile);
}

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
  // Runs last because Load reads saverSection. Outside the saver section it leaves Screen and
  // PasswordProtected alone, so the values from the initialiser list remain.
  Load();
}

AnParams::~AnParams() { Store(); }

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
    // The extra 1 is for the terminator that the buffer size includes, so up to kMaxScreenLength
    // characters survive.
    Screen = GetPrivateProfileString(section, "Screen", kDefaultScreen, kMaxScreenLength + 1, kSettingsFile);
    PasswordProtected = GetPrivateProfileInt(section, "PasswordProtected", 0, kSettingsFile);
  }
  Crossover = GetPrivateProfileInt(section, "Crossover", 1, kSettingsFile);
  // The default applies only when the key is missing. In the saver section an absent HideParents
  // gives 1, but a line without a number, such as "HideParents=on", gives 0.
  HideParents = GetPrivateProfileInt(section, "HideParents", saver ? 1 : 0, kSettingsFile);
  ReverseVideo = GetPrivateProfileInt(section, "ReverseVideo", saver ? 1 : 0, kSettingsFile);
  Delay = GetPrivateProfileInt(section, "Delay", 3, kSettingsFile);
  Display = GetPrivateProfileInt(section, "Display", 0, kSettingsFile);
  RandomOrder = GetPrivateProfileInt(section, "RandomOrder", 0, kSettingsFile);
}

bool AnParams::Store() const {
  const std::string_view section = Section();
  bool stored = true;
  if (saverSection != 0) {
    stored = WritePrivateProfileString(section, "Screen", Screen, kSettingsFile) && stored;
    stored = WriteInt(section, "PasswordProtected", PasswordProtected) && stored;
  }
  stored = WriteInt(section, "Crossover", Crossover) && stored;
  stored = WriteInt(section, "HideParents", HideParents) && stored;
  stored = WriteInt(section, "ReverseVideo", ReverseVideo) && stored;
  stored = WriteInt(section, "Delay", Delay) && stored;
  stored = WriteInt(section, "Display", Display) && stored;
  stored = WriteInt(section, "RandomOrder", RandomOrder) && stored;
  return stored;
}

// Keeps the stem from naming anything outside the directory it is joined to: "TREES" passes, while
// "../TREES" contains a slash and becomes kDefaultScreen. The cast to unsigned char lets bytes
// from 0x80 up, as in UTF-8 names, pass the control character test.
std::string UsableScreenStem(std::string_view stem) {
  const bool plainName =
      !stem.empty() && stem != "." && stem != ".." &&
      std::none_of(stem.begin(), stem.end(), [](char c) { return c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
  return std::string(plainName ? stem : kDefaultScreen);
}

// Key, default and length limit repeat those in Load and must change together with them.
std::string ReadSaverScreen() {
  return GetPrivateProfileString(kSaverSection, "Screen", kDefaultScreen, kMaxScreenLength + 1, kSettingsFile);
}

int16_t ReadSaverPasswordProtected() {
  return GetPrivateProfileInt(kSaverSection, "PasswordProtected", 0, kSettingsFile);
}

}  // namespace quillora
