// export_picture_dlg.cpp: the export dialog's choice of scrawlet and its picture, its fields, the file choice and the
// write on OK.
#include "app/views/export_picture_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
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
// The small picture of the scrawlet chosen fits this box.
constexpr int kPreviewWidth = 160, kPreviewHeight = 120;

QSpinBox* SideBox(QWidget* parent, int pixels) {
  auto* box = new QSpinBox(parent);
  box->setRange(1, kMaxPictureSide);
  box->setValue(std::clamp(pixels, 1, kMaxPictureSide));
  box->setSuffix(QStringLiteral(" px"));
  return box;
}

}  // namespace

QString CellName(int row, int column, bool parent) {
  return QStringLiteral("Row %1, column %2").arg(row + 1).arg(column + 1) +
         (parent ? QStringLiteral(" (parent)") : QString());
}

ExportPictureDlg::ExportPictureDlg(QWidget* parent, const Scrawlet& scrawlet, QSize shownSize, const PanePaint& shown,
                                   const QString& name)
    : ExportPictureDlg(parent, {{name, &scrawlet, shownSize, shown}}, 0) {}

ExportPictureDlg::ExportPictureDlg(QWidget* parent, const std::vector<ExportSubject>& subjects, int chosen)
    : QDialog(parent) {
  setWindowTitle(QString::fromLatin1(kCaption));
  for (const ExportSubject& subject : subjects) {
    pictures_.push_back(std::make_unique<Scrawlet>(*subject.scrawlet));
    PanePaint paint = subject.shown;
    // Export draws as the expanded view does: the whole picture, under Full Screen Timeout.
    paint.mapping.expanded = true;
    paint.clean = true;
    paints_.push_back(paint);
    names_.push_back(subject.name);
  }
  chosen_ = std::clamp(chosen, 0, static_cast<int>(subjects.size()) - 1);
  const QSize shownSize = subjects[chosen_].shownSize;

  // Which scrawlet: a choice of them, or the name of the only one.
  subjectLabel_ = new QLabel(this);
  QWidget* subjectField = subjectLabel_;
  if (subjects.size() > 1) {
    subjectBox_ = new QComboBox(this);
    for (const QString& subjectName : names_) subjectBox_->addItem(subjectName);
    subjectBox_->setCurrentIndex(chosen_);
    connect(subjectBox_, &QComboBox::currentIndexChanged, this, [this](int index) { Choose(index); });
    subjectLabel_->hide();
    subjectField = subjectBox_;
  }
  preview_ = new QLabel(this);
  preview_->setFixedSize(kPreviewWidth + 2, kPreviewHeight + 2);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setFrameStyle(QFrame::Box | QFrame::Plain);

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
  auto* subjectTitle =
      new QLabel(subjectBox_ != nullptr ? QStringLiteral("Sc&rawlet:") : QStringLiteral("Scrawlet:"), this);
  if (subjectBox_ != nullptr) subjectTitle->setBuddy(subjectBox_);
  auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
  fileLabel->setBuddy(file_);
  auto* sizeLabel = new QLabel(QStringLiteral("&Size:"), this);
  sizeLabel->setBuddy(width_);
  form->addRow(subjectTitle, subjectField);
  form->addRow(QString(), preview_);
  form->addRow(fileLabel, fileRow);
  form->addRow(sizeLabel, sizeRow);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &ExportPictureDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ExportPictureDlg::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  Choose(chosen_);
  file_->setFocus();
}

void ExportPictureDlg::Choose(int subject) {
  if (subject < 0 || subject >= static_cast<int>(pictures_.size())) return;
  chosen_ = subject;
  subjectLabel_->setText(names_[chosen_]);
  // The picture in the proportions of the export, as its pane draws it (under Draw Timeout).
  const QSize side =
      QSize(width_ != nullptr ? width_->value() : kPreviewWidth, height_ != nullptr ? height_->value() : kPreviewHeight)
          .scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio)
          .expandedTo(QSize(1, 1));
  QImage image(side, QImage::Format_RGB32);
  PanePaint paint = paints_[chosen_];
  paint.mapping.expanded = false;
  {
    QPainter painter(&image);
    PaintPane(painter, image.rect(), *pictures_[chosen_], paint);
  }
  preview_->setPixmap(QPixmap::fromImage(image));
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
  const bool written = ExportPicture(*pictures_[chosen_], QString::fromStdString(path), *format,
                                     QSize(width_->value(), height_->value()), paints_[chosen_], &error);
  QApplication::restoreOverrideCursor();
  if (!written) {
    ShowMessage("Error exporting picture: " + error.toStdString(), "Export Error", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  QDialog::accept();
}

void ExportPictureCommand(QWidget* owner, const Scrawlet& scrawlet, QSize shownSize, const PanePaint& shown,
                          const QString& name) {
  ExportPictureDlg dialog(owner, scrawlet, shownSize, shown, name);
  dialog.exec();
}

}  // namespace quillora
