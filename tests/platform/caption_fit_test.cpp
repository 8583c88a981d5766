// caption_fit_test.cpp: dialogs and message boxes as wide as their captions, message boxes with a dialog's frame.
#include "platform/caption_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/show_message.h"

namespace quillora {
namespace {

// The tests' application, fitting its dialogs as the programs' do.
class CaptionFit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { FitDialogsToCaptions(*qApp); }
};

TEST_F(CaptionFit, ADialogIsShownAtLeastAsWideAsItsCaption) {
  for (const char* caption : {"Quillora Screen Saver Configuration", "Password", "Set Password"}) {
    SCOPED_TRACE(caption);
    QDialog dialog;
    dialog.setWindowTitle(QString::fromLatin1(caption));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("OK"), &dialog));
    dialog.show();
    QApplication::processEvents();
    EXPECT_GE(dialog.width(), CaptionWidth(dialog.windowTitle()));
    EXPECT_GT(CaptionWidth(dialog.windowTitle()), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()));
  }
  // A longer caption needs more room.
  EXPECT_GT(CaptionWidth(QStringLiteral("Quillora Screen Saver Configuration")),
            CaptionWidth(QStringLiteral("Password")));
}

TEST_F(CaptionFit, AMessageBoxHasADialogsFrameAndRoomForItsCaption) {
  // An empty hook clears any set earlier, so that a real box opens for the timer to find.
  SetMessageHook({});
  Qt::WindowFlags flags;
  int width = 0;
  // Queued before the call below, which blocks until the box is answered. The timer fires inside
  // the box's own event loop, reads the flags and width while the box is open, then accepts it so
  // that the call can return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    flags = box->windowFlags();
    width = box->width();
    box->accept();
  });
  const int answer = ShowMessage("No.", "Invalid Password of a Rather Long Caption", MB_OK);
  EXPECT_EQ(answer, IDOK);
  EXPECT_TRUE(flags.testFlag(Qt::Dialog));
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_GE(width, CaptionWidth(QStringLiteral("Invalid Password of a Rather Long Caption")));
}

}  // namespace
}  // namespace quillora
