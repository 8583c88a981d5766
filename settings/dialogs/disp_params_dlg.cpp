// disp_params_dlg.cpp: the display parameters dialog's controls, its defaults and what OK stores.
#include "settings/dialogs/disp_params_dlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "settings/dialogs/dialog_number.h"
#include "settings/records/disp_params.h"

namespace quillora {

namespace {

constexpr const char* kEditLabels[] = {"&Rows", "Colum&ns", "&Scale"};
// What a refusal calls the number fields.
constexpr const char* kEditNames[] = {"Rows", "Columns", "Scale"};
// Reverse Video's access key is the one letter of its text that no other control uses.
constexpr const char* kSwitchTexts[] = {"&Warp to Window",      "&Buttons on Expanded", "Write &Parentheses",
                                        "Save Screen on E&xit", "Cross Everybody",      "Re&verse Video"};

QFrame* BlackFrame(QWidget* parent) {
  auto* frame = new QFrame(parent);
  frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  return frame;
}

}  // namespace

DispParamsDlg::DispParamsDlg(DispParams* params, QWidget* parent) : QDialog(parent), params_(params) {
  setWindowTitle(QStringLiteral("Display Parameters"));

  QFrame* numbers = BlackFrame(this);
  auto* numberGrid = new QGridLayout(numbers);
  for (int i = 0; i < kEditCount; ++i) {
    auto* label = new QLabel(QString::fromLatin1(kEditLabels[i]), numbers);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edits_[i] = new QLineEdit(numbers);
    edits_[i]->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    label->setBuddy(edits_[i]);
    numberGrid->addWidget(label, i, 0);
    numberGrid->addWidget(edits_[i], i, 1);
  }
  numberGrid->setRowStretch(kEditCount, 1);

  QFrame* checks = BlackFrame(this);
  auto* checkLayout = new QVBoxLayout(checks);
  for (int i = 0; i < kSwitchCount; ++i) {
    switches_[i] = new QCheckBox(QString::fromLatin1(kSwitchTexts[i]), checks);
    checkLayout->addWidget(switches_[i]);
  }
  // Made after the fields, so that Tab reaches them after the fields and the dialog opens with
  // the focus in Rows.
  okButton_ = new QPushButton(QStringLiteral("&OK"), this);
  cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
  defaults_ = new QPushButton(QStringLiteral("&Defaults"), this);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  buttons->addSpacing(12);
  buttons->addWidget(defaults_);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(numbers);
  layout->addWidget(checks);
  layout->addLayout(buttons);

  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(defaults_, &QPushButton::clicked, this, [this] { FillFrom(true); });
  FillFrom(false);
}

void DispParamsDlg::FillFrom(bool defaults) {
  for (int i = 0; i < DispParams::kFieldCount; ++i) {
    const int16_t value = defaults ? DispParams::DefaultOf(i) : params_->Field(i);
    if (i < kEditCount)
      edits_[i]->setText(QString::number(value));
    else
      Switch(i)->setChecked(value != 0);
  }
}

void DispParamsDlg::Ok() {
  // Every number first: a field that holds none is refused before anything is stored.
  std::array<int16_t, kEditCount> numbers{};
  for (int i = 0; i < kEditCount; ++i) {
    const std::optional<int16_t> number = ReadNumberField(*this, {edits_[i], QString::fromLatin1(kEditNames[i])});
    if (!number) return;
    numbers[i] = *number;
  }
  for (int i = 0; i < DispParams::kFieldCount; ++i)
    params_->Field(i) = i < kEditCount ? numbers[i] : static_cast<int16_t>(Switch(i)->isChecked());
  if (params_->Rows <= 0) params_->Rows = 1;
  if (params_->Columns <= 0) params_->Columns = 1;
  accept();
}

bool RunDispParamsDlg(DispParams& params, QWidget* parent) {
  return DispParamsDlg(&params, parent).exec() == QDialog::Accepted;
}

}  // namespace quillora
