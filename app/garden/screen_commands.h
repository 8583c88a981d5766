// screen_commands.h: the garden's Load Screen and Save Screen commands.
#pragma once

#include <string>

class QMimeData;

namespace quillora {

class TQLWindow;

inline constexpr const char* kScreenPattern = "*.scn";
inline constexpr const char* kScreenExtension = ".scn";
inline constexpr const char* kSaveScreenCaption = "Save Screen As";
inline constexpr const char* kLoadScreenCaption = "Load Screen";
inline constexpr const char* kScreenSaveErrorTitle = "Screen Save Error";

// Load Screen (144): a "*.scn" file chosen in the file dialog (".scn" appended to a name without
// a "."), loaded in place of the screen shown. A file that does not load leaves the screen shown
// as it was, and a message says why.
void LoadScreenCommand(TQLWindow& window);
// Loads the screen file as Load Screen loads the one chosen, or the screen a PNG picture of a
// whole screen carries: the one dropped on the garden.
void LoadScreenFile(TQLWindow& window, const std::string& path);
// The screen file a drag offers (one local file named "*.scn" in any case, or a PNG picture
// carrying a screen), or empty.
std::string DroppedScreenPath(const QMimeData* offered);

// Save Screen (145): the screen written to a file chosen in the "Save Screen As" dialog, after
// asking "Overwrite existing file?" unless the file is known not to exist. A failed write shows
// "Error saving screen: PATH".
void SaveScreenCommand(TQLWindow& window);

// Why a screen file cannot even be started on: it does not exist, is no regular file, cannot be
// read or has no "* ROWS COLUMNS" header. Empty when its header reads.
std::string ScreenFileProblem(const std::string& path);

}  // namespace quillora
