// password_check.h: "Password", the dialog that asks for the saver password before the saver ends.
#pragma once

#include <QDialog>

#include "settings/passwords/passwords.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillora {

// Stands topmost, in front of the full-screen saver window. Ends with OK only when the typed
// password matches the stored one (any letter case; only an empty entry when none is set), with
// Cancel when the user gives up. A wrong entry is answered by a message and emptied. A stored
// value that counts as no password (unusable, or in a file others can change) is named in a line
// of the dialog and on standard error; only an empty entry is then accepted, so that the user is
// never kept out by a value no one can use or trust.
class PasswordCheck : public QDialog {
 public:
  explicit PasswordCheck(QWidget* parent = nullptr);

  QLineEdit* PasswordEdit() const { return edit_; }            // 102
  QPushButton* OkButton() const { return okButton_; }          // 1
  QPushButton* CancelButton() const { return cancelButton_; }  // 2
  QLabel* Warning() const { return warning_; }                 // why the stored value counts as none

  // OK: ends the dialog when the password matches.
  void Ok();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowFault(StoredPasswordFault fault);

  QLabel* warning_;
  StoredPasswordFault fault_ = StoredPasswordFault::kNone;
  QLineEdit* edit_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

}  // namespace quillora
