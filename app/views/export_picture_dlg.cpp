// export_picture_dlg.cpp: the export dialog's fields, its file choice and the write on OK.
#include "app/views/export_picture_dlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/file_dialogs.h"
#include "platform/picture_export.h"
#include "platform/show_message.h"

namespace quillora {

namespace {

constexpr const char* kCaption = "Export Picture";

QSpinBox* SideBox(QWidget* parent, int pixels) {
  auto* box = new QSpinBox(parent);
  box->setRange(1, kMaxPictureSide);
  box->setValue(std::clamp(pixels, 1, kMaxPictureSide));
  box->setSuffix(QStringLiteral(" px"));
  return box;
}

}  // namespace

ExportPictureDlg::ExportPictureDlg(QWidget* parent, const Scrawlet& scrawlet, QSize shownSize, const PanePaint& shown)
    : QDialog(parent), picture_(scrawlet), paint_(shown) {
  setWindowTitle(QString::fromLatin1(kCaption));
  // Export draws as the expanded view does: the whole picture, under Full Screen Timeout.
  paint_.mapping.expanded = true;
  paint_.clean = true;

  file_ = new QLineEdit(this);
  file_->setPlaceholderText(QStringLiteral("picture.png or picture.svg"));
  file_->setMinimumWidth(280);
  auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
  connect(browse, &QPushButton::clicked, this, &ExportPictureDlg::Browse);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_);
  fileRow->addWidget(browse);

  width_ = SideBox(this, shownSize.width());
  height_ = SideBox(this, shownSize.height());
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(width_);
  sizeRow->addWidget(new QLabel(QStringLiteral("x"), this));
  sizeRow->addWidget(height_);
  sizeRow->addStretch();

  auto* form = new QFormLayout;
  // A row that holds a layout gets no buddy from the form, so its label names the field itself:
  // without one the mnemonic's "&" would show.
  auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
  fileLabel->setBuddy(file_);
  auto* sizeLabel = new QLabel(QStringLiteral("&Size:"), this);
  sizeLabel->setBuddy(width_);
  form->addRow(fileLabel, fileRow);
  form->addRow(sizeLabel, sizeRow);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &ExportPictureDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ExportPictureDlg::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void ExportPictureDlg::Browse() {
  const auto chosen = ChooseFile(this, {true, kCaption, "*.png *.svg"});
  if (chosen) file_->setText(QString::fromStdString(*chosen));
}

void ExportPictureDlg::accept() {
  const std::string name = file_->text().trimmed().toStdString();
  if (name.empty()) {
    ShowMessage("Choose a file for the picture.", kCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const std::string path = WithDefaultExtension(name, ".png");
  const auto format = PictureFormatOf(QString::fromStdString(path));
  if (!format) {
    ShowMessage("A picture is written as a .png or an .svg file.", kCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!MayOverwrite(path)) return;

  QString error;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool written = ExportPicture(picture_, QString::fromStdString(path), *format,
                                     QSize(width_->value(), height_->value()), paint_, &error);
  QApplication::restoreOverrideCursor();
  if (!written) {
    ShowMessage("Error exporting picture: " + error.toStdString(), "Export Error", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  QDialog::accept();
}

void ExportPictureCommand(QWidget* owner, const Scrawlet& scrawlet, QSize shownSize, const PanePaint& shown) {
  ExportPictureDlg dialog(owner, scrawlet, shownSize, shown);
  dialog.exec();
}

}  // namespace quillora
