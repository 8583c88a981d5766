// stored_breed_params.cpp: reading and writing the 45 breeding parameters.
#include "settings/stored_breed_params.h"

#include <string>

#include "platform/profile_file.h"
#include "platform/settings_directory.h"

namespace quillora {

StoredBreedParams::StoredBreedParams() { Load(); }

StoredBreedParams::~StoredBreedParams() { Store(); }

void StoredBreedParams::Load() {
  const auto& table = BreedParamTable();
  for (int i = 0; i < kBreedParamCount; ++i)
    SetValue(i, GetPrivateProfileInt(kBreedParamsSection, table[i].key, table[i].create, kSettingsFile));
}

bool StoredBreedParams::Store() const {
  const auto& table = BreedParamTable();
  bool stored = true;
  for (int i = 0; i < kBreedParamCount; ++i)
    stored = WritePrivateProfileString(kBreedParamsSection, table[i].key, std::to_string(Value(i)), kSettingsFile) &&
             stored;
  return stored;
}

}  // namespace quillora
