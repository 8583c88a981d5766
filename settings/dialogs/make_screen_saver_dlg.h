// make_screen_saver_dlg.h: "Create Screen Saver", the dialog that saves the garden's screen as a base screen of the
// saver.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace quillora {

// The name (edit 101: at most 15 characters, a plain file name, so that it comes back as the
// saver's "Screen"), the sorted list of the settings directory's screen files (list 102:
// selecting one puts its stem into the name, a double click confirms), OK (enabled exactly
// while the name is not empty) and Cancel. OK closes the dialog and then, after asking
// "Overwrite existing file?" when the file exists, writes the screen through writeScreen into
// "<settings directory>/<name>.scn". A write that fails is reported.
class MakeScreenSaverDlg : public QDialog {
 public:
  using ScreenWriter = std::function<bool(const std::string& path)>;
  MakeScreenSaverDlg(ScreenWriter writeScreen, QWidget* parent = nullptr);

  QLineEdit* NameEdit() const { return name_; }          // 101
  QListWidget* FileList() const { return files_; }       // 102
  QPushButton* OkButton() const { return ok_; }          // 1
  QPushButton* CancelButton() const { return cancel_; }  // 2

  // The file OK wrote, empty when it wrote none.
  const std::string& WrittenPath() const { return written_; }

 private:
  void SelectionChanged();
  void NameChanged();
  void Ok();

  ScreenWriter writeScreen_;
  QLineEdit* name_;
  QListWidget* files_;
  QPushButton* ok_;
  QPushButton* cancel_;
  std::string written_;
};

}  // namespace quillora
