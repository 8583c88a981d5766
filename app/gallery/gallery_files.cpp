// gallery_files.cpp: listing a folder's program files with their autograph names and stamps.
#include "app/gallery/gallery_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/scrawlet.h"
#include "platform/carried_program.h"
#include "platform/file_dialogs.h"
#include "platform/scrawlet_file.h"
#include "settings/records/autograph.h"

namespace quillora {

namespace {

// The pattern the file dialogs list programs by, and so the kind their folder is kept for.
constexpr std::string_view kProgramPattern = "*.src";

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char wanted, char found) { return std::tolower(static_cast<unsigned char>(found)) == wanted; });
}

// The name of the record without the blanks around it; empty when there is none.
std::string NameIn(const std::optional<AutographFields>& fields) {
  if (!fields) return {};
  const std::string& name = (*fields)[kAutographName];
  const auto first = name.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

bool IsGalleryFile(const std::string& path) { return EndsWithIgnoringCase(path, ".src") || IsPicturePath(path); }

LoadResult LoadGalleryProgram(Scrawlet& target, const std::string& path) { return LoadScrawletFile(target, path); }

bool ReadGalleryEntry(const std::string& path, GalleryEntry& entry) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
  entry.path = path;
  entry.modified = static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  entry.size = static_cast<uint64_t>(status.st_size);
  entry.picture = IsPicturePath(path);
  if (entry.picture) {
    // A picture is a Quillora picture only when it carries a program; one whose program cannot
    // be read is still listed, and shows as damaged.
    const CarriedRead read = ReadCarriedProgram(path);
    if (read.outcome == CarriedRead::kNoProgram) return false;
    entry.name = NameIn(AutographFieldsIn(SourceTextOf(read.carried)));
  } else {
    entry.name = NameIn(ReadAutograph(path));
  }
  if (entry.name.empty()) entry.name = std::filesystem::path(path).filename().string();
  return true;
}

std::vector<GalleryEntry> ListGalleryFolder(const std::string& folder) {
  std::vector<GalleryEntry> entries;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string path = it->path().string();
    GalleryEntry entry;
    if (IsGalleryFile(path) && ReadGalleryEntry(path, entry)) entries.push_back(std::move(entry));
  }
  return entries;
}

std::string DefaultGalleryFolder() {
  const std::string_view key = RememberedDirectoryKey(kProgramPattern);
  FileDialogFolders folders;
  const std::string* kept = folders.Folder(key);
  std::error_code error;
  if (kept != nullptr && !kept->empty() && std::filesystem::is_directory(*kept, error)) return *kept;
  return FirstFolder(key);
}

}  // namespace quillora
