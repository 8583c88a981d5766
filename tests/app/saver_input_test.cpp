// saver_input_test.cpp: what ends the saver and what does not, its set-up over the desktop and its way out.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/ql_window.h"
#include "engine/scrawlet.h"
#include "tests/app/saver_test_support.h"

namespace quillora::testing {
namespace {

using SaverInputTest = SaverTest;

// QTest's mouse functions on a QWindow take positions local to that window, while the cases think
// in global cursor positions. It goes through windowHandle(), so the saver must already be open.
QPoint Local(TQLSaverWindow& window, QPoint global) { return window.windowHandle()->mapFromGlobal(global); }

// One row of the table below: act performs the input, and ends says whether the saver must then
// close or stay. The slot for another window belongs to the caller, so that a window made by act
// outlives the call.
struct InputCase {
  const char* name;
  std::function<void(TQLSaverWindow&, std::unique_ptr<QWidget>& other)> act;
  bool ends;
};

// Each case runs against a saver of its own, since a case that ends it leaves nothing to test the
// next input on. The button cases click exactly at the start point, so the button alone has to end
// the saver, not a move that came with it.
TEST_F(SaverInputTest, KeysButtonsMovesAwayAndDeactivationEndItMovesToTheStartAndActivationDoNot) {
  const QPoint start = kStart;
  const InputCase cases[] = {
      {"a key", [](TQLSaverWindow& w, auto&) { QTest::keyClick(w.windowHandle(), Qt::Key_Space); }, true},
      {"a modifier key alone", [](TQLSaverWindow& w, auto&) { QTest::keyClick(w.windowHandle(), Qt::Key_Shift); }, true},
      {"the left button, not moved",
       [start](TQLSaverWindow& w, auto&) { QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, Local(w, start)); },
       true},
      {"the right button, not moved",
       [start](TQLSaverWindow& w, auto&) { QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, Local(w, start)); },
       true},
      {"the middle button, not moved",
       [start](TQLSaverWindow& w, auto&) { QTest::mouseClick(w.windowHandle(), Qt::MiddleButton, {}, Local(w, start)); },
       true},
      {"the wheel",
       [start](TQLSaverWindow& w, auto&) {
         // An angle delta of 120 is one notch of an ordinary wheel. The position stays at the
         // start point, so only the turning can count as input.
         QWheelEvent wheel(Local(w, start), start, {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
         QApplication::sendEvent(w.windowHandle(), &wheel);
       },
       true},
      {"a move one pixel away",
       [start](TQLSaverWindow& w, auto&) { QTest::mouseMove(w.windowHandle(), Local(w, start + QPoint(1, 0))); }, true},
      {"a move to the start point",
       [start](TQLSaverWindow& w, auto&) { QTest::mouseMove(w.windowHandle(), Local(w, start)); }, false},
      {"another window taking the activation",
       [](TQLSaverWindow&, std::unique_ptr<QWidget>& other) {
         // The widget is stored in the caller's pointer: as a local it would be destroyed on
         // return, before the event loop had carried the change of activation to the saver.
         other = std::make_unique<QWidget>();
         other->show();
         other->activateWindow();
       },
       true},
      {"activation",
       [](TQLSaverWindow& w, auto&) {
         // The events are sent by hand because the saver is already active. Both levels are
         // covered, the window's own activation and the application's change of state.
         QEvent activate(QEvent::WindowActivate);
         QApplication::sendEvent(&w, &activate);
         QApplicationStateChangeEvent active(Qt::ApplicationActive);
         QApplication::sendEvent(qApp, &active);
       },
       false},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    // Declared inside the loop, so another window made by one case is gone before the next saver
    // opens.
    std::unique_ptr<QWidget> other;
    c.act(Window(), other);
    if (c.ends)
      EXPECT_TRUE(EndsWithin(2000));
    else
      EXPECT_TRUE(StaysOpen());
    Close();
  }
}

// The saver is shrunk to a corner and the cursor put outside it, so no mouse event can tell it of
// the move. It must end by looking at the cursor's position itself, and the counter proves that no
// event helped.
TEST_F(SaverInputTest, TheCursorTestCatchesAMoveThatNoWindowSees) {
  Open();
  // The saver covers only part of the screen; the cursor goes where there is no window.
  Window().showNormal();
  Window().setGeometry(0, 0, 200, 150);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Window().geometry() == QRect(0, 0, 200, 150); }));
  int moves = 0;
  // Adds to the test's own counter through a reference and returns false, so that events it sees
  // still reach their receivers.
  struct MoveCounter : QObject {
    int& moves;
    explicit MoveCounter(int& m) : moves(m) {}
    bool eventFilter(QObject*, QEvent* event) override {
      moves += event->type() == QEvent::MouseMove;
      return false;
    }
  } counter(moves);
  // A filter on the application object sees the events of all its widgets and windows, so a move
  // delivered anywhere would be counted. It is installed after the resizing, to count only what
  // follows.
  qApp->installEventFilter(&counter);
  // The first generation is complete, so no breeding step's idle pass looks at the cursor either.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !App().PendingStep(); }, 20000));
  // The point lies well outside the 200 x 150 window at the origin.
  QCursor::setPos(700, 500);
  EXPECT_TRUE(EndsWithin(2000));
  qApp->removeEventFilter(&counter);
  // Without this check the test could pass through an ordinary mouse move and say nothing about
  // the cursor test.
  EXPECT_EQ(moves, 0);
}

TEST_F(SaverInputTest, ItCoversTheDesktopHidesTheCursorAndWritesTheSettingsOnTheWayOut) {
  Open();
  EXPECT_EQ(Window().geometry(), DesktopRectangle());
  EXPECT_TRUE(Window().windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Window().windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
  EXPECT_TRUE(Window().IsAnimating());
  // STARS is 4 x 4: its cells share the desktop.
  const QSize desktop = DesktopRectangle().size();
  // Pane 5 is row 1, column 1, as 5 = 1 * 4 + 1. Each cell is a quarter of the desktop and starts
  // one pixel in: on a width of 1024 the pane's left is 257 and its width 256.
  EXPECT_EQ(Window().PaneOf(5)->geometry(), QRect(desktop.width() / 4 + 1, desktop.height() / 4 + 1,
                                                  desktop.width() / 4, desktop.height() / 4));
  // The section must be absent while the saver runs; otherwise finding it at the end would not
  // show that the way out wrote it.
  EXPECT_EQ(ReadFile("SCRAWLET.INI").find("[DispParams]"), std::string::npos);

  QTest::keyClick(Window().windowHandle(), Qt::Key_Escape);
  ASSERT_TRUE(EndsWithin(2000));
  Close();
  // The blank cursor is an application-wide override, so one left behind would hide the cursor
  // over every other window of the program.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  const std::string ini = ReadFile("SCRAWLET.INI");
  for (const char* section : {"[DispParams]", "[BreedParams]", "[ScreenSaver]"})
    EXPECT_NE(ini.find(section), std::string::npos) << section;
  EXPECT_NE(ini.find("Rows=4\nColumns=4\n"), std::string::npos);
}

TEST_F(SaverInputTest, TheClickThatEndsTheSaverDoesNotWorkItsPanes) {
  // With the parents shown, a click on a pane would unmark its scrawlet.
  Open({.hideParents = 0});
  // Takes the first marked scrawlet; the search stops as soon as parent is no longer negative.
  int parent = -1;
  for (int k = 0; k < Window().Screen()->Count() && parent < 0; ++k)
    if (Window().Screen()->At(k).IsParent()) parent = k;
  ASSERT_GE(parent, 0);
  QLWindow& pane = *Window().PaneOf(parent);
  // The point is in the middle of the pane's width and three pixels above its lower edge. It goes
  // from pane to global to window coordinates because the click is sent to the top window.
  QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {},
                    Local(Window(), pane.mapToGlobal(QPoint(pane.width() / 2, pane.height() - 3))));
  EXPECT_TRUE(EndsWithin(2000));
  // The mark is read after the saver has ended but before its window is taken down, so a click
  // passed on to the pane would show here.
  EXPECT_TRUE(Window().Screen()->At(parent).IsParent());
}

TEST_F(SaverInputTest, TheBaseScreenIsFoundWithoutRegardToLetterCase) {
  // "Screen=mine" finds "Mine.SCN"; a file of the exact name wins over one that matches only
  // without regard to case.
  WriteFile("Mine.SCN", "* 2 3 1 Forward 50 1 Circle 40");
  for (const char* name : {"mine", "MINE", "Mine"}) {
    SCOPED_TRACE(name);
    Open({.screen = name});
    EXPECT_EQ(Window().Rows(), 2);
    EXPECT_EQ(Window().Columns(), 3);
    Close();
  }
  // The second file has another grid, so the size tells which one was read: 1 x 2 for the exact
  // name, 2 x 3 for the other.
  WriteFile("MINE.scn", "* 1 2 1 Forward 50 1 Circle 40");
  Open({.screen = "MINE"});
  EXPECT_EQ(Window().Rows(), 1);
  EXPECT_EQ(Window().Columns(), 2);
}

TEST_F(SaverInputTest, TheFirstGenerationIsBredAtTheDesktopSize) {
  WriteSettings({});
  TQLSaverWindow window(nullptr, QString());
  window.SetDrawClock(clock_);
  // A default QSize is invalid, which marks that no generation has started yet; later generations
  // then leave the first size alone.
  QSize bredAt;
  QObject::connect(&window, &TQLWindow::GenerationStarted, [&] {
    if (!bredAt.isValid()) bredAt = window.Area()->size();
  });
  // The window is built here without Open() so that the signal is connected before this call. The
  // size is checked straight after it, so the first generation must start within SetUp itself.
  window.SetUp(1);
  EXPECT_EQ(bredAt, DesktopRectangle().size());
}

TEST_F(SaverInputTest, AFirstGenerationBredBeforeTheWindowHasItsSizeDoesNoHarm) {
  // Every display, its first generation bred in a window that has not been shown or sized yet.
  for (int display = 0; display <= 3; ++display) {
    SCOPED_TRACE(display);
    WriteSettings({.display = display});
    TQLSaverWindow window(nullptr, QString());
    window.SetDrawClock(clock_);
    // The qualified call runs the base class's set-up in place of the saver's own, which leaves
    // the window unsized and unshown while it breeds.
    window.TQLWindow::SetUp(1);
    EXPECT_TRUE(window.IsAnimating());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !App().PendingStep(); }, 20000));
    // Then it takes the desktop's size and breeds on.
    window.setGeometry(DesktopRectangle());
    window.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize area = window.Area()->size();
    EXPECT_EQ(area, DesktopRectangle().size());
    const bool overlap = display == 1 || display == 3;
    EXPECT_EQ(window.PanesOverlap(), overlap);
    // In the overlapping displays a pane covers the whole area; in the others pane 0 is one cell
    // of the 4 x 4 grid. An area of 800 x 600 gives a pane of 200 x 150 at (1, 1).
    const QRect expected = overlap ? QRect(QPoint(0, 0), area)
                                   : QRect(1, 1, area.width() / 4, area.height() / 4);
    EXPECT_EQ(window.PaneOf(0)->geometry(), expected);
    if (overlap) {
      EXPECT_EQ(window.Canvas().size(), area);
    }
    // A further generation now has to be bred at the new size, and its steps are waited for before
    // the window closes.
    window.Tick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !App().PendingStep(); }, 20000));
    window.close();
  }
}

}  // namespace
}  // namespace quillora::testing
