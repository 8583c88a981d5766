// profile_record.cpp: storing a record's section in one replacement, and the one report of a store that failed.
#include "platform/profile_record.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/failure_report.h"

namespace quillora {

namespace {

// Why the file could not be written when the failed write left no error number: what stands at
// its place, or nothing known.
std::string CauseAt(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return {};
  if (!S_ISREG(status.st_mode)) return "it is not a regular file";
  if (static_cast<std::size_t>(status.st_size) > kMaxProfileFileBytes) return "it is too large for a settings file";
  return {};
}

}  // namespace

StoreResult StoreProfileSection(std::string_view fileName, std::string_view section,
                                const std::vector<ProfileEntry>& entries) {
  const std::string path = ProfilePath(fileName);
  if (path.empty()) return {false, std::string(fileName), "there is no settings directory"};
  // A value that would not read back as one line is refused before the file is touched, by the
  // same rule the writer applies.
  for (const ProfileEntry& entry : entries)
    if (!ProfileTextWith({}, section, {entry}))
      return {false, path, "the value of \"" + entry.key + "\" cannot be written on one line"};
  // The path is resolved already, so nothing between here and the failing call sets errno but
  // the write itself.
  errno = 0;
  if (WritePrivateProfileKeys(section, entries, path)) return {true, path, {}};
  const int error = errno;
  return {false, path, error != 0 ? std::strerror(error) : CauseAt(path)};
}

std::string StoreFailureText(const StoreResult& result) {
  std::string text = "The settings could not be saved in " + result.path;
  return result.cause.empty() ? text + "." : text + ": " + result.cause;
}

bool StoreSettings(std::initializer_list<SettingsRecordRef> records) {
  std::optional<StoreResult> failure;
  for (const SettingsRecordRef& record : records) {
    StoreResult result = record.Store();
    if (!result.stored && !failure) failure = std::move(result);
  }
  if (failure) ReportFailure(std::string(kSettingsSaveErrorTitle), StoreFailureText(*failure));
  return !failure;
}

}  // namespace quillora
