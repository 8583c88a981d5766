// make_screen_saver_dlg.cpp: the Create Screen Saver dialog's controls, its list of screens and OK.
#include "settings/dialogs/make_screen_saver_dlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>

#include "platform/file_dialogs.h"
#include "platform/screen_lookup.h"
#include "platform/settings_directory.h"
#include "platform/show_message.h"
#include "settings/records/an_params.h"
#include "settings/dialogs/screen_file_list.h"

namespace quillora {

namespace {

// Lets through only what can still become a screen's stem: nothing past 15 characters, no "/",
// no control character, no blank or dot in front.
class ScreenStemValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (input.isEmpty()) return Intermediate;
    if (input.toStdString().size() > kMaxScreenLength) return Invalid;
    // Trailing blanks are dropped at OK; while typing they may be followed by more.
    QString trimmed = input;
    while (trimmed.endsWith(u' ')) trimmed.chop(1);
    if (trimmed.isEmpty()) return Invalid;
    if (IsScreenStem(trimmed)) return Acceptable;
    // The garden's own screen may still become a longer name.
    return IsScreenStem(trimmed + u'1') ? Intermediate : Invalid;
  }
};

}  // namespace

MakeScreenSaverDlg::MakeScreenSaverDlg(ScreenWriter writeScreen, QWidget* parent)
    : QDialog(parent),
      writeScreen_(std::move(writeScreen)),
      name_(new QLineEdit(this)),
      files_(new QListWidget(this)),
      ok_(new QPushButton(QStringLiteral("&OK"), this)),
      cancel_(new QPushButton(QStringLiteral("&Cancel"), this)) {
  setWindowTitle(QStringLiteral("Create Screen Saver"));
  auto* nameLabel = new QLabel(QStringLiteral("&Name"), this);
  nameLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  nameLabel->setBuddy(name_);
  auto* filesLabel = new QLabel(QStringLiteral("&Files"), this);
  filesLabel->setBuddy(files_);
  name_->setMaxLength(static_cast<int>(kMaxScreenLength));
  name_->setValidator(new ScreenStemValidator(name_));
  files_->setSortingEnabled(false);  // ScreenFileNames sorts as the list box did
  ok_->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(name_, 0, 1);
  grid->addWidget(filesLabel, 1, 0, Qt::AlignTop | Qt::AlignRight);
  grid->addWidget(files_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 2, 0, 1, 2);

  files_->addItems(ScreenFileNames(SettingsDirectory()));
  ok_->setEnabled(false);

  connect(files_, &QListWidget::itemSelectionChanged, this, &MakeScreenSaverDlg::SelectionChanged);
  connect(files_, &QListWidget::itemDoubleClicked, this, [this] {
    SelectionChanged();
    Ok();
  });
  connect(name_, &QLineEdit::textChanged, this, &MakeScreenSaverDlg::NameChanged);
  connect(ok_, &QPushButton::clicked, this, &MakeScreenSaverDlg::Ok);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void MakeScreenSaverDlg::SelectionChanged() {
  const QList<QListWidgetItem*> selected = files_->selectedItems();
  if (selected.isEmpty()) return;
  name_->setText(selected.front()->text().chopped(static_cast<qsizetype>(kScreenFileExtension.size())));
}

void MakeScreenSaverDlg::NameChanged() { ok_->setEnabled(!name_->text().isEmpty()); }

void MakeScreenSaverDlg::Ok() {
  QString stem = name_->text();
  while (stem.endsWith(u' ')) stem.chop(1);
  if (!IsScreenStem(stem)) return;  // the garden's automatic screen is no base screen
  accept();
  // The steps below run with the dialog closed, whatever their outcome.
  // A file whose name differs only in letter case is the one the saver would load: it is the one
  // replaced, rather than a second file beside it.
  const std::string settings = SettingsDirectory();
  const std::string path = FindScreenFile(settings.empty() ? std::string(1, '.') : settings, stem.toStdString());
  if (!MayOverwrite(path)) return;
  if (writeScreen_ && writeScreen_(path)) {
    written_ = path;
    return;
  }
  std::string message = "Error saving screen: ";
  message += path;
  ShowMessage(message, "Screen Save Error", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace quillora
