// pane_commands.h: what a holder does for a pane's "L" and "S": a program read from a file, or saved and signed.
#pragma once

namespace quillora {

class PaneHolder;
class Scrawlet;

// "L": a program file or a picture carrying a program chosen (the dialog lists both) and read
// into the target as LoadProgramFile reads it.
void LoadProgramCommand(PaneHolder& holder, Scrawlet& target);
// "S": the program written to a file chosen (asking before overwriting one), then the file's
// card for a new autograph, its drawing at this scale.
void SaveProgramCommand(PaneHolder& holder, Scrawlet& source, float scale);

}  // namespace quillora
