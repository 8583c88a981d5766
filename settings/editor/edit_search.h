// edit_search.h: find, replace and find-next in an editor's text, with the "Search" and "Replace" dialogs.
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

namespace quillora {

// One search or replacement, as the dialogs ask for it.
struct SearchRequest {
  QString find;
  QString replaceWith;
  bool caseSensitive = false;
  bool replace = false;          // a replacement, not a plain search
  bool allOccurrences = false;   // replace every occurrence, not only the next
  bool promptOnReplace = false;  // ask before each replacement
};

// The search an editor window keeps: the last request, repeated by Next.
class EditSearch {
 public:
  explicit EditSearch(QPlainTextEdit& editor) : editor_(editor) {}

  // Runs a search or a replacement and keeps it for Next. Returns whether anything was found.
  bool Run(const SearchRequest& request);
  // Repeats the last search or replacement from the caret; false when there is none yet.
  bool Next();
  bool HasLast() const { return !last_.find.isEmpty(); }
  const SearchRequest& Last() const { return last_; }

 private:
  // Selects the next occurrence after the selection's start (or after it, when it already is
  // one and skipSelected is set). Returns whether there was one.
  bool SelectNext(const SearchRequest& request, bool skipSelected);
  bool Replace(const SearchRequest& request);
  void NotFound(const SearchRequest& request);

  QPlainTextEdit& editor_;
  SearchRequest last_;
};

// The "Search" dialog (text, "Case &Sensitive") or the "Replace" dialog (texts,
// "Case &Sensitive", "&All Occurrences", "&Prompt On Replace"), filled from a request.
class SearchDialog : public QDialog {
 public:
  SearchDialog(QWidget* parent, const SearchRequest& start, bool replace);
  // What the dialog now asks for.
  SearchRequest Request() const;

  QLineEdit* findText() const { return find_; }
  QLineEdit* replaceText() const { return replaceWith_; }
  QCheckBox* caseSensitive() const { return caseSensitive_; }
  QCheckBox* allOccurrences() const { return all_; }
  QCheckBox* promptOnReplace() const { return prompt_; }

 private:
  bool replace_;
  QLineEdit* find_;
  QLineEdit* replaceWith_ = nullptr;
  QCheckBox* caseSensitive_;
  QCheckBox* all_ = nullptr;
  QCheckBox* prompt_ = nullptr;
};

}  // namespace quillora
