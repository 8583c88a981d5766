// caption_fit.cpp: measuring captions and widening dialogs as they are shown.
#include "platform/caption_fit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace quillora {

namespace {

// Room beside the caption: the window icon, three title bar buttons and the frame's margins.
constexpr int kTitleBarAllowance = 160;
constexpr const char* kFittedSpacer = "quilloraCaptionSpacer";

// Title bars usually set their caption in a bold face a little larger than the text's.
QFont CaptionFont() {
  QFont font = QApplication::font();
  font.setBold(true);
  if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 1.15);
  return font;
}

class CaptionFitter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow()) FitWidthToCaption(*dialog);
    return false;
  }
};

}  // namespace

int CaptionWidth(const QString& caption) {
  return QFontMetrics(CaptionFont()).horizontalAdvance(caption) + kTitleBarAllowance;
}

void FitWidthToCaption(QWidget& window) {
  const int needed = CaptionWidth(window.windowTitle());
  if (auto* box = qobject_cast<QMessageBox*>(&window)) {
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (!grid) return;
    QSpacerItem* spacer = nullptr;
    for (int i = 0; i < grid->count(); ++i)
      if (QSpacerItem* item = grid->itemAt(i)->spacerItem(); item && box->property(kFittedSpacer).toBool())
        spacer = item;
    // The box's layout leaves some width to its margins.
    const QMargins margins = grid->contentsMargins();
    const int width = std::max(0, needed - margins.left() - margins.right());
    if (spacer) {
      spacer->changeSize(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    } else {
      grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                    grid->columnCount());
      box->setProperty(kFittedSpacer, true);
    }
    grid->invalidate();
    return;
  }
  if (window.minimumWidth() < needed) window.setMinimumWidth(needed);
  if (window.width() < needed) window.resize(needed, window.height());
}

void FitDialogsToCaptions(QApplication& application) {
  application.installEventFilter(new CaptionFitter(&application));
}

}  // namespace quillora
