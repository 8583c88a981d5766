// stored_breed_params.cpp: reading and writing the 45 breeding parameters.
#include "settings/records/stored_breed_params.h"

#include <string>
#include <vector>

#include "platform/profile_file.h"
#include "platform/settings_directory.h"

namespace quillora {

StoredBreedParams::StoredBreedParams() { Load(); }

void StoredBreedParams::Load() {
  const auto& table = BreedParamTable();
  for (int i = 0; i < kBreedParamCount; ++i)
    SetValue(i, GetPrivateProfileInt(kBreedParamsSection, table[i].key, table[i].create, kSettingsFile));
}

bool StoredBreedParams::Store() const {
  // The whole section in one replacement, so a kill never leaves it half old and half new.
  const auto& table = BreedParamTable();
  std::vector<ProfileEntry> entries;
  for (int i = 0; i < kBreedParamCount; ++i) entries.push_back({std::string(table[i].key), std::to_string(Value(i))});
  return WritePrivateProfileKeys(kBreedParamsSection, entries, kSettingsFile);
}

}  // namespace quillora
