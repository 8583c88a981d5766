// autograph_defaults.h: the default autograph, kept in section "AUTOGRAPH" of the settings file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/profile_record.h"

namespace quillora {

inline constexpr std::string_view kAutographDefaultsSection = "AUTOGRAPH";
// The card takes and keeps at most this many characters of each default.
inline constexpr int kAutographDefaultCharacters = 79;
// The bytes of a default that are read: room for those characters in UTF-8.
inline constexpr std::size_t kAutographDefaultBytes = kAutographDefaultCharacters * 4;

// The first six fields of an autograph (name, two lines of address, city, state, zip) that a new
// autograph starts from, under the keys "Name", "Add1", "Add2", "City", "State" and "Zip", each
// empty by default. Built, it reads them; the card's "Set De&fault" stores them, the whole section
// in one replacement; destroying it writes nothing.
class AutographDefaults {
 public:
  AutographDefaults();
  AutographDefaults(const AutographDefaults&) = delete;
  AutographDefaults& operator=(const AutographDefaults&) = delete;

  void Load();
  // Writes every key; false when the section could not be written (StoreSettings tells the user).
  [[nodiscard]] bool Store() const;
  ProfileLayout<AutographDefaults> Layout() const;

  // The default of an autograph field, kAutographName (0) to kAutographZip (5).
  static constexpr int kFieldCount = 6;
  std::string& Field(int field);

  std::string Name;
  std::string Address1;
  std::string Address2;
  std::string City;
  std::string State;
  std::string Zip;
};

}  // namespace quillora
