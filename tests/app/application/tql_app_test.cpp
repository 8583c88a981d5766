// tql_app_test.cpp: the idle hook's breeding steps around modal dialogs, closing on termination signals, and the end
// by the signal.
#include <signal.h>

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/application/termination_signals.h"
#include "drawing/evaluator.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

using TQLAppTest = GardenTest;

// How many scrawlets of the screen differ from the texts.
int Changed(TQLWindow& window, const std::vector<std::string>& before) {
  int count = 0;
  for (int k = 0; k < window.Screen()->Count(); ++k) {
    std::ostringstream out;
    window.Screen()->At(k).WriteText(out, kLayoutFlat);
    count += out.str() != before[k];
  }
  return count;
}

TEST_F(TQLAppTest, NoBreedingStepRunsWhileAModalDialogIsOpen) {
  Open({.rows = 3, .columns = 3});
  MarkParent(0);
  std::vector<std::string> before;
  for (int k = 0; k < 9; ++k) before.push_back(Text(Cell(k)));
  ClickButton(0, QLWindow::kMutate);
  ASSERT_TRUE(App().PendingStep());
  const int beforeDialog = Changed(Window(), before);

  QDialog dialog(&Window());
  int duringDialog = -1;
  QTimer::singleShot(0, &dialog, [&] {
    for (int pass = 0; pass < 50; ++pass) QCoreApplication::processEvents();
    duringDialog = Changed(Window(), before);
    dialog.accept();
  });
  dialog.exec();
  EXPECT_EQ(duringDialog, beforeDialog);
  EXPECT_TRUE(App().PendingStep());

  // Once the dialog has closed the generation goes on to its end.
  RunIdle();
  EXPECT_EQ(Changed(Window(), before), 8);
}

TEST_F(TQLAppTest, NothingIsPendingOnceAGenerationEnds) {
  Open();
  MarkParent(0);
  ClickButton(0, QLWindow::kMutate);
  RunIdle();
  EXPECT_FALSE(App().PendingStep());
  // Further idle passes breed nothing.
  const std::string program = Text(Cell(1));
  for (int pass = 0; pass < 20; ++pass) QCoreApplication::processEvents();
  EXPECT_EQ(Text(Cell(1)), program);
}

TEST_F(TQLAppTest, TerminationSignalsArriveOnTheEventLoop) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    int calls = 0, received = 0;
    {
      TerminationSignals handlers([&](int number) {
        ++calls;
        received = number;
      });
      raise(signal);
      for (int pass = 0; pass < 1000 && calls == 0; ++pass) QCoreApplication::processEvents();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, signal);
  }
  // The handler stopped every drawing for good, as a process on its way out wants; the tests
  // after this one in the same process draw again.
  EXPECT_TRUE(DrawingStopRequested());
  WithdrawDrawingStop();
}

TEST(EndBySignalTest, TheProcessEndsByTheSignalWhateverHandlesOrBlocksIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the toolkit has threads of its own
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          TerminationSignals handlers([](int) {});
          sigset_t blocked;
          sigemptyset(&blocked);
          sigaddset(&blocked, signal);
          pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
          EndBySignal(signal);
          std::_Exit(0);  // not reached
        },
        ::testing::KilledBySignal(signal), "");
  }
  EndBySignal(0);  // no signal: nothing happens
}

TEST_F(TQLAppTest, ClosingTheMainWindowEndsModalDialogsAndSavesTheScreen) {
  Open();
  MarkParent(1);
  ASSERT_EQ(App().MainWindow(), &Window());
  {
    QDialog dialog(&Window());
    QTimer::singleShot(0, &dialog, [&] { App().CloseMainWindow(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  }
  EXPECT_FALSE(Window().isVisible());
  Close();
  EXPECT_EQ(ReadFile("SCRAWLET.SCN").rfind("* 2 2 0  ", 0), 0u);
}

}  // namespace
}  // namespace quillora::testing
