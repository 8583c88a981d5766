// source_edit_window.cpp: showing, reading back and navigating a scrawlet's program text.
#include "settings/editor/source_edit_window.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <sstream>
#include <string>

#include "engine/load_result.h"
#include "engine/scrawlet.h"
#include "engine/source_positions.h"
#include "platform/show_message.h"

namespace quillora {

namespace {

// The editor's character index of a byte offset into its text as UTF-8.
int CharacterIndex(const std::string& text, size_t offset) {
  return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min(offset, text.size()))).size());
}

}  // namespace

QString SourceText(Scrawlet& scrawlet, bool writeParentheses) {
  std::ostringstream out;
  scrawlet.WriteText(out, writeParentheses ? kLayoutParenthesised : kLayoutIndented);
  std::string text = out.str();
  // The layouts put a line break before every node, the first one too.
  if (text.rfind("\r\n", 0) == 0) text.erase(0, 2);
  text += "\r\n";
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

SourceEditWindow::SourceEditWindow(Scrawlet& scrawlet, QWidget* pane, bool writeParentheses)
    : PopupEditWindow(pane, SourceText(scrawlet, writeParentheses), QStringLiteral("Scrawlet Source Code")),
      scrawlet_(scrawlet) {
  setObjectName(QStringLiteral("SourceEditWindow"));
  BuildMenu(true);
}

void SourceEditWindow::RunCommand(int command) {
  switch (command) {
    case kDraw: Draw(); break;
    case kEndOfExpression: EndOfExpression(); break;
    default: PopupEditWindow::RunCommand(command); break;
  }
}

bool SourceEditWindow::Draw() {
  const std::string text = Editor().toPlainText().toStdString();
  std::istringstream in(text);
  // The read keeps the previous program when it fails; the editor shows what went wrong.
  const LoadResult result = scrawlet_.Read(in, true);
  if (!result.Ok()) {
    const auto stop = in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const TextSpan span = LoadErrorSpan(text, result.code, stop < 0 ? text.size() : static_cast<size_t>(stop));
    QTextCursor caret = Editor().textCursor();
    caret.setPosition(CharacterIndex(text, span.begin));
    caret.setPosition(CharacterIndex(text, span.end), QTextCursor::KeepAnchor);
    Editor().setTextCursor(caret);
    ShowMessage(result.message, std::string(kLoadErrorTitle));
    Editor().setFocus();
    return false;
  }
  scrawlet_.editedFlag = 1;
  if (scrawlet_.pane != nullptr) scrawlet_.pane->Repaint();
  return true;
}

void SourceEditWindow::EndOfExpression() {
  const QString shown = Editor().toPlainText();
  const std::string text = shown.toStdString();
  QTextCursor caret = Editor().textCursor();
  const size_t at = static_cast<size_t>(shown.left(caret.position()).toUtf8().size());
  caret.setPosition(CharacterIndex(text, ExpressionEnd(scrawlet_, text, at)));
  Editor().setTextCursor(caret);
}

}  // namespace quillora
