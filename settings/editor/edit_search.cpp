// edit_search.cpp: searching and replacing in a plain-text editor.
#include "settings/editor/edit_search.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "platform/show_message.h"

namespace quillora {

namespace {

QTextDocument::FindFlags FlagsOf(const SearchRequest& request) {
  return request.caseSensitive ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
}

bool SelectionMatches(const QTextCursor& cursor, const SearchRequest& request) {
  return cursor.hasSelection() &&
         cursor.selectedText().compare(request.find, request.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) ==
             0;
}

}  // namespace

bool EditSearch::Run(const SearchRequest& request) {
  if (request.find.isEmpty()) return false;
  last_ = request;
  return request.replace ? Replace(request) : SelectNext(request, true);
}

bool EditSearch::Next() {
  if (!HasLast()) return false;
  return last_.replace ? Replace(last_) : SelectNext(last_, true);
}

bool EditSearch::SelectNext(const SearchRequest& request, bool skipSelected) {
  QTextCursor from = editor_.textCursor();
  // A search starts after what it found last; a replacement takes the found text first.
  if (!skipSelected || !SelectionMatches(from, request)) from.setPosition(from.selectionStart());
  const QTextCursor found = editor_.document()->find(request.find, from, FlagsOf(request));
  if (found.isNull()) {
    NotFound(request);
    return false;
  }
  editor_.setTextCursor(found);
  return true;
}

bool EditSearch::Replace(const SearchRequest& request) {
  QTextCursor caret = editor_.textCursor();
  if (request.allOccurrences) {
    // Every occurrence of the whole text.
    caret.movePosition(QTextCursor::Start);
    editor_.setTextCursor(caret);
  }
  // All the replacements of one request undo together.
  QTextCursor block(editor_.document());
  block.beginEditBlock();
  int replaced = 0;
  bool found = false;
  for (;;) {
    QTextCursor at = editor_.textCursor();
    if (!SelectionMatches(at, request)) {
      at.setPosition(at.selectionStart());
      at = editor_.document()->find(request.find, at, FlagsOf(request));
      if (at.isNull()) break;
      editor_.setTextCursor(at);
    }
    found = true;
    if (request.promptOnReplace) {
      editor_.ensureCursorVisible();
      const int answer = ShowMessage("Replace this occurrence?", "Replace", MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer == IDCANCEL) break;
      if (answer != IDYES) {
        // Skip it: continue after it.
        at.setPosition(at.selectionEnd());
        editor_.setTextCursor(at);
        if (!request.allOccurrences) break;
        continue;
      }
    }
    at.insertText(request.replaceWith);
    ++replaced;
    if (!request.allOccurrences) {
      // The caret stays after the replacement, so Next goes on with the following occurrence.
      editor_.setTextCursor(at);
      break;
    }
    editor_.setTextCursor(at);  // after the replacement, so it is never searched again
  }
  block.endEditBlock();
  if (!found) NotFound(request);
  return replaced > 0 || found;
}

void EditSearch::NotFound(const SearchRequest& request) {
  ShowMessage("\"" + request.find.toStdString() + "\" not found.", request.replace ? "Replace" : "Search",
              MB_OK | MB_ICONASTERISK);
}

SearchDialog::SearchDialog(QWidget* parent, const SearchRequest& start, bool replace)
    : QDialog(parent), replace_(replace) {
  setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Search"));
  auto* form = new QFormLayout;
  find_ = new QLineEdit(start.find, this);
  find_->setObjectName(QStringLiteral("FindText"));
  form->addRow(QStringLiteral("&Text to find:"), find_);
  if (replace) {
    replaceWith_ = new QLineEdit(start.replaceWith, this);
    replaceWith_->setObjectName(QStringLiteral("ReplaceText"));
    form->addRow(QStringLiteral("&Replace with:"), replaceWith_);
  }
  caseSensitive_ = new QCheckBox(QStringLiteral("Case &Sensitive"), this);
  caseSensitive_->setChecked(start.caseSensitive);
  form->addRow(caseSensitive_);
  if (replace) {
    all_ = new QCheckBox(QStringLiteral("&All Occurrences"), this);
    all_->setChecked(start.allOccurrences);
    prompt_ = new QCheckBox(QStringLiteral("&Prompt On Replace"), this);
    prompt_->setChecked(start.promptOnReplace);
    form->addRow(all_);
    form->addRow(prompt_);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Nothing to search for: nothing to confirm.
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setEnabled(!find_->text().isEmpty());
  connect(find_, &QLineEdit::textChanged, ok, [ok](const QString& text) { ok->setEnabled(!text.isEmpty()); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  find_->selectAll();
  find_->setFocus();
}

SearchRequest SearchDialog::Request() const {
  SearchRequest request;
  request.find = find_->text();
  request.caseSensitive = caseSensitive_->isChecked();
  request.replace = replace_;
  if (replace_) {
    request.replaceWith = replaceWith_->text();
    request.allOccurrences = all_->isChecked();
    request.promptOnReplace = prompt_->isChecked();
  }
  return request;
}

}  // namespace quillora
