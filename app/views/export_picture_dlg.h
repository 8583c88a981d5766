// export_picture_dlg.h: "Export Picture": a scrawlet, named and shown small, written as a PNG or SVG file at any size.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

#include "engine/scrawlet.h"
#include "platform/pane_painter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace quillora {

// A scrawlet the dialog can export: what the dialog calls it ("Row 2, column 3"), and how it is
// shown.
struct ExportSubject {
  QString name;
  const Scrawlet* scrawlet = nullptr;
  QSize shownSize;
  PanePaint shown;
};

// The scrawlet (named in the dialog, with a small picture of it; from the garden any cell of the
// grid may be chosen instead), the file (its extension chooses PNG or SVG; none gives ".png") and
// the picture's width and height, 1 to 8192 each, starting at the size the scrawlet is shown at.
// The picture is the program as the dialog was opened (a copy: the screen may breed meanwhile),
// drawn with the zoom, Warp to window and reverse video it is shown with, under Full Screen
// Timeout. OK asks before replacing a file and writes it; on a failure it says why and stays open.
class ExportPictureDlg : public QDialog {
  Q_OBJECT

 public:
  // Any of the subjects, the one at chosen first.
  ExportPictureDlg(QWidget* parent, const std::vector<ExportSubject>& subjects, int chosen);
  // The one scrawlet, as it is shown.
  ExportPictureDlg(QWidget* parent, const Scrawlet& scrawlet, QSize shownSize, const PanePaint& shown,
                   const QString& name = QStringLiteral("The scrawlet shown"));

  QLineEdit* FileEdit() const { return file_; }
  QSpinBox* WidthBox() const { return width_; }
  QSpinBox* HeightBox() const { return height_; }
  // The choice of scrawlet (null when there is only one), the name of the one chosen and its picture.
  QComboBox* SubjectBox() const { return subjectBox_; }
  QLabel* SubjectLabel() const { return subjectLabel_; }
  QLabel* Preview() const { return preview_; }
  int Chosen() const { return chosen_; }
  const Scrawlet& Picture() const { return *pictures_[chosen_]; }

  void accept() override;

 private:
  void Browse();
  void Choose(int subject);

  std::vector<std::unique_ptr<Scrawlet>> pictures_;
  std::vector<PanePaint> paints_;
  std::vector<QString> names_;
  int chosen_ = 0;
  QComboBox* subjectBox_ = nullptr;
  QLabel* subjectLabel_ = nullptr;
  QLabel* preview_ = nullptr;
  QLineEdit* file_;
  QSpinBox* width_;
  QSpinBox* height_;
};

// Runs the dialog modally over owner for the scrawlet as it is shown, named in the dialog.
void ExportPictureCommand(QWidget* owner, const Scrawlet& scrawlet, QSize shownSize, const PanePaint& shown,
                          const QString& name);

// What the dialog calls a cell of the grid: "Row 1, column 2", with " (parent)" for a parent.
QString CellName(int row, int column, bool parent);

}  // namespace quillora
