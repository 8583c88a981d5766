// pane_drop_test.cpp: program files and pictures dropped on a pane, screens on the garden, and a pane dragged out as a
// picture.
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <QUrl>
#include <sstream>

#include "engine/ancestry.h"
#include "engine/scrawlet.h"
#include "engine/screen_file.h"
#include "platform/atomic_file.h"
#include "platform/carried_program.h"
#include "platform/picture_export.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

class PaneDropTest : public GardenTest {
 protected:
  void TearDown() override {
    SetPaneDragHook({});
    GardenTest::TearDown();
  }

  // A drag of the file entering the widget, then, when it was taken, its drop; the events as
  // the window system delivers them, and the queued read run. Returns whether the drag was taken.
  bool Drop(QWidget& widget, const std::string& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    const QPoint at = widget.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QCoreApplication::processEvents();
    return true;
  }

  // The program of this text as a picture of the kind carries it.
  std::string PictureOf(PictureKind kind, const std::string& program) {
    std::string bytes;
    if (kind == PictureKind::kPdf) {
      QByteArray document;
      QBuffer buffer(&document);
      buffer.open(QIODevice::WriteOnly);
      {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawLine(0, 0, 50, 50);
      }
      bytes = document.toStdString();
    } else if (kind == PictureKind::kSvg) {
      bytes = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"></svg>";
    } else {
      QImage image(4, 4, QImage::Format_RGB32);
      image.fill(Qt::white);
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
      bytes = png.toStdString();
    }
    return *PictureCarrying(bytes, kind, {program, ""});
  }
};

TEST_F(PaneDropTest, EachKindOfProgramFileDroppedOnAPaneLoadsAsOneUndoStep) {
  Open();
  WriteFile("tree.src", "(PROG4 (Forward 40) (Turn 10) (Forward 40) (Circle 5)) |Ann|||||||2026|note|");
  {
    Scrawlet numeric(Cell(0));
    SetProgram(numeric, "Turn 33");
    std::ostringstream nodes;
    for (int i = 0; i < numeric.Capacity(); ++i)
      nodes << static_cast<int>(numeric.NodeAt(i).function) << ' ' << static_cast<int>(numeric.NodeAt(i).constant)
            << '\n';
    WriteFile("tree.CHR", nodes.str());
  }
  WriteFile("drawn.PNG", PictureOf(PictureKind::kPng, "Circle 11"));
  WriteFile("drawn.svg", PictureOf(PictureKind::kSvg, "Square 12"));
  WriteFile("drawn.pdf", PictureOf(PictureKind::kPdf, "Forward 13"));
  const struct {
    const char* file;
    const char* program;
  } cases[] = {{"tree.src", " PROG4 Forward 40 Turn 10 Forward 40 Circle 5"},
               {"tree.CHR", " Turn 33"},
               {"drawn.PNG", " Circle 11"},
               {"drawn.svg", " Square 12"},
               {"drawn.pdf", " Forward 13"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    SetProgram(Cell(1), "Forward 1");
    const std::string others = Text(Cell(0));
    EXPECT_TRUE(Drop(Pane(1), PathOf(c.file)));
    EXPECT_EQ(Text(Cell(1)), c.program);
    EXPECT_EQ(Text(Cell(0)), others);
    EXPECT_TRUE(messages_.empty());
    // Its lineage names the file it came from.
    const std::vector<AncestryStep> ancestry = Window().Breeder().Ancestry(Cell(1));
    ASSERT_FALSE(ancestry.empty());
    EXPECT_EQ(DescribeOrigin(ancestry.back().ancestor.origin), std::string("Loaded from ") + c.file);
    // One step back gives the program the pane had.
    Window().Breeder().Undo();
    EXPECT_EQ(Text(Window().Screen()->At(1)), " Forward 1");
  }
}

TEST_F(PaneDropTest, APictureWithoutAProgramIsRefusedAndOtherFilesGoBy) {
  Open();
  SetProgram(Cell(2), "Forward 2");
  QImage plain(4, 4, QImage::Format_RGB32);
  plain.fill(Qt::white);
  ASSERT_TRUE(plain.save(QString::fromStdString(PathOf("plain.png"))));
  EXPECT_TRUE(Drop(Pane(2), PathOf("plain.png")));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Load Error");
  EXPECT_EQ(messages_[0].text, PathOf("plain.png") + " is a picture that carries no Quillora program");
  EXPECT_EQ(Text(Cell(2)), " Forward 2");

  WriteFile("notes.txt", "Forward 9");
  EXPECT_FALSE(Drop(Pane(2), PathOf("notes.txt")));
  EXPECT_EQ(Text(Cell(2)), " Forward 2");

  // While an animation runs the panes take nothing.
  MarkParent(0);
  Window().Breeder().Animate();
  ASSERT_TRUE(Window().IsAnimating());
  WriteFile("tree.src", "Forward 7");
  EXPECT_FALSE(Drop(Pane(2), PathOf("tree.src")));
}

TEST_F(PaneDropTest, AScreenFileDroppedOnTheGardenLoadsAsLoadScreenDoes) {
  Open();
  // A screen of four programs, written as Save Screen writes it; then other programs shown.
  const char* programs[] = {"Forward 30", "Turn 40", "Circle 50", "Square 60"};
  for (int cell = 0; cell < 4; ++cell) SetProgram(Cell(cell), programs[cell]);
  std::ostringstream screen;
  WriteScreenText(*Window().Screen(), screen, 2, 2);
  WriteFile("four.scn", screen.str());
  for (int cell = 0; cell < 4; ++cell) SetProgram(Cell(cell), "Forward 1");
  const std::string before = Text(Cell(0));

  // Dragged over a pane, the screen goes by to the window beneath it.
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(PathOf("four.scn")))});
  QDragEnterEvent enter(Pane(0).rect().center(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Pane(0), &enter);
  EXPECT_TRUE(enter.isAccepted());

  ASSERT_TRUE(Drop(Window(), PathOf("four.scn")));
  for (int cell = 0; cell < 4; ++cell) EXPECT_EQ(Text(Cell(cell)), " " + std::string(programs[cell]));
  Window().Breeder().Undo();
  EXPECT_EQ(Text(Cell(0)), before);

  // One that does not read keeps the screen and says why, as Load Screen does.
  WriteFile("broken.scn", "not a screen");
  ASSERT_TRUE(Drop(Window(), PathOf("broken.scn")));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].text.find("The screen shown is kept."), std::string::npos) << messages_[0].text;
  EXPECT_EQ(Text(Cell(0)), before);
  // A picture of a whole screen, as scrawl png and breed write one, loads its screen, wherever on
  // the garden it is dropped; a pane lets it go by.
  for (int cell = 0; cell < 4; ++cell) SetProgram(Cell(cell), "Forward 1");
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(WriteScreenPng(image, QString::fromStdString(PathOf("four.png")), screen.str()));
  ASSERT_TRUE(Drop(Pane(1), PathOf("four.png")));
  for (int cell = 0; cell < 4; ++cell) EXPECT_EQ(Text(Cell(cell)), " " + std::string(programs[cell]));
  EXPECT_EQ(messages_.size(), 1u);
  // A picture that carries a program is the panes' to take, not the window's.
  WriteFile("drawn.png", PictureOf(PictureKind::kPng, "Circle 11"));
  EXPECT_FALSE(Drop(Window(), PathOf("drawn.png")));
  // A program file is no screen for the window.
  WriteFile("tree.src", "Forward 7");
  EXPECT_FALSE(Drop(Window(), PathOf("tree.src")));
}

TEST_F(PaneDropTest, APaneDraggedOutIsAPictureCarryingItsProgramAndAClickStillMarks) {
  Open();
  SetProgram(Cell(3), "PROG4 (CircleBig 60) (Forward 80) (Turn 10) (Square 30)");
  std::unique_ptr<QMimeData> dragged;
  int drags = 0;
  SetPaneDragHook([&](std::unique_ptr<QMimeData> data) {
    ++drags;
    dragged = std::move(data);
  });
  QLWindow& pane = Pane(3);
  const QPoint start = pane.rect().center();
  const auto move = [&](QPoint to) {
    QMouseEvent event(QEvent::MouseMove, to, pane.mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&pane, &event);
  };
  const int distance = QApplication::startDragDistance();

  // A press that moves less than the drag distance is a click: it marks the parent.
  QTest::mousePress(&pane, Qt::LeftButton, {}, start);
  move(start + QPoint(distance - 1, 0));
  QTest::mouseRelease(&pane, Qt::LeftButton, {}, start + QPoint(distance - 1, 0));
  EXPECT_EQ(drags, 0);
  EXPECT_TRUE(Cell(3).IsParent());

  // Past it, the pane is dragged and its mark stays as it was before the press.
  QTest::mousePress(&pane, Qt::LeftButton, {}, start);
  move(start + QPoint(0, distance + 1));
  move(start + QPoint(0, distance + 5));  // one drag however far it goes
  QTest::mouseRelease(&pane, Qt::LeftButton, {}, start + QPoint(0, distance + 5));
  EXPECT_EQ(drags, 1);
  EXPECT_TRUE(Cell(3).IsParent());
  EXPECT_TRUE(pane.HasButtons());

  ASSERT_NE(dragged, nullptr);
  ASSERT_EQ(dragged->urls().size(), 1);
  const std::string file = dragged->urls().front().toLocalFile().toStdString();
  EXPECT_TRUE(file.ends_with(".png")) << file;
  const CarriedRead read = ReadCarriedProgram(file);
  ASSERT_TRUE(read.Ok()) << read.problem;
  EXPECT_EQ(read.carried.program, Text(Cell(3)));
  const QImage image = qvariant_cast<QImage>(dragged->imageData());
  EXPECT_EQ(image.size(), pane.size() - QSize(2, 2));
  EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
            QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32));

  // Dropped on another pane, it gives that pane the program.
  ASSERT_TRUE(Drop(Pane(0), file));
  EXPECT_EQ(Text(Cell(0)), Text(Cell(3)));
}

TEST_F(PaneDropTest, LoadOffersProgramFilesAndPictures) {
  Open();
  MarkParent(1);
  WriteFile("drawn.png", PictureOf(PictureKind::kPng, "Circle 21"));
  chosenFile_ = PathOf("drawn.png");
  ClickButton(1, QLWindow::kLoad);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].initialName, "*.src");
  for (const char* pattern : {"*.CHR", "*.png", "*.svg", "*.pdf"})
    EXPECT_NE(dialogs_[0].alsoListed.find(pattern), std::string::npos) << pattern;
  EXPECT_EQ(Text(Cell(1)), " Circle 21");
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace quillora::testing
