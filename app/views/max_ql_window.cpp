// max_ql_window.cpp: the expanded view's window, buttons, menu, zoom, printing and close check.
#include "app/views/max_ql_window.h"

#include "app/views/ancestry_window.h"
#include "app/views/export_picture_dlg.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/views/pane_holder.h"
#include "app/views/pane_widget.h"
#include "app/views/ql_window.h"
#include "app/views/printer_choice.h"
#include "app/application/tql_app.h"
#include "engine/scrawlet.h"
#include "platform/print_scrawlet.h"
#include "platform/show_message.h"
#include "platform/window_placement.h"
#include "settings/editor/source_edit_window.h"

namespace quillora {

namespace {

constexpr float kZoomFactor = 1.5f;

struct ViewItem {
  int id;
  const char* text;
};

// The button row, left to right; the first is the default button.
constexpr std::array<ViewItem, 6> kViewButtons = {{
    {MaxQLWindow::kOk, "OK"},
    {QLWindow::kSource, "Source"},
    {MaxQLWindow::kPrint, "Print"},
    {MaxQLWindow::kZoomIn, "Zoom IN"},
    {MaxQLWindow::kZoomOut, "Zm OUT"},
    {MaxQLWindow::kExport, "Export..."},
}};

// The button beside the row, standing before its first.
constexpr ViewItem kAncestryButton = {MaxQLWindow::kAncestry, "Ancestry"};

// The menu "Menu_2".
constexpr std::array<ViewItem, 7> kMenuItems = {{
    {MaxQLWindow::kExitCommand, "E&xit"},
    {MaxQLWindow::kSourceCommand, "&Source"},
    {MaxQLWindow::kPrintCommand, "&Print"},
    {MaxQLWindow::kZoomInCommand, "Zoom &In"},
    {MaxQLWindow::kZoomOutCommand, "Zoom &Out"},
    {MaxQLWindow::kExportCommand, "&Export Picture..."},
    {MaxQLWindow::kAncestryCommand, "&Ancestry..."},
}};

// Shows a cursor while it lives, the previous one again afterwards.
class CursorWhile {
 public:
  explicit CursorWhile(Qt::CursorShape shape) { QGuiApplication::setOverrideCursor(shape); }
  ~CursorWhile() { QGuiApplication::restoreOverrideCursor(); }
  CursorWhile(const CursorWhile&) = delete;
  CursorWhile& operator=(const CursorWhile&) = delete;
};

}  // namespace

MaxQLWindow* OpenExpandedView(PaneHolder& holder, PaneWidget& gridPane) {
  const PaneModes modes = holder.Modes();
  if (modes.animating) return nullptr;
  Scrawlet& grid = gridPane.Shown();
  // The copy keeps the parent mark.
  return ShowExpandedView(holder, std::make_unique<Scrawlet>(grid), grid, &gridPane, gridPane.screen());
}

MaxQLWindow* ShowExpandedView(PaneHolder& holder, std::unique_ptr<Scrawlet> copy, Scrawlet& grid, PaneWidget* gridPane,
                              const QScreen* screen) {
  const PaneModes modes = holder.Modes();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  ExpandedViewSettings settings;
  // Without a frame the view covers the whole screen; with one, its frame covers what windows may
  // (the screen without the desktop's panels).
  const QRect whole = screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480);
  settings.desktop = modes.buttonsOnExpanded || screen == nullptr ? whole : screen->availableGeometry();
  settings.buttonsOnExpanded = modes.buttonsOnExpanded;
  settings.writeParentheses = modes.writeParentheses;
  auto* view = new MaxQLWindow(holder, std::move(copy), grid, gridPane, settings);
  // With a caption the view fills the desktop with its frame.
  if (settings.buttonsOnExpanded)
    view->show();
  else
    view->showMaximized();
  view->activateWindow();
  return view;
}

QRect ExpandedButtonPlace(int index, int count, QSize desktop) {
  // In int arithmetic: 16-bit products would turn negative on desktops wider than 6553 pixels.
  const int w = desktop.width(), h = desktop.height();
  return {(index + 1) * w / (count + 1), h - 25, 60, 20};
}

QRect AncestryButtonPlace(int count, QSize desktop) {
  const QRect first = ExpandedButtonPlace(0, count, desktop);
  return {std::max(0, (first.x() - first.width()) / 2), first.y(), first.width(), first.height()};
}

MaxQLWindow::MaxQLWindow(PaneHolder& holder, std::unique_ptr<Scrawlet> copy, Scrawlet& gridScrawlet,
                         PaneWidget* gridPane, const ExpandedViewSettings& settings)
    : QWidget(holder.DialogOwner()),
      holder_(holder),
      copy_(std::move(copy)),
      drawing_(holder, *copy_, {0, 0, gridPane != nullptr ? gridPane->Scale() : 400.0f, true}),
      gridScrawlet_(&gridScrawlet),
      gridPane_(gridPane),
      writeParentheses_(settings.writeParentheses) {
  // A generation in progress is left unfinished while the view is open.
  if (TQLApp* app = TQLApp::Instance()) app->SetPendingStep(false);
  copy_->pane = this;
  setObjectName(QStringLiteral("MaxQLWindow"));
  setWindowTitle(QStringLiteral("Scrawlet View"));
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  if (settings.buttonsOnExpanded) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    BuildButtons(settings.desktop);
    setGeometry(settings.desktop);
  } else {
    setWindowFlags(Qt::Window);
    BuildMenu();
    // The frame, caption included, covers the desktop; the drawing has what lies within.
    PlaceFrame(*this, settings.desktop);
  }
}

MaxQLWindow::~MaxQLWindow() {
  // Editors of the copy go first, then the copy, detached from the view.
  qDeleteAll(findChildren<SourceEditWindow*>(Qt::FindDirectChildrenOnly));
  copy_->pane = nullptr;
  copy_.reset();
}

void MaxQLWindow::BuildButtons(const QRect& desktop) {
  const int count = static_cast<int>(kViewButtons.size());
  for (int i = 0; i < count; ++i) {
    const ViewItem& item = kViewButtons[i];
    auto* button = new QPushButton(QString::fromUtf8(item.text), this);
    button->setObjectName(QString::fromUtf8(item.text));
    button->setDefault(i == 0);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);  // the view keeps the keys: Enter and Escape close it
    button->setGeometry(ExpandedButtonPlace(i, count, desktop.size()));
    const int id = item.id;
    connect(button, &QPushButton::clicked, this, [this, id] { RunCommand(id); });
    buttons_.emplace_back(id, button);
  }
  auto* ancestry = new QPushButton(QString::fromUtf8(kAncestryButton.text), this);
  ancestry->setObjectName(QString::fromUtf8(kAncestryButton.text));
  ancestry->setAutoDefault(false);
  ancestry->setFocusPolicy(Qt::NoFocus);
  ancestry->setGeometry(AncestryButtonPlace(count, desktop.size()));
  connect(ancestry, &QPushButton::clicked, this, [this] { RunCommand(kAncestry); });
  buttons_.emplace_back(kAncestry, ancestry);
}

void MaxQLWindow::BuildMenu() {
  menu_ = new QMenuBar(this);
  menu_->setObjectName(QStringLiteral("Menu_2"));
  for (const ViewItem& item : kMenuItems) {
    QAction* action = menu_->addAction(QString::fromUtf8(item.text));
    action->setData(item.id);
    const int id = item.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
  }
}

QPushButton* MaxQLWindow::ViewButton(int id) const {
  for (const auto& [buttonId, button] : buttons_)
    if (buttonId == id) return button;
  return nullptr;
}

QRect MaxQLWindow::ClientRect() const {
  const int top = menu_ != nullptr ? menu_->height() : 0;
  return rect().adjusted(0, top, 0, 0);
}

void MaxQLWindow::RunCommand(int id) {
  switch (id) {
    case kOk:
    case kExitCommand: close(); break;
    case QLWindow::kSource:
    case kSourceCommand: OpenSource(); break;
    case kPrint:
    case kPrintCommand: Print(); break;
    case kZoomIn:
    case kZoomInCommand: ZoomIn(); break;
    case kZoomOut:
    case kZoomOutCommand: ZoomOut(); break;
    case kExport:
    case kExportCommand: ExportPicture(); break;
    case kAncestry:
    case kAncestryCommand: ShowAncestry(); break;
    default: break;
  }
}

void MaxQLWindow::ZoomIn() {
  drawing_.Place().scale /= kZoomFactor;  // the view's own scale, in floating point
  repaint();
}

void MaxQLWindow::ZoomOut() {
  drawing_.Place().scale *= kZoomFactor;
  repaint();
}

void MaxQLWindow::Repaint() { repaint(); }

void MaxQLWindow::OpenSource() {
  auto* editor = new SourceEditWindow(*copy_, this, writeParentheses_);
  editor->show();
  // The user works in it now; a window manager need not activate a tool window by itself.
  editor->raise();
  editor->activateWindow();
}

AncestryWindow* MaxQLWindow::Ancestry() const { return ancestry_.data(); }

void MaxQLWindow::ShowAncestry() {
  if (ancestry_) {
    ancestry_->Refresh();
  } else {
    // What is taken back goes into the grid scrawlet; the view shows it from then on.
    ancestry_ = new AncestryWindow(holder_, this, *gridScrawlet_, gridPane_.data(), [this] {
      copy_->Assign(*gridScrawlet_);
      copy_->lineage = gridScrawlet_->lineage;
      copy_->editedFlag = 0;
      update();
    });
    // At the view's top right, within the screen.
    ancestry_->move(geometry().right() - ancestry_->width() - 20, geometry().top() + 40);
    KeepOnScreen(*ancestry_);
  }
  ancestry_->show();
  ancestry_->raise();
  ancestry_->activateWindow();
}

void MaxQLWindow::ExportPicture() {
  // Named by the cell of the grid it was expanded from, while that cell is still there.
  const QString name =
      gridPane_ ? CellName(gridPane_->Row(), gridPane_->Column(), false) + QStringLiteral(", as this view shows it")
                : QStringLiteral("The scrawlet this view shows");
  ExportPictureCommand(this, *copy_, ClientRect().size(), drawing_.ExportPaint(), name);
}

void MaxQLWindow::Print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromUtf8(kPrintDocumentName));
  printer.setCreator(QString::fromUtf8(kPrintDocumentName));
  if (!ChoosePrinter(this, printer)) return;

  const QRect client = ClientRect();
  PrintRequest request;
  request.view.clientWidth = client.width();
  request.view.clientHeight = client.height();
  request.view.scale = Scale();
  request.view.warpToWindow = holder_.Modes().view.warpToWindow;
  request.params = &holder_.DrawParams();
  request.clock = &holder_.DrawClock();
  PrintResult result;
  {
    CursorWhile busy(Qt::WaitCursor);
    result = PrintScrawlet(printer, *copy_, request);
  }
  if (result != PrintResult::kPrinted) ShowMessage("Device not capable of printing scrawlet", "Print Error", MB_OK);
}

void MaxQLWindow::paintEvent(QPaintEvent*) {
  // The hourglass while the drawing runs.
  std::optional<CursorWhile> busy;
  if (!holder_.Modes().animating) busy.emplace(Qt::WaitCursor);
  const QRect client = ClientRect();
  if (client.isEmpty()) return;
  // Painted as a pane paints, without a border: the view is a window of its own.
  QPainter painter(this);
  drawing_.Paint(painter, client, true);
}

void MaxQLWindow::resizeEvent(QResizeEvent*) {
  if (menu_ != nullptr) menu_->setGeometry(0, 0, width(), menu_->sizeHint().height());
}

void MaxQLWindow::mousePressEvent(QMouseEvent*) {
  // No parent marking in the view.
}

void MaxQLWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) close();
}

void MaxQLWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:  // the default button, "OK"
    case Qt::Key_Escape: close(); break;
    default: QWidget::keyPressEvent(event); break;
  }
}

void MaxQLWindow::closeEvent(QCloseEvent* event) {
  // The grid scrawlet is gone when its screen was replaced meanwhile.
  if (gridPane_.isNull()) {
    event->accept();
    return;
  }
  if (copy_->editedFlag != 0 && ShowMessage("Update Scrawlet with Edited Source?", "Source Changed", MB_YESNO) == IDYES)
    TakeEditedProgram();
  if (!gridScrawlet_->IsParent()) {
    gridScrawlet_->parentFlag = 1;
    gridPane_->RefreshMarks();
  }
  gridPane_->Invalidate();  // it shows the new program once the view uncovers it
  event->accept();
}

bool MaxQLWindow::TakeEditedProgram() {
  const int length = copy_->Length();
  if (length > gridScrawlet_->Capacity()) {
    ShowMessage("The edited program has " + std::to_string(length) + " nodes; the scrawlet holds at most " +
                    std::to_string(gridScrawlet_->Capacity()) + ". It keeps its program.",
                "Source Changed", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Through the holder, which keeps the screen as it was for undo; the edit descends from the
  // program the view was opened on.
  holder_.ReplaceProgram(*gridScrawlet_, *copy_, Arrival::Edited(copy_->lineage));
  return true;
}

}  // namespace quillora
