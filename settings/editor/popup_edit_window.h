// popup_edit_window.h: a popup text editor beside its parent, with the menu "EDITCOMMANDS".
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <map>

#include "settings/editor/edit_search.h"

class QAction;
class QPlainTextEdit;

namespace quillora {

// Where a popup editor stands on a screen: the half away from its parent (the left half when the
// parent's left edge is at or right of the middle), the full height less 15 pixels above and
// below, half the width less 15.
QRect PopupEditPlacement(const QRect& screen, int parentLeft);

// A framed window whose client area is one plain-text editor, with editing, find, replace and
// find-next on the menu "EDITCOMMANDS". It is a tool window of its parent's window, so it stays in
// front of that window when the user works there; its frame stands on the half of the screen's
// available area away from its parent, and it is destroyed with its parent. Alt with a letter
// opens a menu and never types into the text.
class PopupEditWindow : public QMainWindow {
 public:
  // The commands of the menu "EDITCOMMANDS".
  enum Command : int {
    kExit = 120,
    kDraw = 121,
    kEndOfExpression = 122,
    kCut = 24320,
    kCopy = 24321,
    kPaste = 24322,
    kDelete = 24323,
    kClearAll = 24324,
    kUndo = 24325,
    kFind = 24326,
    kReplace = 24327,
    kNext = 24328,
  };

  PopupEditWindow(QWidget* parent, const QString& initialText, const QString& title);
  ~PopupEditWindow() override;

  // Runs a menu command.
  virtual void RunCommand(int command);
  // The menu item of a command (null for none).
  QAction* Action(int command) const;
  QPlainTextEdit& Editor() const { return *editor_; }
  EditSearch& Search() { return search_; }

 protected:
  // The menu "EDITCOMMANDS"; the items a derived window handles itself are shown only when it
  // says so.
  void BuildMenu(bool withSourceCommands);

 private:
  void AskAndSearch(bool replace);

  QPlainTextEdit* editor_;
  EditSearch search_;
  std::map<int, QAction*> actions_;
};

}  // namespace quillora
