// export_picture_dlg_test.cpp: the export dialog: file names and formats, size, overwrite, failures.
#include "app/views/export_picture_dlg.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QSpinBox>
#include <string>
#include <vector>

#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

class ExportPictureDlgTest : public GardenTest {
 protected:
  void SetUp() override {
    GardenTest::SetUp();
    Open();
    SetProgram(Cell(0), "PROG4 (SetPenSize 3) (Forward 90) (Ellipse 60 40) 0");
    paint_.params = &Window().DrawParams();
    paint_.clock = &clock_;
  }
  // Opens the dialog on cell 0, fills it in and presses OK; whether it closed.
  bool Export(const std::string& name, int width = 120, int height = 90) {
    ExportPictureDlg dialog(&Window(), Cell(0), QSize(300, 200), paint_);
    EXPECT_EQ(dialog.WidthBox()->value(), 300);
    dialog.FileEdit()->setText(QString::fromStdString(name));
    dialog.WidthBox()->setValue(width);
    dialog.HeightBox()->setValue(height);
    dialog.accept();
    return dialog.result() == QDialog::Accepted;
  }

  PanePaint paint_;
};

TEST_F(ExportPictureDlgTest, TheExtensionChoosesTheFormatAndNoneGivesPng) {
  ASSERT_TRUE(Export(PathOf("plain"), 120, 90));
  const QImage png(QString::fromStdString(PathOf("plain.png")));
  EXPECT_EQ(png.size(), QSize(120, 90));

  ASSERT_TRUE(Export(PathOf("drawing.SVG")));
  EXPECT_NE(ReadFile("drawing.SVG").find("<svg"), std::string::npos);

  EXPECT_FALSE(Export(PathOf("photo.jpg")));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "A picture is written as a .png or an .svg file.");
  EXPECT_TRUE(ReadFile("photo.jpg").empty());
}

TEST_F(ExportPictureDlgTest, EveryLabelWithAMnemonicNamesItsField) {
  ExportPictureDlg dialog(&Window(), Cell(0), QSize(300, 200), paint_);
  int mnemonics = 0;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->text().contains(QLatin1Char('&'))) continue;
    ++mnemonics;
    EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString() << " would show its \"&\"";
  }
  EXPECT_EQ(mnemonics, 2);
  QLabel* file = nullptr;
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (label->text() == QStringLiteral("&File:")) file = label;
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->buddy(), dialog.FileEdit());
}

TEST_F(ExportPictureDlgTest, SidesAreBoundedAndStartAtTheShownSize) {
  ExportPictureDlg dialog(&Window(), Cell(0), QSize(20000, 0), paint_);
  EXPECT_EQ(dialog.WidthBox()->value(), 8192);
  EXPECT_EQ(dialog.HeightBox()->value(), 1);
  dialog.WidthBox()->setValue(9000);
  EXPECT_EQ(dialog.WidthBox()->value(), 8192);
}

TEST_F(ExportPictureDlgTest, AnExistingFileIsReplacedOnlyAfterYes) {
  WriteFile("old.png", "keep");
  answer_ = IDNO;
  EXPECT_FALSE(Export(PathOf("old.png")));
  EXPECT_EQ(ReadFile("old.png"), "keep");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Overwrite existing file?");
  answer_ = IDYES;
  EXPECT_TRUE(Export(PathOf("old.png")));
  EXPECT_EQ(QImage(QString::fromStdString(PathOf("old.png"))).size(), QSize(120, 90));
}

TEST_F(ExportPictureDlgTest, AFailedWriteSaysWhyAndStaysOpen) {
  EXPECT_FALSE(Export(PathOf("no such directory/p.png")));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Error exporting picture: cannot write " + PathOf("no such directory/p.png"));
  EXPECT_EQ(messages_[0].title, "Export Error");
}

// The dialog names the scrawlet it exports and shows a small picture of it; with several to
// choose from, the one chosen is the one written.
TEST_F(ExportPictureDlgTest, TheDialogNamesAndShowsTheScrawletItExports) {
  SetProgram(Cell(1), "PROG4 (SetPenSize 40) (Forward 100) (Turn 30) (Forward 100)");
  const auto ink = [](const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
  };
  ExportPictureDlg one(&Window(), Cell(0), QSize(300, 200), paint_, QStringLiteral("Row 1, column 1"));
  EXPECT_EQ(one.SubjectBox(), nullptr);
  EXPECT_EQ(one.SubjectLabel()->text(), "Row 1, column 1");
  const QImage small = one.Preview()->pixmap().toImage();
  EXPECT_EQ(small.size(), QSize(160, 106)) << "the export's proportions";
  EXPECT_GT(ink(small), 0);

  std::vector<ExportSubject> subjects;
  for (int k = 0; k < 2; ++k) subjects.push_back({CellName(k, 0, k == 1), &Cell(k), QSize(300, 200), paint_});
  ExportPictureDlg dialog(&Window(), subjects, 1);
  ASSERT_NE(dialog.SubjectBox(), nullptr);
  EXPECT_EQ(dialog.SubjectBox()->count(), 2);
  EXPECT_EQ(dialog.SubjectBox()->currentText(), "Row 2, column 1 (parent)");
  EXPECT_EQ(dialog.SubjectLabel()->text(), "Row 2, column 1 (parent)");
  const int wide = ink(dialog.Preview()->pixmap().toImage());
  EXPECT_GT(wide, ink(small)) << "the thick lines of cell 1";
  dialog.SubjectBox()->setCurrentIndex(0);
  EXPECT_EQ(dialog.Chosen(), 0);
  EXPECT_EQ(dialog.SubjectLabel()->text(), "Row 1, column 1");
  EXPECT_EQ(ink(dialog.Preview()->pixmap().toImage()), ink(small));
  dialog.FileEdit()->setText(QString::fromStdString(PathOf("first")));
  dialog.accept();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  ASSERT_TRUE(Export(PathOf("cell0"), 300, 200));
  EXPECT_EQ(QImage(QString::fromStdString(PathOf("first.png"))), QImage(QString::fromStdString(PathOf("cell0.png"))));
}

// The dialog keeps the program it was opened on, whatever the screen breeds meanwhile.
TEST_F(ExportPictureDlgTest, ThePictureIsTheProgramAsTheDialogOpened) {
  ExportPictureDlg dialog(&Window(), Cell(0), QSize(100, 100), paint_);
  ASSERT_TRUE(Export(PathOf("before.png"), 100, 100));
  SetProgram(Cell(0), "(Forward 1)");
  dialog.FileEdit()->setText(QString::fromStdString(PathOf("after.png")));
  dialog.accept();
  EXPECT_EQ(QImage(QString::fromStdString(PathOf("after.png"))), QImage(QString::fromStdString(PathOf("before.png"))));
}

}  // namespace
}  // namespace quillora::testing
