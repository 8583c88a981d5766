// profile_record.cpp: reading a record's file once, storing the sections of each file in one replacement, and the one
// report of a store that failed.
#include "platform/profile_record.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/failure_report.h"

namespace quillora {

namespace {

std::string OversizedText(const std::string& path) {
  return path + " is larger than a settings file can be (" + std::to_string(kMaxProfileFileBytes >> 20) + " MiB)";
}

// Each path is told of once a run: every record of the file reads it.
bool FirstTimeFor(const std::string& path) {
  static std::set<std::string> told;
  return told.insert(path).second;
}

}  // namespace

std::string ReadSettingsText(std::string_view fileName) {
  std::string text;
  if (ReadProfileText(fileName, text).outcome == FileRead::kTooLarge) {
    const std::string path = ProfilePath(fileName);
    if (FirstTimeFor(path))
      ReportFailure(std::string(kSettingsLoadErrorTitle),
                    OversizedText(path) + ": its settings are not read and the defaults are used. It is kept aside " +
                        "when the settings are saved.");
  }
  return text;
}

std::vector<StoreResult> StoreProfileSections(const std::vector<StoredSection>& sections) {
  std::vector<StoreResult> results(sections.size());
  std::vector<bool> pending(sections.size(), false);
  std::vector<std::string> paths;  // the files, in the order their first section comes
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const ProfileSectionEntries& written = sections[i].entries;
    StoreResult& result = results[i];
    result.path = ProfilePath(sections[i].fileName);
    if (result.path.empty()) {
      result = {false, std::string(sections[i].fileName), "there is no settings directory", {}};
      continue;
    }
    // A value that would not read back as one line is refused before the file is touched, by the
    // same rule the writer applies.
    for (const ProfileEntry& entry : written.entries)
      if (result.cause.empty() && !ProfileTextWith({}, written.section, {entry}))
        result.cause = "the value of \"" + entry.key + "\" cannot be written on one line";
    if (!result.cause.empty()) continue;
    pending[i] = true;
    if (std::find(paths.begin(), paths.end(), result.path) == paths.end()) paths.push_back(result.path);
  }
  for (const std::string& path : paths) {
    std::vector<ProfileSectionEntries> together;
    for (std::size_t i = 0; i < sections.size(); ++i)
      if (pending[i] && results[i].path == path) together.push_back(sections[i].entries);
    std::string keptAside;
    const bool stored = WritePrivateProfileSections(together, path, NewFileMode::kUsual, &keptAside);
    const std::string cause = stored ? std::string() : LastWriteFailure();
    for (std::size_t i = 0; i < sections.size(); ++i)
      if (pending[i] && results[i].path == path) results[i] = {stored, path, cause, keptAside};
  }
  return results;
}

StoreResult StoreProfileSection(std::string_view fileName, std::string_view section,
                                const std::vector<ProfileEntry>& entries) {
  return StoreProfileSections({{fileName, {std::string(section), entries}}}).front();
}

std::string StoreFailureText(const StoreResult& result) {
  std::string text = "The settings could not be saved in " + result.path;
  return result.cause.empty() ? text + "." : text + ": " + result.cause;
}

bool StoreSettings(std::initializer_list<SettingsRecordRef> records) {
  std::vector<StoredSection> sections;
  sections.reserve(records.size());
  for (const SettingsRecordRef& record : records) sections.push_back(record.Section());
  const std::vector<StoreResult> results = StoreProfileSections(sections);
  std::optional<StoreResult> failure;
  std::set<std::string> keptAside;
  for (const StoreResult& result : results) {
    if (!result.stored && !failure) failure = result;
    if (!result.keptAside.empty() && keptAside.insert(result.keptAside).second)
      ReportFailure(std::string(kSettingsSaveErrorTitle),
                    OversizedText(result.path) + ", so its settings could not be read. It is kept as " +
                        result.keptAside + (result.stored ? ", and the settings are saved in a new file." : "."),
                    FailureKind::kNotice);
  }
  if (failure) ReportFailure(std::string(kSettingsSaveErrorTitle), StoreFailureText(*failure));
  return !failure;
}

}  // namespace quillora
