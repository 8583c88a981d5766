// gallery_window.cpp: the gallery's layout, its drawing passes and its four commands.
#include "app/gallery/gallery_window.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/gallery/gallery_delegate.h"
#include "app/gallery/gallery_view.h"
#include "app/views/autograph_dlg.h"
#include "app/views/export_picture_dlg.h"
#include "app/views/max_ql_window.h"
#include "app/views/pane_drawing.h"
#include "engine/load_error.h"
#include "engine/scrawlet.h"
#include "platform/failure_report.h"

namespace quillora {

GalleryWindow::GalleryWindow(QWidget* parent, std::unique_ptr<GalleryHost> host, const std::string& folder)
    : QWidget(parent, Qt::Window), host_(std::move(host)), model_(new GalleryModel(this)) {
  setObjectName(QStringLiteral("GalleryWindow"));
  setWindowTitle(QString::fromLatin1(kGalleryTitle));
  drawer_ = [this](const GalleryEntry& entry) { return DrawThumbnail(entry); };

  folderLabel_ = new QLabel(this);
  folderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* folderButton = new QPushButton(QStringLiteral("&Folder..."), this);
  sortBox_ = new QComboBox(this);
  sortBox_->addItems({QStringLiteral("Date"), QStringLiteral("Name")});
  auto* sortLabel = new QLabel(QStringLiteral("&Sort by:"), this);
  sortLabel->setBuddy(sortBox_);
  auto* top = new QHBoxLayout;
  top->addWidget(folderLabel_, 1);
  top->addWidget(folderButton);
  top->addSpacing(12);
  top->addWidget(sortLabel);
  top->addWidget(sortBox_);

  view_ = new GalleryView(this);
  view_->setModel(model_);
  auto* delegate = new GalleryDelegate(view_);
  view_->setItemDelegate(delegate);
  view_->setGridSize(GalleryDelegate::CellSize(view_->fontMetrics()));
  view_->SetSightHook([this] { ScheduleDrawing(); });

  paneBox_ = new QComboBox(this);
  auto* paneLabel = new QLabel(QStringLiteral("&Pane:"), this);
  paneLabel->setBuddy(paneBox_);
  load_ = new QPushButton(QStringLiteral("&Load into Pane"), this);
  expand_ = new QPushButton(QStringLiteral("E&xpand"), this);
  export_ = new QPushButton(QStringLiteral("&Export..."), this);
  autograph_ = new QPushButton(QStringLiteral("&Autograph..."), this);
  countLabel_ = new QLabel(this);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(paneLabel);
  bottom->addWidget(paneBox_);
  bottom->addWidget(load_);
  bottom->addSpacing(12);
  bottom->addWidget(expand_);
  bottom->addWidget(export_);
  bottom->addWidget(autograph_);
  bottom->addStretch(1);
  bottom->addWidget(countLabel_);
  bottom->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(view_, 1);
  layout->addLayout(bottom);

  connect(folderButton, &QPushButton::clicked, this, [this] { ChooseFolder(); });
  connect(sortBox_, &QComboBox::currentIndexChanged, this,
          [this](int order) { SetOrder(order == 1 ? GalleryModel::Order::kByName : GalleryModel::Order::kByDate); });
  connect(load_, &QPushButton::clicked, this, [this] { LoadIntoPane(); });
  connect(expand_, &QPushButton::clicked, this, [this] { ExpandChosen(); });
  connect(export_, &QPushButton::clicked, this, [this] { ExportChosen(); });
  connect(autograph_, &QPushButton::clicked, this, [this] { AutographChosen(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(view_, &QAbstractItemView::doubleClicked, this, [this] { ExpandChosen(); });
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdateButtons(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { UpdateButtons(); });

  // A pass draws one thumbnail; the timer runs only while one is due, so an idle gallery costs nothing.
  drawTimer_.setInterval(0);
  connect(&drawTimer_, &QTimer::timeout, this, [this] {
    if (!DrawNextThumbnail()) drawTimer_.stop();
  });

  resize(820, 600);
  UpdateLook();
  ShowFolder(folder);
}

GalleryWindow::~GalleryWindow() { drawTimer_.stop(); }

void GalleryWindow::ShowFolder(const std::string& folder) {
  folder_ = folder;
  folderLabel_->setText(QString::fromStdString(folder));
  const int chosen = ChosenRow();
  const std::string chosenPath = chosen >= 0 ? model_->Entry(chosen).path : std::string();
  model_->SetEntries(ListGalleryFolder(folder));
  const int count = model_->rowCount();
  countLabel_->setText(count == 1 ? QStringLiteral("1 scrawlet") : QStringLiteral("%1 scrawlets").arg(count));
  // The file chosen stays chosen while it is listed; otherwise the first is.
  int row = chosenPath.empty() ? -1 : model_->RowOf(chosenPath);
  if (row < 0 && count > 0) row = 0;
  Choose(row);
  ScheduleDrawing();
}

void GalleryWindow::SetOrder(GalleryModel::Order order) {
  const int chosen = ChosenRow();
  const std::string chosenPath = chosen >= 0 ? model_->Entry(chosen).path : std::string();
  model_->SetOrder(order);
  sortBox_->setCurrentIndex(order == GalleryModel::Order::kByName ? 1 : 0);
  if (!chosenPath.empty()) Choose(model_->RowOf(chosenPath));
  ScheduleDrawing();
}

int GalleryWindow::ChosenRow() const {
  const QModelIndex current = view_->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void GalleryWindow::Choose(int row) {
  if (row < 0 || row >= model_->rowCount()) {
    view_->setCurrentIndex(QModelIndex());
  } else {
    view_->setCurrentIndex(model_->index(row));
    view_->scrollTo(model_->index(row));
  }
  UpdateButtons();
}

void GalleryWindow::UpdateButtons() {
  const bool any = ChosenRow() >= 0;
  for (QPushButton* button : {load_, expand_, export_, autograph_}) button->setEnabled(any);
  load_->setEnabled(any && paneBox_->count() > 0);
  // A picture's card shows the autograph it carries, read only.
  autograph_->setEnabled(any);
}

PaneModes GalleryWindow::Modes() const {
  const PaneModes shown = host_->Holder().Modes();
  PaneModes modes;
  modes.view.scale = shown.view.scale;
  modes.view.warpToWindow = shown.view.warpToWindow;
  modes.view.reverseNow = shown.view.reverseNow;
  modes.view.antialias = shown.view.antialias;
  modes.buttonsOnExpanded = shown.buttonsOnExpanded;
  modes.writeParentheses = shown.writeParentheses;
  return modes;
}

void GalleryWindow::UpdateLook() {
  const PaneView view = Modes().view;
  ThumbnailLook look;
  look.scale = static_cast<int>(view.scale);
  look.warpToWindow = view.warpToWindow;
  look.reverseNow = view.reverseNow;
  look.side = GalleryDelegate::kPictureSide;
  model_->SetLook(look);
}

Thumbnail GalleryWindow::DrawThumbnail(const GalleryEntry& entry) {
  std::unique_ptr<Scrawlet> scrawlet = host_->NewScrawlet();
  Thumbnail thumbnail;
  if (const LoadResult read = LoadGalleryProgram(*scrawlet, entry.path); !read.Ok()) {
    thumbnail.damage = read.message.empty() ? std::string("The file could not be read.") : read.message;
    return thumbnail;
  }
  const int side = model_->Look().side;
  thumbnail.picture = QImage(side, side, QImage::Format_RGB32);
  {
    QPainter painter(&thumbnail.picture);
    // A lone grid pane at the display's scale: the drawing runs under Draw Timeout.
    const PaneDrawing drawing(*this, *scrawlet, {0, 0, static_cast<float>(model_->Look().scale), false});
    drawing.Paint(painter, QRect(0, 0, side, side), true);
  }
  return thumbnail;
}

int GalleryWindow::NextDue() {
  if (!isVisible()) return -1;
  const VisibleRows sight = view_->RowsInSight();
  if (sight.Count() <= 0) return -1;
  const int count = model_->rowCount();
  // The page after the one in sight is drawn next, so scrolling on finds it ready.
  const int last = std::min(count - 1, sight.last + sight.Count());
  for (int row = sight.first; row <= last; ++row)
    if (model_->StateOf(row) == GalleryModel::kPending) return row;
  return -1;
}

bool GalleryWindow::DrawNextThumbnail() {
  const int row = NextDue();
  if (row < 0) return false;
  model_->SetThumbnail(row, drawer_(model_->Entry(row)));
  ++drawn_;
  return true;
}

bool GalleryWindow::SightDrawn() {
  const VisibleRows sight = view_->RowsInSight();
  for (int row = sight.first; row <= sight.last; ++row)
    if (model_->StateOf(row) == GalleryModel::kPending) return false;
  return true;
}

void GalleryWindow::ScheduleDrawing() {
  if (isVisible() && !drawTimer_.isActive()) drawTimer_.start();
}

void GalleryWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateLook();
  RefreshPanes();
  ScheduleDrawing();
}

void GalleryWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Back from the host: its panes, its choice and its display may have changed.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    UpdateLook();
    RefreshPanes();
    ScheduleDrawing();
  }
}

void GalleryWindow::RefreshPanes() {
  const std::vector<QString> names = host_->PaneNames();
  const int preferred = host_->PreferredPane();
  int choice = paneBox_->currentIndex();
  if (preferred != offeredPreference_ || choice < 0) choice = preferred;
  offeredPreference_ = preferred;
  paneBox_->clear();
  for (const QString& name : names) paneBox_->addItem(name);
  paneBox_->setCurrentIndex(names.empty() ? -1 : std::clamp(choice, 0, static_cast<int>(names.size()) - 1));
  UpdateButtons();
}

std::unique_ptr<Scrawlet> GalleryWindow::ReadChosen() {
  const int row = ChosenRow();
  if (row < 0) return nullptr;
  std::unique_ptr<Scrawlet> scrawlet = host_->NewScrawlet();
  if (const LoadResult read = LoadGalleryProgram(*scrawlet, model_->Entry(row).path); !read.Ok()) {
    ReportFailure(std::string(kLoadErrorTitle),
                  read.message.empty() ? "Cannot read " + model_->Entry(row).path : read.message, FailureKind::kNotice);
    return nullptr;
  }
  return scrawlet;
}

void GalleryWindow::LoadIntoPane() {
  RefreshPanes();
  const int pane = paneBox_->currentIndex();
  if (pane < 0) return;
  const std::unique_ptr<Scrawlet> program = ReadChosen();
  if (!program) return;
  host_->StopAnimation();
  host_->LoadInto(pane, *program, model_->Entry(ChosenRow()).path);
}

MaxQLWindow* GalleryWindow::ExpandChosen() {
  std::unique_ptr<Scrawlet> program = ReadChosen();
  if (!program) return nullptr;
  host_->StopAnimation();
  // The view owns the program; with no grid pane behind it, closing it takes nothing anywhere.
  Scrawlet& own = *program;
  return ShowExpandedView(*this, std::move(program), own, nullptr, screen());
}

void GalleryWindow::Expand(PaneWidget&) {}

void GalleryWindow::ReplaceProgram(Scrawlet& target, const Scrawlet& program, const Arrival&) {
  target.Assign(program);
}

void GalleryWindow::ExportChosen() {
  const std::unique_ptr<Scrawlet> program = ReadChosen();
  if (!program) return;
  const PaneDrawing drawing(*this, *program, {0, 0, static_cast<float>(model_->Look().scale), false});
  ExportPictureCommand(this, *program, host_->PaneSize(), drawing.ExportPaint(),
                       QString::fromStdString(model_->Entry(ChosenRow()).name));
}

void GalleryWindow::AutographChosen() {
  const int row = ChosenRow();
  if (row < 0) return;
  const std::string path = model_->Entry(row).path;
  AutographDlg card(this, *this, host_->NewScrawlet(), static_cast<float>(model_->Look().scale), path, false);
  RunAutographDlg(card);
  // The card may have written a new name into the file.
  model_->Reread(model_->RowOf(path));
  if (model_->RowOf(path) >= 0) Choose(model_->RowOf(path));
  ScheduleDrawing();
}

void GalleryWindow::ChooseFolder() {
  const QString chosen =
      QFileDialog::getExistingDirectory(this, QStringLiteral("Gallery Folder"), QString::fromStdString(folder_));
  if (!chosen.isEmpty()) ShowFolder(chosen.toStdString());
}

}  // namespace quillora
