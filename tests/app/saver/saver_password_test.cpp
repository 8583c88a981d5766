// saver_password_test.cpp: the password gate: wrong and right passwords, a cancelled check, and termination while it
// asks.
#include <signal.h>

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include "app/application/termination_signals.h"
#include "settings/passwords/password_check.h"
#include "tests/app/saver/saver_test_support.h"

namespace quillora::testing {
namespace {

class SaverPasswordTest : public SaverTest {
 protected:
  void SetUp() override {
    SaverTest::SetUp();
    StorePassword("Secret");
  }
  void PressKey() { QTest::keyClick(Window().windowHandle(), Qt::Key_A); }
};

TEST_F(SaverPasswordTest, AWrongPasswordKeepsItRunningAndTheRightOneInAnyCaseEndsIt) {
  for (const char* right : {"Secret", "secret", "SECRET", "sEcReT"}) {
    SCOPED_TRACE(right);
    messages_.clear();
    Open({.passwordProtected = 1});
    bool runningAfterWrong = false;
    PasswordAnswers answers({QString("Secre"), QString(right)}, [&] {
      if (answers.Given() == 2) runningAfterWrong = Window().isVisible() && App().CheckInProgress();
    });
    PressKey();
    EXPECT_TRUE(EndsWithin(20000));
    EXPECT_TRUE(answers.AllGiven());
    EXPECT_TRUE(runningAfterWrong);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Incorrect Password.");
    EXPECT_EQ(messages_[0].title, "Invalid Password");
    Close();
  }
}

TEST_F(SaverPasswordTest, ACancelledCheckKeepsItRunningAndForgivesTheMovesMadeMeanwhile) {
  Open({.passwordProtected = 1});
  const QPoint movedTo = kStart + QPoint(120, 80);
  PasswordAnswers answers({std::nullopt, QString("secret")}, [&] {
    if (answers.Given() == 1) QCursor::setPos(movedTo);  // while the first dialog is open
  });
  QTest::mouseMove(Window().windowHandle(), Window().windowHandle()->mapFromGlobal(kStart + QPoint(5, 5)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.Given() == 1 && !App().CheckInProgress(); }, 20000));
  EXPECT_FALSE(App().CheckCancelled());
  EXPECT_EQ(App().StartPoint(), movedTo);
  EXPECT_TRUE(StaysOpen());
  EXPECT_EQ(answers.Given(), 1);

  // A move to the new start point is no input; a key is, and asks again.
  QTest::mouseMove(Window().windowHandle(), Window().windowHandle()->mapFromGlobal(movedTo));
  EXPECT_TRUE(StaysOpen());
  PressKey();
  EXPECT_TRUE(EndsWithin(20000));
  EXPECT_EQ(answers.Given(), 2);
}

TEST_F(SaverPasswordTest, AWindowManagersCloseRequestGoesThroughTheGateLikeAnyInput) {
  // Alt+F4 under a window manager, or a compositor closing the window: a spontaneous close.
  const auto requestClose = [this] {
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(Window().windowHandle());
  };
  Open({.passwordProtected = 1});
  PasswordAnswers answers({std::nullopt, QString("secret")});
  requestClose();
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.Given() == 1 && !App().CheckInProgress(); }, 20000));
  EXPECT_TRUE(StaysOpen()) << "a cancelled check keeps the saver running";
  requestClose();
  EXPECT_TRUE(EndsWithin(20000));
  EXPECT_EQ(answers.Given(), 2);
  Close();
}

// Qt's Wayland plugin hands on a compositor's close of the window (sway's kill binding, say) as a
// plain close of the window, not a spontaneous one: the password must stand all the same.
TEST_F(SaverPasswordTest, ACompositorClosingTheSaversWindowGoesThroughTheGateToo) {
  Open({.passwordProtected = 1});
  PasswordAnswers answers({std::nullopt, QString("secret")});
  Window().windowHandle()->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return answers.Given() == 1 && !App().CheckInProgress(); }, 20000));
  EXPECT_TRUE(StaysOpen()) << "a cancelled check keeps the saver running";
  Window().windowHandle()->close();
  EXPECT_TRUE(EndsWithin(20000));
  EXPECT_EQ(answers.Given(), 2);
  Close();
}

TEST_F(SaverPasswordTest, ProtectionIsReadFromTheSettingsFileAtEachInput) {
  Open({.passwordProtected = 0});
  WriteSettings({.passwordProtected = 1});
  PasswordAnswers answers({QString("secret")});
  PressKey();
  EXPECT_TRUE(EndsWithin(20000));
  EXPECT_EQ(answers.Given(), 1);
}

TEST_F(SaverPasswordTest, TerminationWhileTheDialogAsksClosesTheSaverWithoutThePassword) {
  Open({.passwordProtected = 1});
  TerminationSignals handlers([this](int) { App().CloseMainWindow(); });
  bool raised = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!raised && dynamic_cast<PasswordCheck*>(QApplication::activeModalWidget())) {
      raised = true;
      raise(SIGTERM);
    }
  });
  poll.start(10);
  PressKey();
  EXPECT_TRUE(EndsWithin(20000));
  EXPECT_TRUE(raised);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(messages_.empty());
  Close();
  EXPECT_NE(ReadFile("SCRAWLET.INI").find("[ScreenSaver]"), std::string::npos);
}

}  // namespace
}  // namespace quillora::testing
