// an_params.h: the animation settings, kept in section "ScreenSaver" for the saver and "AnParams" for the interactive
// garden.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/screen_animation.h"
#include "platform/profile_record.h"

namespace quillora {

inline constexpr std::string_view kSaverSection = "ScreenSaver";
inline constexpr std::string_view kAnParamsSection = "AnParams";
inline constexpr std::string_view kDefaultScreen = "STARS";
// "Screen" holds at most this many characters (16 bytes with the terminator).
inline constexpr std::size_t kMaxScreenLength = 15;
// "IdleMinutes": on desktops with no saver host, the minutes without input before the idle
// watcher starts the saver. A stored value outside 1..kMaxIdleMinutes counts as the default.
inline constexpr int16_t kDefaultIdleMinutes = 10;
inline constexpr int16_t kMaxIdleMinutes = 999;

// Built, it reads "Screen" and "PasswordProtected" (saver section only), then "Crossover",
// "HideParents", "ReverseVideo", "Delay", "Display" and "RandomOrder", then "IdleMinutes" (saver
// section only); Store writes the same keys
// in the same order, the whole section in one replacement. Its owner stores it when the program
// is done with it (the garden window when it closes, the configuration mode when it ends);
// destroying it writes nothing. The number fields hold what the file held, bounded only to 16
// bits; "Screen" is cut to kMaxScreenLength characters and goes through UsableScreenStem before
// it names a file. In the garden's record "Screen" and "PasswordProtected" keep the saver's
// defaults and are never read or written, as is "IdleMinutes".
class AnParams {
 public:
  explicit AnParams(bool saver);
  AnParams(const AnParams&) = delete;
  AnParams& operator=(const AnParams&) = delete;

  std::string_view Section() const { return saverSection ? kSaverSection : kAnParamsSection; }

  void Load();
  // Writes every key of the section; false when it could not be written (StoreSettings tells the user).
  [[nodiscard]] bool Store() const;
  // The section's fields: nine for the saver, six for the garden.
  ProfileLayout<AnParams> Layout() const;

  // The settings an animation of the screen runs under.
  AnimationSettings Animation() const;

  int16_t HideParents;
  int16_t ReverseVideo;
  int16_t Delay;      // seconds between generations
  int16_t Display;    // a DisplayMode's stored value: 0 Normal, 1 Overflow, 2 Solo, 3 Graffiti
  int16_t Crossover;  // 0 All Cross, 1 Half Cross, 2 One Cross, 3 No Cross
  int16_t RandomOrder;
  int16_t PasswordProtected;  // saver section only
  std::string Screen;         // saver section only: stem of the base screen file
  int16_t IdleMinutes;        // saver section only: as stored; UsableIdleMinutes says what it means
  const int16_t saverSection;
};

// The stem itself when it names a file in the settings directory (not empty, not "." or "..",
// no "/" and no control characters), else "STARS": a hand-edited "Screen" never reaches
// outside the settings directory.
std::string UsableScreenStem(std::string_view stem);

// What the saver reads from the settings file itself rather than from its record: "Screen"
// (cut to 15 characters, default "STARS") and "PasswordProtected" (default 0) of "ScreenSaver".
std::string ReadSaverScreen();
int16_t ReadSaverPasswordProtected();

// The idle watcher's delay a stored "IdleMinutes" gives: the value itself within
// 1..kMaxIdleMinutes, else kDefaultIdleMinutes.
int UsableIdleMinutes(int16_t stored);
// "IdleMinutes" of "ScreenSaver" as the file holds it now, made usable.
int ReadSaverIdleMinutes();

}  // namespace quillora
