// screen_file_list.cpp: listing the settings directory's base screens, and the rule for a new one's name.
#include "settings/dialogs/screen_file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/screen_lookup.h"
#include "settings/records/an_params.h"

namespace quillora {

QStringList ScreenFileNames(const std::string& directory) {
  QStringList names;
  if (directory.empty()) return names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    // The extension in any letter case, as screen names ignore case; the garden's own
    // automatic screen, which shares the directory, is no base screen.
    if (name.size() <= kScreenFileExtension.size() || name.front() == '.' ||
        !SameNameIgnoringCase(name.substr(name.size() - kScreenFileExtension.size()),
                              std::string(kScreenFileExtension)) ||
        SameNameIgnoringCase(name, std::string(kGardenScreenFile)))
      continue;
    const std::string stem = name.substr(0, name.size() - kScreenFileExtension.size());
    std::error_code typeError;
    if (stem.size() > kMaxScreenLength || UsableScreenStem(stem) != stem || !entry->is_regular_file(typeError))
      continue;
    const QString shown = QString::fromStdString(name);
    if (shown.toStdString() != name) continue;
    names.append(shown);
  }
  // A sorted list box: letters compared without regard to case, ties broken by the exact text.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
  });
  return names;
}

bool IsScreenStem(const QString& stem) {
  const std::string text = stem.toStdString();
  if (text.empty() || text.size() > kMaxScreenLength || text.front() == '.' || text.front() == ' ' ||
      text.back() == ' ')
    return false;
  if (SameNameIgnoringCase(text + std::string(kScreenFileExtension), std::string(kGardenScreenFile))) return false;
  return UsableScreenStem(text) == text && QString::fromStdString(text) == stem;
}

}  // namespace quillora
