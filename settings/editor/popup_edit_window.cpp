// popup_edit_window.cpp: the popup editor's placement, menu and edit commands.
#include "settings/editor/popup_edit_window.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>

#include "platform/window_placement.h"

namespace quillora {

namespace {

// Alt with a letter is a menu's access key, never text: the menu bar takes the letters its menus
// have, and the others type nothing (AltGr, which some keyboards report as Ctrl+Alt, still types).
class MenuKeysAreNoText : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::AltModifier || key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
    QApplication::beep();
    return true;
  }
};

}  // namespace

QRect PopupEditPlacement(const QRect& screen, int parentLeft) {
  const int right = screen.left() + screen.width();  // the first column beyond the screen
  const int middle = (screen.left() + right) / 2;
  const int width = screen.width() / 2 - 15;
  const int left = parentLeft >= middle ? screen.left() : middle;
  return {left, screen.top() + 15, width, screen.height() - 30};
}

PopupEditWindow::PopupEditWindow(QWidget* parent, const QString& initialText, const QString& title)
    : QMainWindow(parent, Qt::Tool), editor_(new QPlainTextEdit(this)), search_(*editor_) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  editor_->setObjectName(QStringLiteral("Editor"));
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  editor_->setPlainText(initialText);
  editor_->installEventFilter(new MenuKeysAreNoText(this));
  setCentralWidget(editor_);

  // The placement is the frame's, caption included, on the part of the screen windows may cover.
  const QScreen* screen =
      parent != nullptr && parent->screen() != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const int parentLeft = parent != nullptr ? parent->mapToGlobal(QPoint(0, 0)).x() : area.left();
  PlaceFrame(*this, PopupEditPlacement(area, parentLeft));
}

PopupEditWindow::~PopupEditWindow() = default;

void PopupEditWindow::BuildMenu(bool withSourceCommands) {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("EDITCOMMANDS"));
  auto add = [this](QWidget* menu, int command, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    menu->addAction(action);
    actions_[command] = action;
    return action;
  };
  add(bar, kExit, QStringLiteral("E&xit"));
  if (withSourceCommands) add(bar, kDraw, QStringLiteral("&Draw"));
  QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
  // The key hints show right-aligned; the editor handles those keys itself.
  add(edit, kUndo, QStringLiteral("&Undo\tAlt+BkSp"));
  edit->addSeparator();
  add(edit, kCut, QStringLiteral("&Cut\tShift+Del"));
  add(edit, kCopy, QStringLiteral("C&opy\tCtrl+Ins"));
  add(edit, kPaste, QStringLiteral("&Paste\tShift+Ins"));
  add(edit, kDelete, QStringLiteral("&Delete\tDel"));
  add(edit, kClearAll, QStringLiteral("C&lear All\tCtrl+Del"));
  QMenu* search = bar->addMenu(QStringLiteral("&Search"));
  add(search, kFind, QStringLiteral("&Find..."));
  add(search, kReplace, QStringLiteral("&Replace..."));
  add(search, kNext, QStringLiteral("&Next"));
  if (withSourceCommands) add(bar, kEndOfExpression, QStringLiteral("&End of Expression"));

  // Items that have nothing to work on are greyed.
  QAction* undo = actions_[kUndo];
  undo->setEnabled(false);
  connect(editor_, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
  for (const int command : {kCut, kCopy, kDelete}) {
    QAction* action = actions_[command];
    action->setEnabled(false);
    connect(editor_, &QPlainTextEdit::copyAvailable, action, &QAction::setEnabled);
  }
}

QAction* PopupEditWindow::Action(int command) const {
  const auto found = actions_.find(command);
  return found == actions_.end() ? nullptr : found->second;
}

void PopupEditWindow::RunCommand(int command) {
  switch (command) {
    case kExit: close(); break;
    case kUndo: editor_->undo(); break;
    case kCut: editor_->cut(); break;
    case kCopy: editor_->copy(); break;
    case kPaste: editor_->paste(); break;
    case kDelete: editor_->textCursor().removeSelectedText(); break;
    case kClearAll: {
      // Through the cursor, so that Undo brings the text back.
      QTextCursor all = editor_->textCursor();
      all.select(QTextCursor::Document);
      all.removeSelectedText();
      break;
    }
    case kFind: AskAndSearch(false); break;
    case kReplace: AskAndSearch(true); break;
    case kNext:
      if (search_.HasLast())
        search_.Next();
      else
        AskAndSearch(false);
      break;
    default: break;
  }
}

void PopupEditWindow::AskAndSearch(bool replace) {
  SearchRequest start = search_.Last();
  // The selected text is what is looked for, when there is a short one.
  const QString selected = editor_->textCursor().selectedText();
  if (!selected.isEmpty() && selected.size() < 80 && !selected.contains(QChar::ParagraphSeparator))
    start.find = selected;
  SearchDialog dialog(this, start, replace);
  if (dialog.exec() != QDialog::Accepted) return;
  search_.Run(dialog.Request());
}

}  // namespace quillora
