// stored_breed_params.h: the breeding parameters, loaded from section "BreedParams" of the settings file and stored
// back.
#pragma once

#include <string_view>

#include "engine/breed_params.h"
#include "platform/profile_record.h"

namespace quillora {

inline constexpr std::string_view kBreedParamsSection = "BreedParams";

// Built, it reads all 45 keys in table order, each defaulting to its Create value; Store writes
// all 45 back in the same order, the whole section in one replacement (the garden window stores
// it when it closes; destroying it writes nothing). A stored number outside the 16-bit range
// reads as the nearest 16-bit value (99999 as 32767, -99999 as -32768). Values are not bounded
// otherwise: users that need a bound apply it (ProgramCapacity bounds Maximum Expr Size).
class StoredBreedParams : public BreedParams {
 public:
  StoredBreedParams();
  StoredBreedParams(const StoredBreedParams&) = delete;
  StoredBreedParams& operator=(const StoredBreedParams&) = delete;

  void Load();
  // Writes every key; false when the section could not be written (StoreSettings tells the user).
  [[nodiscard]] bool Store() const;
  // One field for each row of the parameter table: its key, its value's index, its Create value.
  ProfileLayout<StoredBreedParams> Layout() const;
};

}  // namespace quillora
