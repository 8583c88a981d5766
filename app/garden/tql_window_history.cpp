// tql_window_history.cpp: the garden window's undo and redo of whole screens, and picture export.
#include <QEvent>

#include "app/views/export_picture_dlg.h"
#include "app/garden/garden_menus.h"
#include "app/views/ql_window.h"
#include "app/garden/tql_window.h"
#include "platform/show_message.h"

namespace quillora {

void TQLWindow::RecordScreen() {
  if (saverMode_ || restoringHistory_ || !screen_) return;
  // Hidden parents' stand-ins and the solo display are not the screen: the scrawlets are.
  history_.Record(TakeSnapshot(*screen_, rows_, columns_));
  if (menus_) menus_->UpdateEnabled();
}

void TQLWindow::ReplaceProgram(Scrawlet& target, const Scrawlet& program) {
  RecordScreen();
  target.Assign(program);
}

void TQLWindow::StepHistory(bool back) {
  if (saverMode_ || !screen_) return;
  // As Stop does: the animation and any generation being bred end first, and hidden parents
  // come back, so the snapshot below is the screen the user sees.
  StopAnimation();
  screen_->RestoreParents();
  screen_->DeleteSolo();
  ScreenSnapshot current = TakeSnapshot(*screen_, rows_, columns_);
  std::optional<ScreenSnapshot> shown = back ? history_.Undo(std::move(current)) : history_.Redo(std::move(current));
  if (!shown) return;
  if (shown->rows != rows_ || shown->columns != columns_) {
    restoringHistory_ = true;
    SetGrid(shown->rows, shown->columns, {});
    restoringHistory_ = false;
  }
  if (!RestoreSnapshot(*shown, *screen_))
    ShowMessage("The screen cannot be restored: its programs are longer than Maximum Expr Size allows.",
                "Quillora", MB_OK | MB_ICONEXCLAMATION);
  for (int k = 0; k < screen_->Count(); ++k)
    if (QLWindow* pane = PaneOf(k)) pane->RefreshMarks();
  Relayout(true);
  if (menus_) menus_->UpdateEnabled();
}

bool TQLWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress)
    if (auto* clicked = dynamic_cast<QLWindow*>(watched)) lastClickedPane_ = clicked;
  return false;
}

void TQLWindow::ExportPicture() {
  QLWindow* pane = lastClickedPane_ ? lastClickedPane_.data() : PaneOf(0);
  if (pane == nullptr) return;
  PanePaint shown;
  shown.mapping.scale = pane->Scale();
  shown.mapping.warpToWindow = dispParams_->WarpToWindow != 0;
  shown.reverseNow = reverseNow_;
  shown.params = &DrawParams();
  shown.clock = &DrawClock();
  ExportPictureCommand(this, pane->Shown(), pane->size(), shown);
}

}  // namespace quillora
