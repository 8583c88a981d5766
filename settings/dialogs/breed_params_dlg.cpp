// breed_params_dlg.cpp: the breeding parameters dialog's controls, its two default sets and the limits OK applies.
#include "settings/dialogs/breed_params_dlg.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <optional>

#include "engine/breed_params.h"
#include "settings/dialogs/dialog_number.h"

namespace quillora {

namespace {

enum ControlKind { kNumberEdit = 0, kCheckBox = 1, kScrollBar = 2, kNoControl = 4 };

ControlKind KindOf(int parameter) {
  if (parameter <= kShrinkMuteWeight) return kNumberEdit;
  if (parameter == kCrossWithSelf) return kCheckBox;
  if (parameter <= kAnyCrossPoint) return kScrollBar;
  return kNoControl;
}

// The texts beside the number edits, by parameter.
constexpr const char* kEditLabels[] = {
    "Draw Timeout (1/20 sec)",
    "Full Screen Timeout",
    "Maximum Loops",
    "Recursion Depth",
    "Maximum # Nodes",
    "Initial Expression Depth",
    "Inject Expression Depth",
    "Probability per 1000",
    "Terminal",
    "Constant",
    "Node",
    "Inject",
    "Shrink",
};

// What a refusal calls a number field: its label, and for a weight the group it is in.
QString FieldName(int parameter) {
  const QString label = QString::fromLatin1(kEditLabels[parameter]);
  return parameter >= kTerminalMuteWeight ? QStringLiteral("The relative weight ") + label : label;
}

// A group of labelled number edits, one row each.
QGroupBox* EditGroup(const char* title, std::initializer_list<int> parameters,
                     const std::array<QWidget*, BreedParamsDlg::kControlledCount>& controls, QWidget* parent) {
  auto* group = new QGroupBox(QString::fromLatin1(title), parent);
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (int parameter : parameters) {
    grid->addWidget(new QLabel(QString::fromLatin1(kEditLabels[parameter]), group), row, 0);
    grid->addWidget(controls[parameter], row, 1);
    ++row;
  }
  grid->setColumnStretch(0, 1);
  return group;
}

// A scroll bar with the texts of its two ends.
QLayout* ScrollBarRow(QScrollBar* bar, const char* left, const char* right, QWidget* parent) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QString::fromLatin1(left), parent));
  row->addWidget(bar, 1);
  row->addWidget(new QLabel(QString::fromLatin1(right), parent));
  return row;
}

}  // namespace

BreedParamsDlg::BreedParamsDlg(BreedParams* params, QWidget* parent) : QDialog(parent), params_(params) {
  setWindowTitle(QStringLiteral("Breeding Parameters"));
  for (int i = 0; i < kControlledCount; ++i) {
    switch (KindOf(i)) {
      case kNumberEdit: {
        auto* edit = new QLineEdit(this);
        edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        controls_[i] = edit;
        break;
      }
      case kCheckBox: controls_[i] = new QCheckBox(QStringLiteral("Allow Cross with Self"), this); break;
      case kScrollBar: {
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setSingleStep(1);
        bar->setPageStep(10);
        bar->setMinimumWidth(120);
        controls_[i] = bar;
        break;
      }
      case kNoControl: break;
    }
  }
  // Made after the fields, so that Tab reaches them after the fields and the dialog opens with
  // the focus in its first field.
  create_ = new QPushButton(QStringLiteral("Crea&te"), this);
  fineTune_ = new QPushButton(QStringLiteral("&Fine Tune"), this);
  okButton_ = new QPushButton(QStringLiteral("&OK"), this);
  cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);

  QGroupBox* time =
      EditGroup("Time Controls", {kDrawTimeout, kFullScreenTimeout, kMaximumLoops, kRecursionDepth}, controls_, this);
  QGroupBox* size = EditGroup("Size Controls", {kMaximumExprSize, kInitialExprDepth, kInjectDepth}, controls_, this);

  auto* mutation = new QGroupBox(QStringLiteral("Mutation"), this);
  auto* mutationLayout = new QGridLayout(mutation);
  mutationLayout->addWidget(new QLabel(QString::fromLatin1(kEditLabels[kMutationRate]), mutation), 0, 0);
  mutationLayout->addWidget(controls_[kMutationRate], 0, 1);
  mutationLayout->addWidget(
      EditGroup("Relative Weights",
                {kTerminalMuteWeight, kConstantAdjWeight, kNodeMuteWeight, kInjectMuteWeight, kShrinkMuteWeight},
                controls_, mutation),
      1, 0, 1, 2);
  mutationLayout->setColumnStretch(0, 1);

  auto* crossover = new QGroupBox(QStringLiteral("Crossover"), this);
  auto* crossoverLayout = new QVBoxLayout(crossover);
  crossoverLayout->addWidget(controls_[kCrossWithSelf]);
  crossoverLayout->addLayout(ScrollBarRow(ScrollBar(kSpliceCrossWeight), "Insert", "Splice", crossover));
  crossoverLayout->addLayout(ScrollBarRow(ScrollBar(kAnyCrossPoint), "Internal", "Any Point", crossover));

  auto* defaults = new QGroupBox(QStringLiteral("Defaults"), this);
  auto* defaultsLayout = new QHBoxLayout(defaults);
  defaultsLayout->addWidget(create_);
  defaultsLayout->addWidget(fineTune_);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);

  auto* left = new QVBoxLayout;
  left->addWidget(time);
  left->addWidget(size);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(crossover);
  right->addWidget(defaults);
  right->addStretch();
  right->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addWidget(mutation);
  layout->addLayout(right);

  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
  connect(create_, &QPushButton::clicked, this, [this] { FillFrom(1); });
  connect(fineTune_, &QPushButton::clicked, this, [this] { FillFrom(2); });
  FillFrom(0);
}

QLineEdit* BreedParamsDlg::Edit(int parameter) const {
  return parameter >= 0 && parameter < kControlledCount && KindOf(parameter) == kNumberEdit
             ? static_cast<QLineEdit*>(controls_[parameter])
             : nullptr;
}

QCheckBox* BreedParamsDlg::CheckBox(int parameter) const {
  return parameter >= 0 && parameter < kControlledCount && KindOf(parameter) == kCheckBox
             ? static_cast<QCheckBox*>(controls_[parameter])
             : nullptr;
}

QScrollBar* BreedParamsDlg::ScrollBar(int parameter) const {
  return parameter >= 0 && parameter < kControlledCount && KindOf(parameter) == kScrollBar
             ? static_cast<QScrollBar*>(controls_[parameter])
             : nullptr;
}

void BreedParamsDlg::FillFrom(int set) {
  for (int i = 0; i < kBreedParamCount; ++i) {
    const int16_t value = set == 0   ? params_->Value(i)
                          : set == 1 ? BreedParams::PresetValue(BreedPreset::kCreate, i)
                                     : BreedParams::PresetValue(BreedPreset::kFineTune, i);
    switch (KindOf(i)) {
      case kNumberEdit: Edit(i)->setText(QString::number(value)); break;
      case kCheckBox: CheckBox(i)->setChecked(value != 0); break;
      case kScrollBar:
        ScrollBar(i)->setRange(0, 100);
        ScrollBar(i)->setValue(value);
        break;
      case kNoControl: break;
    }
  }
}

void BreedParamsDlg::Ok() {
  // Every number first: a field that holds none is refused before anything is stored.
  std::array<int16_t, kControlledCount> numbers{};
  for (int i = 0; i < kControlledCount; ++i) {
    if (KindOf(i) != kNumberEdit) continue;
    const std::optional<int16_t> number = ReadNumberField(*this, {Edit(i), FieldName(i)});
    if (!number) return;
    numbers[i] = *number;
  }
  for (int i = 0; i < kBreedParamCount; ++i) {
    switch (KindOf(i)) {
      case kNumberEdit: params_->SetValue(i, numbers[i]); break;
      case kCheckBox: params_->SetValue(i, CheckBox(i)->isChecked() ? 1 : 0); break;
      case kScrollBar: params_->SetValue(i, static_cast<int16_t>(ScrollBar(i)->value())); break;
      case kNoControl: break;
    }
  }
  // The limits, in this order.
  const auto limit = [this](int parameter, bool above, int16_t bound) {
    const int16_t value = params_->Value(parameter);
    if (above ? value > bound : value < bound) params_->SetValue(parameter, bound);
  };
  limit(kMaximumExprSize, true, 1000);
  limit(kMaximumExprSize, false, 3);
  limit(kInitialExprDepth, true, params_->Value(kMaximumExprSize));
  limit(kInitialExprDepth, false, 3);
  limit(kMaximumLoops, true, 300);
  accept();
}

bool RunBreedParamsDlg(BreedParams& params, QWidget* parent) {
  return BreedParamsDlg(&params, parent).exec() == QDialog::Accepted;
}

}  // namespace quillora
