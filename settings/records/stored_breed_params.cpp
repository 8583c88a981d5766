// stored_breed_params.cpp: the 45 breeding parameters as fields of section "BreedParams".
#include "settings/records/stored_breed_params.h"

#include <array>

#include "platform/settings_directory.h"

namespace quillora {

namespace {

using BreedField = ProfileField<StoredBreedParams>;

// The parameter table's rows in its order: the key, the index of the value, the Create column.
const std::array<BreedField, kBreedParamCount>& BreedFields() {
  static const std::array<BreedField, kBreedParamCount> fields = [] {
    std::array<BreedField, kBreedParamCount> made{};
    const auto& table = BreedParamTable();
    for (int i = 0; i < kBreedParamCount; ++i)
      made[i] = IndexedNumberField<StoredBreedParams>(table[i].key, i, table[i].create);
    return made;
  }();
  return fields;
}

}  // namespace

StoredBreedParams::StoredBreedParams() { Load(); }

ProfileLayout<StoredBreedParams> StoredBreedParams::Layout() const {
  return {kSettingsFile, kBreedParamsSection, BreedFields()};
}

void StoredBreedParams::Load() { LoadProfileRecord(*this); }

bool StoredBreedParams::Store() const { return StoreProfileRecord(*this).stored; }

}  // namespace quillora
