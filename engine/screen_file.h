// screen_file.h: a screen's programs and parent marks as one line of text (".scn").
#pragma once

#include <iosfwd>
#include <string>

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
// left alone because it could not be copied.
std::string DamagedScreenMessage(const std::string& fileName, const std::string& copy);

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
// and the grid go (the header's size is ignored). Returns 0, or non-zero when the file is not a
// regular file or could not be read, when text that is no entry stands where an entry belongs,
// or when a program failed to read (the scrawlets read before it keep what they read); in
// saver mode a failure instead returns 0 after marking scrawlets 0 and 1 as parents when none
// is marked. When a program failed to read, its load error message goes to programError (left
// alone otherwise) for the caller to show.
int ReadScreen(ScreenPopulation& screen, const std::string& fileName, bool saverMode,
               std::string* programError = nullptr);
// What saver mode does after a failed read: marks scrawlets 0 and 1 as parents when none is.
void EnsureParents(ScreenPopulation& screen);
// The same from a stream already open (a screen delivered inside the program).
int ReadScreen(ScreenPopulation& screen, std::istream& in, bool saverMode, std::string* programError = nullptr);

}  // namespace quillora
