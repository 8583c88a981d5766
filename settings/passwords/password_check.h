// password_check.h: "Password", the dialog that asks for the saver password before the saver ends.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace quillora {

// Stands topmost, in front of the full-screen saver window. Ends with OK only when the typed
// password matches the stored one (any letter case; only an empty entry when none is set), with
// Cancel when the user gives up. A wrong entry is answered by a message and emptied.
class PasswordCheck : public QDialog {
 public:
  explicit PasswordCheck(QWidget* parent = nullptr);

  QLineEdit* PasswordEdit() const { return edit_; }            // 102
  QPushButton* OkButton() const { return okButton_; }          // 1
  QPushButton* CancelButton() const { return cancelButton_; }  // 2

  // OK: ends the dialog when the password matches.
  void Ok();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* edit_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

}  // namespace quillora
