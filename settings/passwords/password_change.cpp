// password_change.cpp: the "Change Password" dialog: its controls, the old-password and retype rules, storing the hash.
#include "settings/passwords/password_change.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "platform/help_window.h"
#include "platform/show_message.h"
#include "settings/passwords/passwords.h"

namespace quillora {

namespace {

constexpr const char* kTitle = "Change Password";

QLineEdit* MakePasswordEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setEchoMode(QLineEdit::Password);
  edit->setMaxLength(kMaxPasswordLength);
  return edit;
}

}  // namespace

PasswordChange::PasswordChange(QWidget* parent)
    : QDialog(parent),
      oldLabel_(new QLabel(QStringLiteral("&Old Password:"), this)),
      oldEdit_(MakePasswordEdit(this)),
      newEdit_(MakePasswordEdit(this)),
      retypeEdit_(MakePasswordEdit(this)),
      okButton_(new QPushButton(QStringLiteral("&OK"), this)),
      helpButton_(new QPushButton(QStringLiteral("&Help"), this)),
      cancelButton_(new QPushButton(QStringLiteral("&Cancel"), this)) {
  setWindowTitle(QString::fromLatin1(kTitle));

  auto* newLabel = new QLabel(QStringLiteral("&New Password:"), this);
  auto* retypeLabel = new QLabel(QStringLiteral("&Retype New Password:"), this);
  oldLabel_->setBuddy(oldEdit_);
  newLabel->setBuddy(newEdit_);
  retypeLabel->setBuddy(retypeEdit_);

  auto* fields = new QGridLayout;
  QLabel* labels[] = {oldLabel_, newLabel, retypeLabel};
  QLineEdit* edits[] = {oldEdit_, newEdit_, retypeEdit_};
  for (int row = 0; row < 3; ++row) {
    fields->addWidget(labels[row], row, 0, Qt::AlignRight | Qt::AlignVCenter);
    fields->addWidget(edits[row], row, 1);
  }
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(okButton_);
  buttons->addWidget(helpButton_);
  buttons->addWidget(cancelButton_);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(buttons);

  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(helpButton_, &QPushButton::clicked, this, [this] { Help(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

  // The old password is asked for only when one is set.
  const bool passwordSet = !ReadStoredPassword().empty();
  oldLabel_->setEnabled(passwordSet);
  oldEdit_->setEnabled(passwordSet);
  (passwordSet ? oldEdit_ : newEdit_)->setFocus(Qt::OtherFocusReason);
}

void PasswordChange::Ok() {
  const std::string stored = LookUpStoredPassword().encoded;  // a value that counts as none was named at set-up
  if (!stored.empty()) {
    // Set since the dialog opened, perhaps: the old password must be typed all the same.
    oldLabel_->setEnabled(true);
    oldEdit_->setEnabled(true);
    const PasswordText old(oldEdit_->text());
    if (!PasswordMatches(old, stored)) {
      ShowMessage("Incorrect Password.", kTitle, MB_OK | MB_ICONEXCLAMATION);
      oldEdit_->clear();
      oldEdit_->setFocus(Qt::OtherFocusReason);
      return;
    }
  }

  const PasswordText typed(newEdit_->text());
  const PasswordText retyped(retypeEdit_->text());
  if (!(typed == retyped)) {  // equal whatever the case they were typed in
    ShowMessage("Re-entered password was incorrect.", kTitle, MB_OK | MB_ICONEXCLAMATION);
    newEdit_->clear();
    retypeEdit_->clear();
    newEdit_->setFocus(Qt::OtherFocusReason);
    return;
  }

  std::string encoded;
  if (!EncodePassword(typed, encoded) || !WriteStoredPassword(encoded)) {
    // Never let the user believe a password is set when it is not.
    ShowMessage("The new password could not be stored.", kTitle, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  accept();
}

void PasswordChange::Help() { ShowHelpPage(QString::fromLatin1(kPasswordHelpPage), this); }

void PasswordChange::done(int result) {
  oldEdit_->clear();
  newEdit_->clear();
  retypeEdit_->clear();
  QDialog::done(result);
}

}  // namespace quillora
