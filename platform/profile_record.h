// profile_record.h: settings records as tables of key, member and default, loaded and stored a whole section at a time.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_file.h"

namespace quillora {

// One field of a record: its key, the member that holds its value and what a missing key gives.
// A number is read by the profile-integer rule (its leading decimal number, saturated to 16 bits)
// and written as signed decimal text; a text is read without its surrounding blanks, cut at a NUL
// byte and to maxLength bytes, and written as it is.
template <class Record>
struct ProfileField {
  enum Kind { kNumber, kIndexedNumber, kText };
  std::string_view key;
  Kind kind = kNumber;
  int16_t Record::*number = nullptr;    // kNumber
  int index = 0;                        // kIndexedNumber: the record's Value(index) and SetValue(index, value)
  std::string Record::*text = nullptr;  // kText
  int16_t numberDefault = 0;
  std::string_view textDefault = {};
  std::size_t maxLength = 0;  // kText
};

template <class Record>
constexpr ProfileField<Record> NumberField(std::string_view key, int16_t Record::*member, int16_t defaultValue) {
  return {.key = key, .kind = ProfileField<Record>::kNumber, .number = member, .numberDefault = defaultValue};
}

// A number the record keeps in a numbered slot rather than a member of its own (BreedParams' 45).
template <class Record>
constexpr ProfileField<Record> IndexedNumberField(std::string_view key, int index, int16_t defaultValue) {
  return {.key = key, .kind = ProfileField<Record>::kIndexedNumber, .index = index, .numberDefault = defaultValue};
}

template <class Record>
constexpr ProfileField<Record> TextField(std::string_view key, std::string Record::*member,
                                         std::string_view defaultValue, std::size_t maxLength) {
  return {.key = key,
          .kind = ProfileField<Record>::kText,
          .text = member,
          .textDefault = defaultValue,
          .maxLength = maxLength};
}

// Where a record is kept: the profile file (a name without a directory lives in the settings
// directory), its section, and its fields in the order they are read and written.
template <class Record>
struct ProfileLayout {
  std::string_view fileName;
  std::string_view section;
  std::span<const ProfileField<Record>> fields;
};

// A record is any type that says where it is kept.
template <class Record>
concept ProfileRecord = requires(const Record& record) {
  { record.Layout() } -> std::convertible_to<ProfileLayout<Record>>;
};

// The value of a number field, in its member or its numbered slot.
template <class Record>
int16_t NumberOf(const Record& record, const ProfileField<Record>& field) {
  if constexpr (requires { record.Value(field.index); }) {
    if (field.kind == ProfileField<Record>::kIndexedNumber) return record.Value(field.index);
  }
  return record.*field.number;
}

template <class Record>
void SetNumber(Record& record, const ProfileField<Record>& field, int16_t value) {
  if constexpr (requires { record.SetValue(field.index, value); }) {
    if (field.kind == ProfileField<Record>::kIndexedNumber) return record.SetValue(field.index, value);
  }
  record.*field.number = value;
}

// The text a field is written as.
template <class Record>
std::string StoredText(const Record& record, const ProfileField<Record>& field) {
  if (field.kind == ProfileField<Record>::kText) return record.*field.text;
  return std::to_string(NumberOf(record, field));
}

// Gives every field of the layout its default.
template <class Record>
void SetProfileDefaults(Record& record, const ProfileLayout<Record>& layout) {
  for (const ProfileField<Record>& field : layout.fields) {
    if (field.kind == ProfileField<Record>::kText)
      record.*field.text = std::string(field.textDefault);
    else
      SetNumber(record, field, field.numberDefault);
  }
}

// The text of a settings file, read once for all the keys of a record; empty when the file is
// missing or cannot be read. A file too large to read is told once a run through ReportFailure.
std::string ReadSettingsText(std::string_view fileName);

// Reads every field from its key, in table order, as GetPrivateProfileInt and
// GetPrivateProfileString read them, from one reading of the file; a missing file, section or
// key gives the default.
template <ProfileRecord Record>
void LoadProfileRecord(Record& record) {
  const ProfileLayout<Record> layout = record.Layout();
  const std::string text = ReadSettingsText(layout.fileName);
  const ProfileSectionIn section(text, layout.section);
  for (const ProfileField<Record>& field : layout.fields) {
    const std::optional<std::string> value = section.Value(field.key);
    if (field.kind == ProfileField<Record>::kText)
      record.*field.text = ProfileStringOf(value.value_or(std::string(field.textDefault)), field.maxLength + 1);
    else
      SetNumber(record, field, value ? ProfileIntOf(*value) : field.numberDefault);
  }
}

// How a store went: whether the section was written, the file it went to and, when it was not
// written, why: a value that is no single line, no settings directory, the error of the system
// call that failed ("Permission denied"), or what stands in the file's place; empty when none of
// these is known. keptAside names the copy a file too large to read was kept as before a new
// one replaced it.
struct StoreResult {
  bool stored = false;
  std::string path;
  std::string cause;
  std::string keptAside;
};

// A record's section as it is stored: the file, the section and every field's key and text.
struct StoredSection {
  std::string_view fileName;
  ProfileSectionEntries entries;
};

// Writes the sections, all the sections of one file in one replacement of it
// (WritePrivateProfileSections), so a kill leaves each file with all its sections old or all new;
// a section whose value is no single line is left out and fails. A file too large to read is
// kept aside first. One result per section, in order.
[[nodiscard]] std::vector<StoreResult> StoreProfileSections(const std::vector<StoredSection>& sections);

// Writes the entries into the section of the profile file in one replacement: all of them or,
// on any failure, none.
[[nodiscard]] StoreResult StoreProfileSection(std::string_view fileName, std::string_view section,
                                              const std::vector<ProfileEntry>& entries);

// Every field of the record, in table order, as its section is stored.
template <ProfileRecord Record>
StoredSection StoredSectionOf(const Record& record) {
  const ProfileLayout<Record> layout = record.Layout();
  StoredSection stored{layout.fileName, {std::string(layout.section), {}}};
  stored.entries.entries.reserve(layout.fields.size());
  for (const ProfileField<Record>& field : layout.fields)
    stored.entries.entries.push_back({std::string(field.key), StoredText(record, field)});
  return stored;
}

// Writes every field of the record, in table order, in one replacement of its section.
template <ProfileRecord Record>
[[nodiscard]] StoreResult StoreProfileRecord(const Record& record) {
  return StoreProfileSections({StoredSectionOf(record)}).front();
}

// One record handed to StoreSettings, whatever its type.
class SettingsRecordRef {
 public:
  template <ProfileRecord Record>
  SettingsRecordRef(const Record* record)  // implicit, so that StoreSettings({&a, &b}) reads as a list
      : record_(record),
        section_([](const void* stored) { return StoredSectionOf(*static_cast<const Record*>(stored)); }) {}

  StoredSection Section() const { return section_(record_); }

 private:
  const void* record_;
  StoredSection (*section_)(const void*);
};

inline constexpr std::string_view kSettingsSaveErrorTitle = "Settings Save Error";
inline constexpr std::string_view kSettingsLoadErrorTitle = "Settings Load Error";

// The one way the programs store their settings: every record in order, the records of one file
// in one replacement of it, so that a kill leaves them all as they were or all as stored; then
// the first failure told once through ReportFailure, titled "Settings Save Error": "The settings
// could not be saved in PATH: CAUSE", and a file too large to read, kept aside before the new one
// was written, told as well. True when every record was stored.
bool StoreSettings(std::initializer_list<SettingsRecordRef> records);

template <ProfileRecord Record>
bool StoreSettings(const Record& record) {
  return StoreSettings({&record});
}

// The text of that report: "The settings could not be saved in PATH: CAUSE", or "... in PATH."
// when the cause is not known.
std::string StoreFailureText(const StoreResult& result);

}  // namespace quillora
