// show_message_test.cpp: the window a box stands over and the focus afterwards; once messages go to standard error, no
// box and no hook sees them, and each gets its escape answer.
#include "platform/show_message.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quillora {
namespace {

TEST(ShowMessageTest, AfterTerminationMessagesGoToStandardErrorWithTheEscapeAnswer) {
  int hooked = 0;
  SetMessageHook([&](const MessageRequest&) {
    ++hooked;
    return static_cast<int>(IDYES);
  });
  SendMessagesToStandardError(true);
  EXPECT_TRUE(MessagesGoToStandardError());
  struct Case {
    unsigned style;
    int answer;
  };
  const Case cases[] = {
      {MB_OK | MB_ICONEXCLAMATION, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO | MB_ICONQUESTION, IDNO}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(ShowMessage("Error saving screen: SCRAWLET.SCN", "Screen Save Error", c.style), c.answer);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Screen Save Error: Error saving screen: SCRAWLET.SCN\n");
  }
  EXPECT_EQ(hooked, 0);
  SendMessagesToStandardError(false);
  EXPECT_EQ(ShowMessage("text", "title", MB_YESNO), IDYES);
  EXPECT_EQ(hooked, 1);
  SetMessageHook({});
}

// Real boxes: where a box stands and where the focus goes afterwards.
class MessageBoxOwnerTest : public ::testing::Test {
 protected:
  void TearDown() override { SetMessageOwner(nullptr); }

  static void Activate(QWidget& window, QWidget& focus) {
    window.activateWindow();
    for (int pass = 0; pass < 100 && QApplication::activeWindow() != &window; ++pass) QApplication::processEvents();
    focus.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
  }
  // Shows a box and closes it with its button once it is up; the window that owned it. Unless
  // settle is false, the events that follow the box are handled before it returns.
  static QWidget* ShowAndClose(const std::string& text, bool settle = true) {
    QPointer<QWidget> owner;
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      seen = true;
      owner = box->parentWidget();
      box->buttons().front()->click();
    });
    EXPECT_EQ(ShowMessage(text, "Replace", MB_OK), IDOK);
    EXPECT_TRUE(seen) << "no box came up";
    for (int pass = 0; settle && pass < 100; ++pass) QApplication::processEvents();
    return owner.data();
  }
};

// The garden, the expanded view over it and the source editor over the view, each with a field
// of its own: a box from any of them stands over that window, not over the garden, and the window
// has the focus again when it closes.
TEST_F(MessageBoxOwnerTest, ABoxStandsOverTheWindowTheUserWorksInAndGivesItsFocusBack) {
  QWidget garden;
  auto* gardenField = new QLineEdit(&garden);
  garden.setWindowTitle(QStringLiteral("garden"));
  QWidget view(&garden, Qt::Window);
  auto* viewField = new QLineEdit(&view);
  QWidget editor(&view, Qt::Tool);
  auto* editorText = new QPlainTextEdit(&editor);
  for (QWidget* window : {&garden, &view, &editor}) window->show();
  SetMessageOwner(&garden);
  struct Case {
    const char* name;
    QWidget* window;
    QWidget* focus;
  };
  for (const Case& c : {Case{"the editor", &editor, editorText}, Case{"the view", &view, viewField},
                        Case{"the garden", &garden, gardenField}, Case{"the editor again", &editor, editorText}}) {
    SCOPED_TRACE(c.name);
    Activate(*c.window, *c.focus);
    ASSERT_EQ(QApplication::activeWindow(), c.window);
    EXPECT_EQ(MessageBoxOwner(), c.window);
    EXPECT_EQ(ShowAndClose("Replace this occurrence?"), c.window);
    EXPECT_EQ(QApplication::activeWindow(), c.window);
    EXPECT_EQ(QApplication::focusWidget(), c.focus);
  }
  // Just after a dialog of the editor closed (as Replace's prompts come), while no window is active
  // yet, the box stands over the editor.
  {
    Activate(editor, *editorText);
    QDialog search(&editor);
    auto* searchField = new QLineEdit(&search);
    search.show();
    Activate(search, *searchField);
    search.hide();
    QApplication::processEvents();
    ASSERT_NE(QApplication::activeWindow(), &editor);
    // One box after another, the next asked for before the first is gone from the screen.
    EXPECT_EQ(ShowAndClose("Replace this occurrence?", false), &editor);
    EXPECT_EQ(ShowAndClose("Replace this occurrence?"), &editor);
    EXPECT_EQ(QApplication::activeWindow(), &editor);
    EXPECT_EQ(QApplication::focusWidget(), editorText);
  }
  // With none of its windows active, the main window owns the boxes; hidden, nothing does.
  QWidget elsewhere;
  elsewhere.show();
  Activate(elsewhere, elsewhere);
  elsewhere.hide();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  EXPECT_EQ(MessageBoxOwner(), &garden);
  garden.hide();
  EXPECT_EQ(MessageBoxOwner(), nullptr);
}

// A box asked for while a modal dialog runs stands over that dialog.
TEST_F(MessageBoxOwnerTest, ABoxFromAModalDialogStandsOverTheDialog) {
  QWidget garden;
  garden.show();
  SetMessageOwner(&garden);
  QDialog dialog(&garden);
  auto* field = new QLineEdit(&dialog);
  QWidget* owner = nullptr;
  QTimer::singleShot(0, [&] {
    field->setFocus();
    owner = ShowAndClose("Choose a file for the picture.");
    EXPECT_EQ(QApplication::focusWidget(), field);
    dialog.reject();
  });
  dialog.exec();
  EXPECT_EQ(owner, &dialog);
}

}  // namespace
}  // namespace quillora
