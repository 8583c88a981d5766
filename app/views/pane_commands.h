// pane_commands.h: what a holder does for a pane's "L" and "S": a program read from a file, or saved and signed.
#pragma once

namespace quillora {

class PaneHolder;
class Scrawlet;

// "L": a program file chosen and read into a copy of the target; a failure is reported and
// changes nothing, a program read whole the holder puts in.
void LoadProgramCommand(PaneHolder& holder, Scrawlet& target);
// "S": the program written to a file chosen (asking before overwriting one), then the file's
// card for a new autograph, its drawing at this scale.
void SaveProgramCommand(PaneHolder& holder, Scrawlet& source, float scale);

}  // namespace quillora
