// screen_file.h: a screen's programs and parent marks as one line of text (".scn").
#pragma once

#include <iosfwd>
#include <string>

#include "engine/load_result.h"

namespace quillora {

class FileWriter;
class ScreenPopulation;

// The title and text of the message shown when a screen fails to load.
inline constexpr const char* kScreenLoadErrorTitle = "Screen Load Error";
std::string ScreenLoadErrorMessage(const std::string& fileName);

// A screen file that failed to load is copied to its name with this suffix before anything
// may save over it.
inline constexpr const char* kDamagedScreenSuffix = ".damaged";
// Copies the file to fileName + ".damaged" (replacing an older copy); returns the copy's path,
// or empty when there is no regular file to copy or the copy could not be written.
std::string KeepDamagedScreen(const std::string& fileName, FileWriter& writer);
// The load error message with what became of the damaged file: kept as copy, or (copy empty)
// left alone because it could not be copied, for the reason why when one is given.
std::string DamagedScreenMessage(const std::string& fileName, const std::string& copy, const std::string& why = {});

// "* ROWS COLUMNS", then for each scrawlet in slot order " FLAG " and its flat program text; no
// line end. Handed to the writer whole; returns whether it was written.
bool WriteScreen(ScreenPopulation& screen, const std::string& fileName, int rows, int columns, FileWriter& writer);
// The same text onto a stream.
void WriteScreenText(ScreenPopulation& screen, std::ostream& text, int rows, int columns);

// The grid size in the header of a screen file; false when it has none, cannot be read or is
// not a regular file.
bool ReadScreenHeader(const std::string& fileName, int& rows, int& columns);
bool ReadScreenHeader(std::istream& in, int& rows, int& columns);

// Reads a screen file into the screen's existing scrawlets, in slot order, as far as the file
// and the grid go (the header's size is ignored). The result:
// - Ok() when every entry the file holds was read (fewer entries than the grid has are whole);
// - kCannotOpenFile, with no message, when the file is not a regular file or cannot be read;
// - when a program failed to read, that program's own result: its code, token and load error
//   message (the scrawlets read before it keep what they read, and the entries after it that
//   read whole still reach their slots);
// - kInvalidFunctionName, with no token and no message, when text that is no entry stands where
//   an entry belongs, or when the text holds a NUL byte anywhere (a damaged file, whose entries
//   are read as far as they go).
// So a caller shows the message, when there is one, as a program load error ("Load Error"), and
// for every failure the screen load error (ScreenLoadErrorMessage). The saver goes on from a
// failed read with EnsureParents.
LoadResult ReadScreen(ScreenPopulation& screen, const std::string& fileName);
// The same from a stream already open (a screen delivered inside the program).
LoadResult ReadScreen(ScreenPopulation& screen, std::istream& in);
// Marks scrawlets 0 and 1 as parents when none is, so that a screen that failed to read has
// parents to breed from.
void EnsureParents(ScreenPopulation& screen);

}  // namespace quillora
