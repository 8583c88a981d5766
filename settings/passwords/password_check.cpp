// password_check.cpp: the "Password" dialog: its controls, standing topmost, and checking the typed text against the
// stored hash.
#include "settings/passwords/password_check.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "platform/show_message.h"
#include "settings/passwords/passwords.h"

namespace quillora {

PasswordCheck::PasswordCheck(QWidget* parent)
    : QDialog(parent),
      warning_(new QLabel(this)),
      edit_(new QLineEdit(this)),
      okButton_(new QPushButton(QStringLiteral("&OK"), this)),
      cancelButton_(new QPushButton(QStringLiteral("&Cancel"), this)) {
  setWindowTitle(QStringLiteral("Password"));
  // In front of the full-screen saver window, which stays on top itself.
  setWindowFlag(Qt::WindowStaysOnTopHint);

  auto* message = new QLabel(
      QStringLiteral("Quillora Screen Saver is password protected.  Type the correct password to deactivate it."),
      this);
  message->setWordWrap(true);
  warning_->setWordWrap(true);
  auto* label = new QLabel(QStringLiteral("Password:"), this);
  label->setBuddy(edit_);
  edit_->setEchoMode(QLineEdit::Password);
  edit_->setMaxLength(kMaxPasswordLength);

  auto* entry = new QHBoxLayout;
  entry->addWidget(label);
  entry->addWidget(edit_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(message);
  layout->addWidget(warning_);
  layout->addLayout(entry);
  layout->addLayout(buttons);
  setMinimumWidth(fontMetrics().averageCharWidth() * 40);

  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  edit_->setFocus(Qt::OtherFocusReason);
  ShowFault(ReadStoredPasswordEntry().fault);
}

void PasswordCheck::ShowFault(StoredPasswordFault fault) {
  fault_ = fault;
  warning_->setText(QString::fromStdString(StoredPasswordFaultText(fault)) +
                    QStringLiteral(" Leave the entry empty to end the saver."));
  warning_->setVisible(fault != StoredPasswordFault::kNone);
}

void PasswordCheck::Ok() {
  StoredPassword stored = LookUpStoredPassword();
  // Changed since the dialog opened: said again, on standard error too.
  if (stored.fault != fault_) {
    stored = ReadStoredPasswordEntry();
    ShowFault(stored.fault);
  }
  const PasswordText typed(edit_->text());
  if (PasswordMatches(typed, stored.encoded)) {
    accept();
    return;
  }
  ShowMessage("Incorrect Password.", "Invalid Password", MB_OK | MB_ICONEXCLAMATION);
  edit_->clear();
  edit_->setFocus(Qt::OtherFocusReason);
}

void PasswordCheck::done(int result) {
  edit_->clear();
  QDialog::done(result);
}

void PasswordCheck::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  activateWindow();
}

}  // namespace quillora
