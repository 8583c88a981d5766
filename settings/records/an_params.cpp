// an_params.cpp: the animation settings of either section, their keys, defaults and order.
#include "settings/records/an_params.h"

#include <algorithm>
#include <array>

#include "platform/settings_directory.h"

namespace quillora {

namespace {

// The saver's section: its own two keys first, then the six it shares with the garden's, then
// the idle watcher's delay, which came later and so goes last.
constexpr std::array<ProfileField<AnParams>, 9> kSaverFields = {{
    TextField("Screen", &AnParams::Screen, kDefaultScreen, kMaxScreenLength),
    NumberField("PasswordProtected", &AnParams::PasswordProtected, 0),
    NumberField("Crossover", &AnParams::Crossover, 1),
    NumberField("HideParents", &AnParams::HideParents, 1),
    NumberField("ReverseVideo", &AnParams::ReverseVideo, 1),
    NumberField("Delay", &AnParams::Delay, 3),
    NumberField("Display", &AnParams::Display, 0),
    NumberField("RandomOrder", &AnParams::RandomOrder, 0),
    NumberField("IdleMinutes", &AnParams::IdleMinutes, kDefaultIdleMinutes),
}};

// The garden's section: the six shared keys, parents shown and no reverse video by default.
constexpr std::array<ProfileField<AnParams>, 6> kGardenFields = {{
    NumberField("Crossover", &AnParams::Crossover, 1),
    NumberField("HideParents", &AnParams::HideParents, 0),
    NumberField("ReverseVideo", &AnParams::ReverseVideo, 0),
    NumberField("Delay", &AnParams::Delay, 3),
    NumberField("Display", &AnParams::Display, 0),
    NumberField("RandomOrder", &AnParams::RandomOrder, 0),
}};

constexpr ProfileLayout<AnParams> kSaverLayout = {kSettingsFile, kSaverSection, kSaverFields};
constexpr ProfileLayout<AnParams> kGardenLayout = {kSettingsFile, kAnParamsSection, kGardenFields};

}  // namespace

AnParams::AnParams(bool saver) : saverSection(saver ? 1 : 0) {
  SetProfileDefaults(*this, kSaverLayout);
  Load();
}

ProfileLayout<AnParams> AnParams::Layout() const { return saverSection != 0 ? kSaverLayout : kGardenLayout; }

void AnParams::Load() { LoadProfileRecord(*this); }

bool AnParams::Store() const { return StoreProfileRecord(*this).stored; }

AnimationSettings AnParams::Animation() const {
  AnimationSettings settings;
  settings.hideParents = HideParents != 0;
  settings.display = DisplayModeFrom(Display);
  settings.randomOrder = RandomOrder != 0;
  settings.crossover = static_cast<CrossoverMode>(Crossover);
  return settings;
}

std::string UsableScreenStem(std::string_view stem) {
  const bool plainName =
      !stem.empty() && stem != "." && stem != ".." && std::none_of(stem.begin(), stem.end(), [](char c) {
        return c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
      });
  return std::string(plainName ? stem : kDefaultScreen);
}

// A record of the saver's section read afresh: what the file holds now, by the table's rules.
std::string ReadSaverScreen() { return AnParams(true).Screen; }

int16_t ReadSaverPasswordProtected() { return AnParams(true).PasswordProtected; }

int UsableIdleMinutes(int16_t stored) {
  return stored >= 1 && stored <= kMaxIdleMinutes ? stored : kDefaultIdleMinutes;
}

int ReadSaverIdleMinutes() { return UsableIdleMinutes(AnParams(true).IdleMinutes); }

}  // namespace quillora
