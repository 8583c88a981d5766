// ancestry_window.cpp: the ancestry list, its pictures and the take-back through the holder.
#include "app/views/ancestry_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/views/export_picture_dlg.h"
#include "app/views/pane_holder.h"
#include "app/views/pane_widget.h"
#include "engine/scrawlet.h"

namespace quillora {

namespace {

constexpr int kPictureWidth = 120, kPictureHeight = 90;

}  // namespace

// One entry: the picture of its own copy of the program, how it came to be, and "Take Back".
class AncestorView : public QWidget {
 public:
  AncestorView(PaneHolder& holder, QWidget* parent, const Scrawlet& model, const Ancestor& ancestor, float scale,
               const QString& caption)
      : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    // The program is drawn as the pane draws its own, when it still fits the pane.
    const auto length = static_cast<int>(ancestor.program.size());
    if (length > 0 && length <= model.Capacity()) {
      program_ = std::make_unique<Scrawlet>(model);
      program_->parentFlag = 0;
      program_->lineage = ancestor.id;
      std::copy(ancestor.program.begin(), ancestor.program.end(), program_->Nodes());
      picture_ = new PaneWidget(holder, this, *program_, scale);
      picture_->setFixedSize(kPictureWidth, kPictureHeight);
      row->addWidget(picture_, 0, Qt::AlignTop);
    } else {
      auto* none = new QLabel(
          length > 0 ? QStringLiteral("(too long for the pane now)") : QStringLiteral("(no longer held)"), this);
      none->setFixedSize(kPictureWidth, kPictureHeight);
      none->setAlignment(Qt::AlignCenter);
      none->setFrameShape(QFrame::Box);
      row->addWidget(none, 0, Qt::AlignTop);
    }
    auto* column = new QVBoxLayout;
    caption_ = new QLabel(caption, this);
    caption_->setWordWrap(true);
    caption_->setMinimumWidth(150);
    column->addWidget(caption_);
    takeBack_ = new QPushButton(QStringLiteral("Take Back"), this);
    takeBack_->setAutoDefault(false);
    column->addWidget(takeBack_, 0, Qt::AlignLeft);
    column->addStretch(1);
    row->addLayout(column, 1);
  }
  ~AncestorView() override {
    // The picture goes before the program it draws.
    delete picture_;
  }

  const Scrawlet* Program() const { return program_.get(); }
  PaneWidget* Picture() const { return picture_; }
  QLabel* Caption() const { return caption_; }
  QPushButton* TakeBackButton() const { return takeBack_; }

 private:
  std::unique_ptr<Scrawlet> program_;
  PaneWidget* picture_ = nullptr;
  QLabel* caption_ = nullptr;
  QPushButton* takeBack_ = nullptr;
};

AncestryWindow::AncestryWindow(PaneHolder& holder, QWidget* owner, Scrawlet& gridScrawlet, PaneWidget* gridPane,
                               std::function<void()> takenBack)
    : QWidget(owner, Qt::Tool),
      holder_(holder),
      gridScrawlet_(&gridScrawlet),
      gridPane_(gridPane),
      takenBack_(std::move(takenBack)) {
  setObjectName(QStringLiteral("AncestryWindow"));
  setWindowTitle(QStringLiteral("Ancestry"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  heading_ = new QLabel(this);
  heading_->setWordWrap(true);
  layout->addWidget(heading_);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  list_ = new QWidget(scroll);
  grid_ = new QGridLayout(list_);
  grid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  scroll->setWidget(list_);
  layout->addWidget(scroll, 1);
  resize(640, 560);
  Refresh();
}

AncestryWindow::~AncestryWindow() = default;

void AncestryWindow::Clear() {
  // A take-back's button is among them, still in its click: each goes once control is back.
  for (Entry& entry : entries_) {
    entry.view->hide();
    grid_->removeWidget(entry.view);
    entry.view->deleteLater();
  }
  entries_.clear();
}

void AncestryWindow::Refresh() {
  Clear();
  const std::vector<AncestryStep> steps = gridPane_ ? holder_.Ancestry(*gridScrawlet_) : std::vector<AncestryStep>{};
  if (steps.empty()) {
    heading_->setText(gridPane_ ? QStringLiteral("Nothing is known of how this scrawlet came to be.")
                                : QStringLiteral("The scrawlet this view was opened on is no longer in the grid."));
    return;
  }
  heading_->setText(QStringLiteral("How %1 came to be, oldest first, as far back as Undo reaches. Take Back puts a "
                                   "program into the pane again; Undo gives the pane's program back.")
                        .arg(CellName(gridPane_->Row(), gridPane_->Column(), false)));
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const int row = static_cast<int>(k);
    AddEntry(steps[k].ancestor, false, k + 1 == steps.size(), row);
    if (steps[k].secondParent) AddEntry(*steps[k].secondParent, true, false, row);
  }
}

void AncestryWindow::AddEntry(const Ancestor& ancestor, bool secondParent, bool current, int row) {
  QString caption = QString::fromStdString(DescribeOrigin(ancestor.origin));
  if (secondParent) caption = QStringLiteral("Second parent: ") + caption;
  if (current) caption = QStringLiteral("In the pane now: ") + caption;
  const float scale = gridPane_ ? gridPane_->Scale() : 400.0f;
  auto* view = new AncestorView(holder_, list_, *gridScrawlet_, ancestor, scale, caption);
  // The scrawlet itself is what the pane holds already.
  view->TakeBackButton()->setEnabled(!current && view->Program() != nullptr);
  const int entry = EntryCount();
  connect(view->TakeBackButton(), &QPushButton::clicked, this, [this, entry] { TakeBack(entry); });
  grid_->addWidget(view, row, secondParent ? 1 : 0);
  view->show();
  entries_.push_back({ancestor, secondParent, view});
}

QString AncestryWindow::EntryText(int entry) const { return entries_[entry].view->Caption()->text(); }

const Scrawlet* AncestryWindow::EntryProgram(int entry) const { return entries_[entry].view->Program(); }

PaneWidget* AncestryWindow::EntryPicture(int entry) const { return entries_[entry].view->Picture(); }

QPushButton* AncestryWindow::TakeBackButton(int entry) const { return entries_[entry].view->TakeBackButton(); }

bool AncestryWindow::TakeBack(int entry) {
  if (entry < 0 || entry >= EntryCount() || !gridPane_) return false;
  const Entry& chosen = entries_[entry];
  const Scrawlet* program = chosen.view->Program();
  if (program == nullptr) return false;
  holder_.ReplaceProgram(*gridScrawlet_, *program, Arrival::Ancestor(chosen.ancestor.id, chosen.ancestor.origin));
  gridPane_->Invalidate();
  if (takenBack_) takenBack_();
  Refresh();
  return true;
}

}  // namespace quillora
