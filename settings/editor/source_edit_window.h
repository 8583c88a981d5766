// source_edit_window.h: the source editor: a scrawlet's program as text, edited and drawn back into it.
#pragma once

#include <QString>

#include "settings/editor/popup_edit_window.h"

namespace quillora {

class Scrawlet;

// The text the editor shows for a program: layout 1 (with parentheses) or layout 2 (by
// indentation alone), starting with its first node.
QString SourceText(Scrawlet& scrawlet, bool writeParentheses);

// "Scrawlet Source Code": the program of one scrawlet in a popup editor beside the window that
// shows it (its parent, destroyed with it). Draw reads the text back into the scrawlet, repaints
// its pane and sets its edited flag; text that does not read leaves the scrawlet as it was, shows
// the "Load Error" message and puts the caret on what the message names. Closing the editor
// discards its text.
class SourceEditWindow : public PopupEditWindow {
 public:
  SourceEditWindow(Scrawlet& scrawlet, QWidget* pane, bool writeParentheses);

  void RunCommand(int command) override;
  // Returns whether the text was read into the scrawlet.
  bool Draw();
  // Moves the caret to the end of the expression under it.
  void EndOfExpression();

  Scrawlet& Edited() const { return scrawlet_; }

 private:
  Scrawlet& scrawlet_;
};

}  // namespace quillora
