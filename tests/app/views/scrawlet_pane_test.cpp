// scrawlet_pane_test.cpp: marking parents, the parent buttons, and loading and saving a pane's program.
#include <QCoreApplication>
#include <QTest>
#include <fstream>
#include <iterator>

#include "app/views/bitmap_button.h"
#include "engine/scrawlet.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

using ScrawletPaneTest = GardenTest;

TEST_F(ScrawletPaneTest, ClickTogglesTheParentMarkAndItsFiveButtons) {
  Open({.rows = 2, .columns = 2});
  QLWindow& pane = Pane(3);
  ASSERT_FALSE(Cell(3).IsParent());
  ASSERT_FALSE(pane.HasButtons());

  Click(pane);
  EXPECT_TRUE(Cell(3).IsParent());
  // 20 x 20 buttons at y = H - 25, x = i W / 5 + 4, W and H the pane's outer size.
  const int w = pane.width(), h = pane.height();
  struct Expected {
    int id;
    const char* text;
    int x;
    const char* toolTip;
  };
  for (const Expected& e :
       {Expected{QLWindow::kMutate, "M", 4, "Mutate"}, Expected{QLWindow::kCross, "C", w / 5 + 4, "Cross"},
        Expected{QLWindow::kLoad, "L", 2 * w / 5 + 4, "Load program"},
        Expected{QLWindow::kSave, "S", 3 * w / 5 + 4, "Save program"},
        Expected{QLWindow::kExpand, "X", 4 * w / 5 + 4, "Expand"}}) {
    SCOPED_TRACE(e.text);
    QAbstractButton* button = pane.Button(e.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), e.text);
    EXPECT_EQ(button->toolTip(), e.toolTip);
    EXPECT_EQ(button->geometry(), QRect(e.x, h - 25, 20, 20));
    EXPECT_TRUE(button->isVisible());
  }
  EXPECT_NE(dynamic_cast<BitmapButton*>(pane.Button(QLWindow::kExpand)), nullptr);
  EXPECT_FALSE(Cell(0).IsParent());  // only the clicked cell

  Click(pane);
  EXPECT_FALSE(Cell(3).IsParent());
  EXPECT_FALSE(pane.HasButtons());
}

TEST_F(ScrawletPaneTest, ButtonsFollowThePaneSize) {
  Open({.rows = 2, .columns = 2});
  MarkParent(0);
  Window().resize(Window().size() + QSize(200, 100));
  QCoreApplication::processEvents();
  QLWindow& pane = Pane(0);
  ASSERT_EQ(pane.size(), QSize(300, 200));
  ASSERT_TRUE(pane.HasButtons());
  EXPECT_EQ(pane.Button(QLWindow::kExpand)->geometry(), QRect(4 * pane.width() / 5 + 4, pane.height() - 25, 20, 20));
}

TEST_F(ScrawletPaneTest, ExpandButtonShowsItsSecondBitmapWhileHeldDown) {
  Open();
  MarkParent(0);
  auto* expand = dynamic_cast<BitmapButton*>(Pane(0).Button(QLWindow::kExpand));
  ASSERT_NE(expand, nullptr);
  EXPECT_EQ(expand->Shown().cacheKey(), Window().ExpandPicture().cacheKey());
  QTest::mousePress(expand, Qt::LeftButton, {}, expand->rect().center());
  EXPECT_EQ(expand->Shown().cacheKey(), Window().ExpandPressedPicture().cacheKey());
  QTest::mouseRelease(expand, Qt::LeftButton, {}, expand->rect().center());
  EXPECT_EQ(expand->Shown().cacheKey(), Window().ExpandPicture().cacheKey());
  EXPECT_FALSE(Window().ExpandPicture().isNull());
  EXPECT_FALSE(Window().ExpandPressedPicture().isNull());
}

TEST_F(ScrawletPaneTest, DoubleClickMarksWithItsFirstClickOnly) {
  Open();
  // Through the window system, as a real double click arrives: press, release, double click.
  QTest::mouseDClick(Window().windowHandle(), Qt::LeftButton, {}, Pane(1).mapTo(&Window(), Pane(1).rect().center()));
  EXPECT_TRUE(Cell(1).IsParent());
}

TEST_F(ScrawletPaneTest, PaintRunsTheProgramOntoTheWholePane) {
  Open();
  SetProgram(Cell(0), "CircleBig 100");
  const QImage picture = Pane(0).grab().toImage();
  // The border, the white client area, and ink around the centre.
  EXPECT_EQ(picture.pixelColor(0, 0), QColor(64, 64, 64));
  EXPECT_EQ(picture.pixelColor(3, 3), QColor(Qt::white));
  int ink = 0;
  for (int y = 1; y < picture.height() - 1; ++y)
    for (int x = 1; x < picture.width() - 1; ++x) ink += picture.pixelColor(x, y) != QColor(Qt::white);
  EXPECT_GT(ink, 20);
}

TEST_F(ScrawletPaneTest, SaveAppendsTheExtensionAndAsksBeforeOverwriting) {
  Open();
  MarkParent(0);
  SetProgram(Cell(0), "Circle 20");
  chosenFile_ = PathOf("drawing");

  ClickButton(0, QLWindow::kSave);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_TRUE(dialogs_[0].save);
  EXPECT_EQ(dialogs_[0].caption, "Save Scrawlet As");
  EXPECT_EQ(dialogs_[0].initialName, "*.src");
  EXPECT_TRUE(messages_.empty());  // a new file: no question
  EXPECT_EQ(ReadFile("drawing.src"), " Circle 20");

  // Declined: the file stays as it was.
  SetProgram(Cell(0), "Square 30");
  answer_ = IDNO;
  ClickButton(0, QLWindow::kSave);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Overwrite existing file?");
  EXPECT_EQ(messages_[0].title, "Quillora");
  EXPECT_EQ(messages_[0].style, MB_ICONQUESTION | MB_YESNO);
  EXPECT_EQ(ReadFile("drawing.src"), " Circle 20");

  answer_ = IDYES;
  ClickButton(0, QLWindow::kSave);
  EXPECT_EQ(ReadFile("drawing.src"), " Square 30");
}

TEST_F(ScrawletPaneTest, SaveThatCannotWriteSaysSo) {
  Open();
  MarkParent(0);
  chosenFile_ = PathOf("missing-folder/drawing.src");
  ClickButton(0, QLWindow::kSave);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Save Error");
  EXPECT_EQ(messages_[0].text, "Error saving scrawlet: " + PathOf("missing-folder/drawing.src"));
}

TEST_F(ScrawletPaneTest, LoadReadsTheProgramOrShowsItsLoadError) {
  Open();
  MarkParent(2);
  WriteFile("tree.src", "(PROG4 (Forward 40) (Turn 10) (Forward 40) (Circle 5))");
  chosenFile_ = PathOf("tree");  // no dot: ".src" is added
  ClickButton(2, QLWindow::kLoad);
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_FALSE(dialogs_[0].save);
  EXPECT_EQ(dialogs_[0].initialName, "*.src");
  EXPECT_EQ(Text(Cell(2)), " PROG4 Forward 40 Turn 10 Forward 40 Circle 5");
  EXPECT_TRUE(messages_.empty());

  struct Case {
    const char* name;
    const char* contents;  // null: no such file
    const char* message;
  };
  for (const Case& c : {Case{"bad.src", "(Forward FOO)", "Invalid Function Name: FOO"},
                        Case{"absent.src", nullptr, "Could Not Open File"}}) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    if (c.contents) WriteFile(c.name, c.contents);
    chosenFile_ = PathOf(c.name);
    ClickButton(2, QLWindow::kLoad);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, "Load Error");
    EXPECT_EQ(messages_[0].text, c.message);
    EXPECT_EQ(Text(Cell(2)), " PROG4 Forward 40 Turn 10 Forward 40 Circle 5");  // kept
  }
}

TEST_F(ScrawletPaneTest, CancelledDialogsChangeNothing) {
  Open();
  MarkParent(0);
  const std::string before = Text(Cell(0));
  chosenFile_.reset();
  ClickButton(0, QLWindow::kLoad);
  ClickButton(0, QLWindow::kSave);
  EXPECT_EQ(dialogs_.size(), 2u);
  EXPECT_EQ(Text(Cell(0)), before);
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
}  // namespace quillora::testing
