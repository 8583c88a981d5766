// screen_saver_config_dlg.cpp: the configuration dialog's controls, its set-up from the record, its handlers and OK.
#include "settings/dialogs/screen_saver_config_dlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/screen_lookup.h"
#include "platform/settings_directory.h"
#include "settings/dialogs/about_dlg.h"
#include "settings/records/an_params.h"
#include "settings/passwords/password_change.h"
#include "settings/dialogs/screen_file_list.h"
#include "settings/passwords/passwords.h"

namespace quillora {

namespace {

constexpr std::string_view kScreenExtension = ".scn";

// The refresh delay an edit's text gives: the leading decimal number (blanks, a sign, digits) of
// at most its first three characters, 0 when there is none; below 0 or above 999 gives 0.
int16_t DelayFromText(const QString& text) {
  const QString first = text.left(3);
  qsizetype i = 0;
  while (i < first.size() && (first[i] == u' ' || first[i] == u'\t')) ++i;
  bool negative = false;
  if (i < first.size() && (first[i] == u'-' || first[i] == u'+')) negative = first[i++] == u'-';
  int value = 0;
  for (; i < first.size() && first[i] >= u'0' && first[i] <= u'9'; ++i)
    value = value * 10 + (first[i].unicode() - u'0');
  if (negative) value = -value;
  return static_cast<int16_t>(value < 0 || value > 999 ? 0 : value);
}

// The first of the four buttons that is checked, 3 when none of the first three is.
int16_t CheckedIndex(QRadioButton* const (&buttons)[4]) {
  for (int16_t i = 0; i < 3; ++i)
    if (buttons[i]->isChecked()) return i;
  return 3;
}

// A check box whose text stands left of its box.
QCheckBox* TextLeftCheckBox(const QString& text, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setLayoutDirection(Qt::RightToLeft);
  return box;
}

}  // namespace

ScreenSaverConfigDlg::ScreenSaverConfigDlg(AnParams* params, QWidget* parent)
    : QDialog(parent),
      params_(params),
      delay_(new QLineEdit(this)),
      reverseVideo_(TextLeftCheckBox(QStringLiteral("Reverse V&ideo"), this)),
      randomOrder_(TextLeftCheckBox(QStringLiteral("&Random Order"), this)),
      hideParents_(TextLeftCheckBox(QStringLiteral("Hide &Parents"), this)),
      displayGroup_(new QGroupBox(QStringLiteral("Display"), this)) {
  setWindowTitle(QStringLiteral("Quillora Screen Saver Configuration"));

  // Options: the delay and the three check boxes.
  auto* options = new QGroupBox(QStringLiteral("Options"), this);
  auto* delayLabel = new QLabel(QStringLiteral("Refresh &Delay"), options);
  delayLabel->setBuddy(delay_);
  delay_->setParent(options);
  delay_->setMaximumWidth(delay_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  auto* optionsLayout = new QGridLayout(options);
  optionsLayout->addWidget(delayLabel, 0, 0);
  optionsLayout->addWidget(delay_, 0, 1, Qt::AlignRight);
  int row = 1;
  for (QCheckBox* box : {reverseVideo_, randomOrder_, hideParents_}) {
    box->setParent(options);
    optionsLayout->addWidget(box, row++, 0, 1, 2, Qt::AlignRight);  // the boxes in one column
  }

  // Display and Crossover: four radio buttons each, exclusive within their group.
  auto* crossoverGroup = new QGroupBox(QStringLiteral("Crossover"), this);
  const QString displayTexts[4] = {QStringLiteral("Nor&mal"), QStringLiteral("Over&flow"), QStringLiteral("&Solo"),
                                   QStringLiteral("&Graffiti")};
  const QString crossoverTexts[4] = {QStringLiteral("A&ll Cross"), QStringLiteral("&Half Cross"),
                                     QStringLiteral("On&e Cross"), QStringLiteral("&No Cross")};
  auto* displayLayout = new QVBoxLayout(displayGroup_);
  auto* crossoverLayout = new QVBoxLayout(crossoverGroup);
  for (int i = 0; i < 4; ++i) {
    display_[i] = new QRadioButton(displayTexts[i], displayGroup_);
    displayLayout->addWidget(display_[i], 0, Qt::AlignLeft);
  }
  for (int i = 0; i < 4; ++i) {
    crossover_[i] = new QRadioButton(crossoverTexts[i], crossoverGroup);
    crossoverLayout->addWidget(crossover_[i], 0, Qt::AlignLeft);
  }
  // The rest is made after the radio buttons, so that Tab goes down the dialog as it is laid out.
  screens_ = new QListWidget(this);
  passwordProtected_ = new QCheckBox(QStringLiteral("Password Pro&tected"), this);
  setPassword_ = new QPushButton(QStringLiteral("Set Pass&word..."), this);
  passwordWarning_ = new QLabel(this);
  idleMinutes_ = new QSpinBox(this);
  okButton_ = new QPushButton(QStringLiteral("&OK"), this);
  cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
  about_ = new QPushButton(QStringLiteral("&About..."), this);

  auto* modes = new QHBoxLayout;
  modes->addWidget(displayGroup_);
  modes->addWidget(crossoverGroup);

  // Screen Saver: the base screens and the password.
  auto* saver = new QGroupBox(QStringLiteral("Screen Sa&ver"), this);
  screens_->setParent(saver);
  screens_->setSelectionMode(QAbstractItemView::SingleSelection);
  passwordProtected_->setParent(saver);
  setPassword_->setParent(saver);
  passwordWarning_->setParent(saver);
  passwordWarning_->setWordWrap(true);
  passwordWarning_->hide();
  auto* passwordRow = new QHBoxLayout;
  passwordRow->addWidget(passwordProtected_);
  passwordRow->addStretch();
  passwordRow->addWidget(setPassword_);
  // Where no saver host runs, Set Desktop's idle watcher waits this long; a box that holds only
  // what the watcher can use.
  idleMinutes_->setParent(saver);
  idleMinutes_->setRange(1, kMaxIdleMinutes);
  idleMinutes_->setSuffix(QStringLiteral(" min"));
  auto* idleLabel = new QLabel(QStringLiteral("Idle Min&utes"), saver);
  idleLabel->setBuddy(idleMinutes_);
  const QString idleHint = QStringLiteral(
      "On desktops with no screen saver host (GNOME, KDE, Wayland, a bare X session), Set Desktop "
      "starts the saver after this many minutes without input.");
  idleLabel->setToolTip(idleHint);
  idleMinutes_->setToolTip(idleHint);
  auto* idleRow = new QHBoxLayout;
  idleRow->addWidget(idleLabel);
  idleRow->addStretch();
  idleRow->addWidget(idleMinutes_);
  auto* saverLayout = new QVBoxLayout(saver);
  saverLayout->addWidget(screens_);
  saverLayout->addLayout(passwordRow);
  saverLayout->addWidget(passwordWarning_);
  saverLayout->addLayout(idleRow);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  buttons->addWidget(about_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(options);
  layout->addLayout(modes);
  layout->addWidget(saver, 1);
  layout->addLayout(buttons);
  // The garden's animation (Breed, Animate Parameters) has no base screen and no password: the
  // group would offer what does nothing there.
  saver->setVisible(params_->saverSection != 0);
  saverGroup_ = saver;

  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(about_, &QPushButton::clicked, this, [this] { AboutClicked(); });
  connect(hideParents_, &QCheckBox::clicked, this, [this] { HideParentsClicked(); });
  connect(passwordProtected_, &QCheckBox::clicked, this, [this] { PasswordProtectedClicked(); });
  connect(setPassword_, &QPushButton::clicked, this, [this] { SetPasswordClicked(); });
  // A double click on a screen file selects it (its first click) and confirms the dialog.
  connect(screens_, &QListWidget::itemDoubleClicked, this, [this] { Ok(); });

  SetupWindow();
}

void ScreenSaverConfigDlg::SetupWindow() {
  if (params_->Crossover >= 0 && params_->Crossover <= 3) crossover_[params_->Crossover]->setChecked(true);
  if (params_->Display >= 0 && params_->Display <= 3) display_[params_->Display]->setChecked(true);

  if (params_->saverSection != 0) {
    FillScreenList();
    // "Set Password" starts enabled exactly when a value is stored, whatever protection shows: a
    // password, or a value that counts as none and is offered for replacing.
    const StoredPassword stored = ReadStoredPasswordEntry();
    setPassword_->setEnabled(!stored.encoded.empty() || stored.fault != StoredPasswordFault::kNone);
    ShowPasswordFault(stored.fault);
    passwordProtected_->setChecked(params_->PasswordProtected != 0);
    idleMinutes_->setValue(UsableIdleMinutes(params_->IdleMinutes));
  }

  reverseVideo_->setChecked(params_->ReverseVideo != 0);
  hideParents_->setChecked(params_->HideParents != 0);
  delay_->setText(QString::number(params_->Delay));
  randomOrder_->setChecked(params_->RandomOrder != 0);
  if (params_->HideParents == 0) displayGroup_->setEnabled(false);  // its buttons keep their state
}

void ScreenSaverConfigDlg::FillScreenList() {
  screens_->addItems(ScreenFileNames(SettingsDirectory()));
  if (screens_->count() == 0) return;
  // The base screen's file: the one the saver would load, found by its name without regard to
  // letter case; else the first file.
  const std::string directory = SettingsDirectory();
  const QString current = QString::fromStdString(
      std::filesystem::path(FindScreenFile(directory, UsableScreenStem(params_->Screen))).filename().string());
  int selected = 0;
  for (int i = screens_->count() - 1; i >= 0; --i)
    if (screens_->item(i)->text() == current) {
      selected = i;
      break;
    }
  screens_->setCurrentRow(selected);
}

void ScreenSaverConfigDlg::Ok() {
  if (params_->saverSection != 0) {
    // With no file selected (an empty list) "Screen" stays as it was.
    const QList<QListWidgetItem*> selected = screens_->selectedItems();
    if (!selected.isEmpty())
      params_->Screen = selected.front()->text().chopped(static_cast<qsizetype>(kScreenExtension.size())).toStdString();
    params_->PasswordProtected = passwordProtected_->isChecked() ? 1 : 0;
    params_->IdleMinutes = static_cast<int16_t>(idleMinutes_->value());
  }
  params_->Crossover = CheckedIndex(crossover_);
  params_->Display = CheckedIndex(display_);
  params_->ReverseVideo = reverseVideo_->isChecked() ? 1 : 0;
  params_->HideParents = hideParents_->isChecked() ? 1 : 0;
  params_->RandomOrder = randomOrder_->isChecked() ? 1 : 0;
  params_->Delay = DelayFromText(delay_->text());
  accept();
}

void ScreenSaverConfigDlg::HideParentsClicked() { displayGroup_->setEnabled(hideParents_->isChecked()); }

void ScreenSaverConfigDlg::PasswordProtectedClicked() { setPassword_->setEnabled(passwordProtected_->isChecked()); }

void ScreenSaverConfigDlg::SetPasswordClicked() {
  PasswordChange dialog(this);
  dialog.exec();
  // The line says what the file holds now; the controls stay as they are.
  if (params_->saverSection != 0) ShowPasswordFault(LookUpStoredPassword().fault);
}

void ScreenSaverConfigDlg::ShowPasswordFault(StoredPasswordFault fault) {
  const QString remedy = fault == StoredPasswordFault::kUntrusted
                             ? QStringLiteral(" Set Password... stores a new one and makes the file yours alone.")
                             : QStringLiteral(" Set Password... stores a new one.");
  passwordWarning_->setText(QString::fromStdString(StoredPasswordFaultText(fault)) + remedy);
  passwordWarning_->setVisible(fault != StoredPasswordFault::kNone);
}

void ScreenSaverConfigDlg::AboutClicked() {
  AboutDlg dialog(this);
  dialog.exec();
}

}  // namespace quillora
