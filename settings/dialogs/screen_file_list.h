// screen_file_list.h: the base screens of a directory as the saver's dialogs list them, and the names a new one may
// take.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

namespace quillora {

inline constexpr std::string_view kScreenFileExtension = ".scn";
// The garden's automatic screen, which shares the settings directory and is no base screen.
inline constexpr std::string_view kGardenScreenFile = "SCRAWLET.SCN";

// The names of the directory's screen files, as a shell lists "*.scn": regular files (or links to
// them) whose name ends in ".scn" (in any letter case) and does not start with ".". Left out
// too are names whose stem could not be stored as "Screen" and name the same file again: longer
// than 15 characters, not a plain file name, or not UTF-8, and the garden's automatic screen. Sorted as a sorted list
// box sorts: letters compared without regard to case, ties broken by the exact text.
QStringList ScreenFileNames(const std::string& directory);

// Whether a new base screen may take this stem: it comes back as the saver's "Screen" and names
// its file again (at most 15 characters, a plain file name, no blanks or dot in front), and is
// not the garden's automatic screen.
bool IsScreenStem(const QString& stem);

}  // namespace quillora
