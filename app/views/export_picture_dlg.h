// export_picture_dlg.h: "Export Picture": one scrawlet written as a PNG or SVG file at any size.
#pragma once

#include <QDialog>
#include <QSize>

#include "engine/scrawlet.h"
#include "platform/pane_painter.h"

class QLineEdit;
class QSpinBox;

namespace quillora {

// The file (its extension chooses PNG or SVG; none gives ".png") and the picture's width and
// height, 1 to 8192 each, starting at the size the scrawlet is shown at. The picture is the
// program as the dialog was opened (a copy: the screen may breed meanwhile), drawn with the zoom,
// Warp to window and reverse video it is shown with, under Full Screen Timeout. OK asks before
// replacing a file and writes it; on a failure it says why and stays open.
class ExportPictureDlg : public QDialog {
  Q_OBJECT

 public:
  ExportPictureDlg(QWidget* parent, const Scrawlet& scrawlet, QSize shownSize, const PanePaint& shown);

  QLineEdit* FileEdit() const { return file_; }
  QSpinBox* WidthBox() const { return width_; }
  QSpinBox* HeightBox() const { return height_; }

  void accept() override;

 private:
  void Browse();

  Scrawlet picture_;
  PanePaint paint_;
  QLineEdit* file_;
  QSpinBox* width_;
  QSpinBox* height_;
};

// Runs the dialog modally over owner for the scrawlet as it is shown.
void ExportPictureCommand(QWidget* owner, const Scrawlet& scrawlet, QSize shownSize, const PanePaint& shown);

}  // namespace quillora
