// autograph_defaults.cpp: the six keys of the default autograph, in the order of the autograph's fields.
#include "settings/records/autograph_defaults.h"

#include <array>

#include "platform/settings_directory.h"
#include "settings/records/autograph.h"

namespace quillora {

namespace {

// Each read as at most kAutographDefaultBytes bytes; the card cuts the text to its characters.
constexpr std::array<ProfileField<AutographDefaults>, AutographDefaults::kFieldCount> kDefaultFields = {{
    TextField("Name", &AutographDefaults::Name, "", kAutographDefaultBytes),
    TextField("Add1", &AutographDefaults::Address1, "", kAutographDefaultBytes),
    TextField("Add2", &AutographDefaults::Address2, "", kAutographDefaultBytes),
    TextField("City", &AutographDefaults::City, "", kAutographDefaultBytes),
    TextField("State", &AutographDefaults::State, "", kAutographDefaultBytes),
    TextField("Zip", &AutographDefaults::Zip, "", kAutographDefaultBytes),
}};
static_assert(kAutographName == 0 && kAutographZip == AutographDefaults::kFieldCount - 1,
              "the defaults are the autograph's first six fields, in its order");

}  // namespace

AutographDefaults::AutographDefaults() { Load(); }

ProfileLayout<AutographDefaults> AutographDefaults::Layout() const {
  return {kSettingsFile, kAutographDefaultsSection, kDefaultFields};
}

void AutographDefaults::Load() { LoadProfileRecord(*this); }

bool AutographDefaults::Store() const { return StoreProfileRecord(*this).stored; }

std::string& AutographDefaults::Field(int field) { return this->*kDefaultFields[field].text; }

}  // namespace quillora
