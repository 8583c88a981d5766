// function_weights_dlg.cpp: the weights dialog's groups, its two columns of slots and storing the weights.
#include "settings/dialogs/function_weights_dlg.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "engine/function_set.h"
#include "settings/dialogs/dialog_number.h"

namespace quillora {

namespace {

constexpr const char* kGroupTexts[] = {"&Base Functions", "&Drawing Functions", "&Shape Functions", "&Terminals"};

}  // namespace

FunctionWeightsDlg::FunctionWeightsDlg(FunctionSet* functions, QWidget* parent)
    : QDialog(parent), functions_(functions) {
  setWindowTitle(QStringLiteral("Function Weights"));
  for (int i = 0; i < functions_->Count(); ++i) openingWeights_.push_back(functions_->At(i).weight);

  auto* groupBox = new QGroupBox(QStringLiteral("Group"), this);
  auto* groupLayout = new QVBoxLayout(groupBox);
  for (int g = 0; g < 4; ++g) {
    groups_[g] = new QRadioButton(QString::fromLatin1(kGroupTexts[g]), groupBox);
    groupLayout->addWidget(groups_[g]);
    connect(groups_[g], &QRadioButton::clicked, this, [this, g] { GroupClicked(g); });
  }
  groupLayout->addStretch();

  // Two columns of nine slots, each a right-aligned name and its weight.
  auto* slotGrid = new QGridLayout;
  slotGrid->setHorizontalSpacing(8);
  const int nameWidth = fontMetrics().horizontalAdvance(QStringLiteral("RectangleBig")) + 16;
  const int weightWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12;
  for (int j = 0; j < kSlots; ++j) {
    const int column = j / kRowsPerColumn, row = j % kRowsPerColumn;
    names_[j] = new QLabel(this);
    names_[j]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    names_[j]->setMinimumWidth(nameWidth);
    weights_[j] = new QLineEdit(QStringLiteral("   "), this);
    weights_[j]->setFixedWidth(weightWidth);
    names_[j]->setBuddy(weights_[j]);
    // A hidden slot keeps its place, so the columns never shift.
    for (QWidget* widget : {static_cast<QWidget*>(names_[j]), static_cast<QWidget*>(weights_[j])}) {
      QSizePolicy policy = widget->sizePolicy();
      policy.setRetainSizeWhenHidden(true);
      widget->setSizePolicy(policy);
    }
    slotGrid->addWidget(names_[j], row, column * 2);
    slotGrid->addWidget(weights_[j], row, column * 2 + 1);
  }
  slotGrid->setColumnMinimumWidth(1, weightWidth + 16);

  // Made after the groups and the weights, so that Tab reaches them last and the dialog opens
  // with the focus on the group shown.
  okButton_ = new QPushButton(QStringLiteral("&OK"), this);
  cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(okButton_);
  buttons->addWidget(cancelButton_);
  buttons->addStretch();
  auto* left = new QVBoxLayout;
  left->addWidget(groupBox);
  left->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(slotGrid, 1);
  layout->addLayout(buttons);

  okButton_->setDefault(true);
  connect(okButton_, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancelButton_, &QPushButton::clicked, this, &FunctionWeightsDlg::reject);

  groupShown_ = 0;
  ShowGroup();
  groups_[groupShown_]->setChecked(true);
}

template <typename Visit>
void FunctionWeightsDlg::WalkGroup(Visit visit) {
  const auto group = static_cast<PrimitiveGroup>(groupShown_);
  int count = 0;
  for (int i = 0; i < functions_->Count(); ++i) count += functions_->At(i).group == group;
  const int half = (count + 1) / 2;
  int j = 0;
  for (int i = 0; i < functions_->Count() && j < kSlots; ++i) {
    Primitive& primitive = functions_->At(i);
    if (primitive.group != group) continue;
    visit(primitive, j);
    ++j;
    if (j == half && j < kRowsPerColumn) j = kRowsPerColumn;  // the rest go to the second column
  }
}

void FunctionWeightsDlg::ShowGroup() {
  if (groupShown_ < 0 || groupShown_ > 3) return;
  std::array<bool, kSlots> used{};
  WalkGroup([this, &used](Primitive& primitive, int j) {
    names_[j]->setText(QString::fromStdString(primitive.name));
    weights_[j]->setText(QString::number(primitive.weight));
    used[j] = true;
  });
  for (int j = 0; j < kSlots; ++j) {
    names_[j]->setVisible(used[j]);
    weights_[j]->setVisible(used[j]);
  }
}

bool FunctionWeightsDlg::StoreGroup() {
  if (groupShown_ < 0 || groupShown_ > 3) return true;
  // Every weight of the group first: one that is not a number is refused before any is stored.
  std::array<int16_t, kSlots> typed{};
  bool numbers = true;
  WalkGroup([this, &typed, &numbers](Primitive& primitive, int j) {
    if (!numbers) return;
    const QString name = QStringLiteral("The weight of ") + QString::fromStdString(primitive.name);
    const std::optional<int16_t> weight = ReadNumberField(*this, {weights_[j], name});
    numbers = weight.has_value();
    if (numbers) typed[j] = *weight;
  });
  if (!numbers) return false;
  WalkGroup([&typed](Primitive& primitive, int j) { primitive.weight = typed[j]; });
  return true;
}

void FunctionWeightsDlg::GroupClicked(int group) {
  if (!StoreGroup()) {
    // The group stays on show until its weights are numbers.
    groups_[groupShown_]->setChecked(true);
    return;
  }
  groupShown_ = group;
  ShowGroup();
}

void FunctionWeightsDlg::Ok() {
  if (!StoreGroup()) return;
  groupShown_ = -1;
  functions_->RebuildChooser();
  accept();
}

void FunctionWeightsDlg::reject() {
  // Every weight as it was when the dialog opened, those of groups switched away from included.
  for (int i = 0; i < functions_->Count() && i < static_cast<int>(openingWeights_.size()); ++i)
    functions_->At(i).weight = openingWeights_[i];
  groupShown_ = -1;
  QDialog::reject();
}

}  // namespace quillora
