// password_change.h: "Change Password", the dialog that sets a new saver password.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quillora {

// The help page on the saver's password.
inline constexpr const char* kPasswordHelpPage = "saver.html#password";

// Asks for the old password when one is set, then for the new one twice, and stores the new
// one's hash. Ends with OK once the new password is stored; Cancel writes nothing. The edits are
// emptied whenever the dialog ends, so the typed text does not outlive it in the widgets.
class PasswordChange : public QDialog {
 public:
  explicit PasswordChange(QWidget* parent = nullptr);

  QLabel* OldPasswordLabel() const { return oldLabel_; }         // 101
  QLineEdit* OldPasswordEdit() const { return oldEdit_; }        // 102
  QLineEdit* NewPasswordEdit() const { return newEdit_; }        // 103
  QLineEdit* RetypePasswordEdit() const { return retypeEdit_; }  // 104
  QPushButton* OkButton() const { return okButton_; }            // 1
  QPushButton* HelpButton() const { return helpButton_; }        // 105
  QPushButton* CancelButton() const { return cancelButton_; }    // 2

  // OK: checks the old password and the retyped one, then stores the new one.
  void Ok();
  // "&Help": the help on passwords.
  void Help();

  void done(int result) override;

 private:
  QLabel* oldLabel_;
  QLineEdit* oldEdit_;
  QLineEdit* newEdit_;
  QLineEdit* retypeEdit_;
  QPushButton* okButton_;
  QPushButton* helpButton_;
  QPushButton* cancelButton_;
};

}  // namespace quillora
