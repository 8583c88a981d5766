// pane_program_file.h: a program file or a picture read into a pane's scrawlet, as "L" and a drop read one.
#pragma once

#include <string>

namespace quillora {

class PaneHolder;
class Scrawlet;

// The file read into a copy of the target through LoadScrawletFile; a failure is reported
// ("Load Error") and changes nothing, a program read whole the holder puts in (ReplaceProgram,
// one undo step in the garden). Returns whether it was put in.
bool LoadProgramFile(PaneHolder& holder, Scrawlet& target, const std::string& path);

}  // namespace quillora
