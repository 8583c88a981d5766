// gallery_files.h: the program files a gallery shows: which files they are, how each is read, its name and stamp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/load_result.h"

namespace quillora {

class Scrawlet;

// One file of the gallery's folder.
struct GalleryEntry {
  std::string path;
  std::string name;      // its autograph's name, else the file name (UTF-8)
  int64_t modified = 0;  // last modification, nanoseconds since the epoch
  uint64_t size = 0;     // bytes
  bool picture = false;  // a PNG, SVG or PDF picture carrying its program, not a source file
};

// Whether the gallery shows the file: a source file (".src") or a picture (PNG, SVG, PDF) by its
// extension; the one check of a file's kind, beside the one read below.
bool IsGalleryFile(const std::string& path);
// Reads the file's program (a picture's through the program it carries) into the scrawlet; on a
// failure the scrawlet keeps its program.
LoadResult LoadGalleryProgram(Scrawlet& target, const std::string& path);

// The entry of a regular file (its name, stamp and size), false when it cannot be examined or is
// a picture that carries no program.
bool ReadGalleryEntry(const std::string& path, GalleryEntry& entry);
// Every regular file of the folder (not of its subfolders) the gallery shows, in no order: the
// source files and the pictures that carry a program.
std::vector<GalleryEntry> ListGalleryFolder(const std::string& folder);

// Where the gallery opens: the folder programs were last chosen in, else where the file
// dialog would first look for them.
std::string DefaultGalleryFolder();

}  // namespace quillora
