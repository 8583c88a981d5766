// saver_input_test.cpp: what ends the saver and what does not, its set-up over the desktop and its way out.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <memory>

#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/views/ql_window.h"
#include "drawing/evaluator.h"
#include "drawing/null_surface.h"
#include "engine/breed_params.h"
#include "engine/screen_population.h"
#include "engine/scrawlet.h"
#include "tests/app/saver/saver_test_support.h"

namespace quillora::testing {
namespace {

using SaverInputTest = SaverTest;

QPoint Local(TQLSaverWindow& window, QPoint global) { return window.windowHandle()->mapFromGlobal(global); }

struct InputCase {
  const char* name;
  std::function<void(TQLSaverWindow&, std::unique_ptr<QWidget>& other)> act;
  bool ends;
};

TEST_F(SaverInputTest, KeysButtonsMovesAwayAndDeactivationEndItMovesToTheStartAndActivationDoNot) {
  const QPoint start = kStart;
  const InputCase cases[] = {
      {"a key", [](TQLSaverWindow& w, auto&) { QTest::keyClick(w.windowHandle(), Qt::Key_Space); }, true},
      {"a modifier key alone", [](TQLSaverWindow& w, auto&) { QTest::keyClick(w.windowHandle(), Qt::Key_Shift); },
       true},
      {"the left button, not moved",
       [start](TQLSaverWindow& w, auto&) { QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, Local(w, start)); },
       true},
      {"the right button, not moved",
       [start](TQLSaverWindow& w, auto&) { QTest::mouseClick(w.windowHandle(), Qt::RightButton, {}, Local(w, start)); },
       true},
      {"the middle button, not moved",
       [start](TQLSaverWindow& w, auto&) {
         QTest::mouseClick(w.windowHandle(), Qt::MiddleButton, {}, Local(w, start));
       },
       true},
      {"the wheel",
       [start](TQLSaverWindow& w, auto&) {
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
         other = std::make_unique<QWidget>();
         other->show();
         other->activateWindow();
       },
       true},
      {"activation",
       [](TQLSaverWindow& w, auto&) {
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
    std::unique_ptr<QWidget> other;
    c.act(Window(), other);
    if (c.ends)
      EXPECT_TRUE(EndsWithin(2000));
    else
      EXPECT_TRUE(StaysOpen());
    Close();
  }
}

TEST_F(SaverInputTest, TheCursorTestCatchesAMoveThatNoWindowSees) {
  Open();
  // The saver covers only part of the screen; the cursor goes where there is no window.
  Window().showNormal();
  Window().setGeometry(0, 0, 200, 150);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Window().geometry() == QRect(0, 0, 200, 150); }));
  int moves = 0;
  struct MoveCounter : QObject {
    int& moves;
    explicit MoveCounter(int& m) : moves(m) {}
    bool eventFilter(QObject*, QEvent* event) override {
      moves += event->type() == QEvent::MouseMove;
      return false;
    }
  } counter(moves);
  qApp->installEventFilter(&counter);
  // The first generation is complete, so no breeding step's idle pass looks at the cursor either.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !App().PendingStep(); }, 20000));
  QCursor::setPos(700, 500);
  EXPECT_TRUE(EndsWithin(2000));
  qApp->removeEventFilter(&counter);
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
  EXPECT_EQ(Window().PaneOf(5)->geometry(),
            QRect(desktop.width() / 4 + 1, desktop.height() / 4 + 1, desktop.width() / 4, desktop.height() / 4));
  EXPECT_EQ(ReadFile("SCRAWLET.INI").find("[DispParams]"), std::string::npos);

  QTest::keyClick(Window().windowHandle(), Qt::Key_Escape);
  ASSERT_TRUE(EndsWithin(2000));
  Close();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  const std::string ini = ReadFile("SCRAWLET.INI");
  for (const char* section : {"[DispParams]", "[BreedParams]", "[ScreenSaver]"})
    EXPECT_NE(ini.find(section), std::string::npos) << section;
  EXPECT_NE(ini.find("Rows=4\nColumns=4\n"), std::string::npos);
}

TEST_F(SaverInputTest, TheClickThatEndsTheSaverDoesNotWorkItsPanes) {
  // With the parents shown, a click on a pane would unmark its scrawlet.
  Open({.hideParents = 0});
  int parent = -1;
  for (int k = 0; k < Window().Screen()->Count() && parent < 0; ++k)
    if (Window().Screen()->At(k).IsParent()) parent = k;
  ASSERT_GE(parent, 0);
  QLWindow& pane = *Window().PaneOf(parent);
  QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {},
                    Local(Window(), pane.mapToGlobal(QPoint(pane.width() / 2, pane.height() - 3))));
  EXPECT_TRUE(EndsWithin(2000));
  EXPECT_TRUE(Window().Screen()->At(parent).IsParent());
}

TEST_F(SaverInputTest, TheBaseScreenIsFoundWithoutRegardToLetterCase) {
  // "Screen=mine" finds "Mine.SCN"; a file of the exact name wins over one that matches only
  // without regard to case.
  WriteFile("Mine.SCN", "* 2 3 1 Forward 50 1 Circle 40");
  for (const char* name : {"mine", "MINE", "Mine"}) {
    SCOPED_TRACE(name);
    Open({.screen = name});
    EXPECT_EQ(Window().Breeder().Rows(), 2);
    EXPECT_EQ(Window().Breeder().Columns(), 3);
    Close();
  }
  WriteFile("MINE.scn", "* 1 2 1 Forward 50 1 Circle 40");
  Open({.screen = "MINE"});
  EXPECT_EQ(Window().Breeder().Rows(), 1);
  EXPECT_EQ(Window().Breeder().Columns(), 2);
}

// The programs of a screen's parents (which breeding leaves alone), in slot order.
std::vector<std::string> Parents(const ScreenPopulation& screen) {
  std::vector<std::string> programs;
  for (int slot = 0; slot < screen.Count(); ++slot) {
    if (!screen.At(slot).parentFlag) continue;
    std::ostringstream text;
    screen.At(slot).WriteText(text, kLayoutFlat);
    programs.push_back(text.str());
  }
  return programs;
}

TEST_F(SaverInputTest, ABaseScreenThatCannotBeUsedGivesWayToStarsWithoutABox) {
  // STARS as the saver shows it when it is the base screen.
  Open({.screen = "STARS"});
  const std::vector<std::string> stars = Parents(*Window().Screen());
  ASSERT_FALSE(stars.empty());
  const int rows = Window().Breeder().Rows(), columns = Window().Breeder().Columns();
  Close();

  WriteFile("NOPARENT.scn", "* 2 2 0 Forward 50 0 Circle 40 0 Forward 9 0 Forward 8");
  WriteFile("BROKEN.scn", "* 2 2 1 Forward 50 1 FOO 40 0 Forward 9 0 Forward 8");
  WriteFile("GARBAGE.scn", "this is no screen at all");
  std::filesystem::create_directories(PathOf("FOLDER.scn"));
  struct Case {
    const char* screen;
    const char* why;  // on standard error
  };
  const Case cases[] = {
      {"MISSING", "MISSING"}, {"NOPARENT", "Screen must have at least one parent"},
      {"BROKEN", "FOO"},      {"GARBAGE", "GARBAGE"},
      {"FOLDER", "FOLDER"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    ::testing::internal::CaptureStderr();
    Open({.screen = c.screen});
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(messages_.empty()) << messages_.front().text;
    messages_.clear();
    EXPECT_NE(errors.find(c.why), std::string::npos) << errors;
    EXPECT_NE(errors.find("showing the delivered screen STARS instead"), std::string::npos) << errors;
    EXPECT_EQ(Window().Breeder().Rows(), rows);
    EXPECT_EQ(Window().Breeder().Columns(), columns);
    EXPECT_EQ(Parents(*Window().Screen()), stars);
    EXPECT_TRUE(Window().IsAnimating());
    Close();
  }
}

TEST_F(SaverInputTest, DismissingAMessageBoxOverTheSaverDoesNotEndIt) {
  Open();
  SetMessageHook({});  // a real box
  struct Case {
    const char* name;
    std::function<void(QWidget& box)> dismiss;
  };
  const Case cases[] = {
      {"key", [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); }},
      {"click after a move",
       [](QWidget& box) {
         QCursor::setPos(kStart + QPoint(40, 30));
         auto* button = box.findChild<QPushButton*>();
         QTest::mouseClick(button, Qt::LeftButton);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTimer::singleShot(100, [&] {
      if (QWidget* box = QApplication::activeModalWidget()) c.dismiss(*box);
    });
    ShowMessage("Something to say.", "Quillora", MB_OK);
    EXPECT_TRUE(StaysOpen(300));
  }
  // Input still ends it afterwards.
  QTest::keyClick(Window().windowHandle(), Qt::Key_Space);
  EXPECT_TRUE(EndsWithin(2000));
}

TEST_F(SaverInputTest, InputDuringADrawingStopsTheDrawingAndEndsTheSaver) {
  Open();
  // Nothing came: the drawing goes on.
  EXPECT_FALSE(App().UserCameBackDuringDrawing());
  EXPECT_FALSE(DrawingStopRequested());
  // While a message box is up, nothing counts.
  QTimer::singleShot(50, [this] {
    QCursor::setPos(kStart + QPoint(5, 5));
    EXPECT_FALSE(App().UserCameBackDuringDrawing());
    if (QWidget* box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Return);
  });
  SetMessageHook({});
  ShowMessage("Something to say.", "Quillora", MB_OK);
  EXPECT_TRUE(StaysOpen(200));
  EXPECT_FALSE(App().UserCameBackDuringDrawing());  // the move made meanwhile is forgiven

  // A drawing that would run for half an hour, polled as its clock moves: the cursor moves away
  // in the middle of it.
  BreedParams params(Window().Breed());
  params.SetValue(kDrawTimeout, 32767);
  params.SetValue(kMaximumLoops, 32767);
  params.SetValue(kRecursionDepth, 32767);
  Scrawlet& scrawlet = Window().Screen()->At(0);
  std::istringstream program("(PROG4 (DEFSUB (LOOP (MUL 100 100) (PROG4 (Forward 1) CALLSUB 0 0))) CALLSUB 0 0)");
  ASSERT_EQ(scrawlet.Chrome::Read(program, true).code, 0);
  class MovingClock : public TickClock {
   public:
    int32_t Now() override {
      if (++now_ == 50) QCursor::setPos(kStart + QPoint(20, 0));
      return now_;
    }
    int32_t now_ = 0;
  } clock;
  NullSurface surface;
  Draw(scrawlet, surface, {&params, false, &clock});
  EXPECT_LT(clock.now_, 60);  // stopped at the poll after the move
  EXPECT_TRUE(DrawingStopRequested());
  EXPECT_TRUE(EndsWithin(2000));
}

TEST_F(SaverInputTest, TheFirstGenerationIsBredAtTheDesktopSize) {
  WriteSettings({});
  TQLSaverWindow window(nullptr, QString());
  window.SetDrawClock(clock_);
  QSize bredAt;
  QObject::connect(&window, &TQLWindow::GenerationStarted, [&] {
    if (!bredAt.isValid()) bredAt = window.Area()->size();
  });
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
    const QRect expected = overlap ? QRect(QPoint(0, 0), area) : QRect(1, 1, area.width() / 4, area.height() / 4);
    EXPECT_EQ(window.PaneOf(0)->geometry(), expected);
    if (overlap) {
      EXPECT_EQ(window.Canvas().size(), area);
    }
    window.Breeder().Tick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !App().PendingStep(); }, 20000));
    App().CloseMainWindow();
  }
}

}  // namespace
}  // namespace quillora::testing
