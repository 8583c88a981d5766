// installation_commands_test.cpp: the garden's Create Screen Saver command (the parent check, the dialog and the screen
// it writes) and the title of Unset Desktop's answer.
#include "app/garden/saver_installation_commands.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/garden/garden_menus.h"
#include "engine/screen_file.h"
#include "settings/dialogs/make_screen_saver_dlg.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

using SaverInstallationCommandsTest = GardenTest;

// Fills in the Create Screen Saver dialog once it is open: the name, then OK.
void AnswerDialogWith(const QString& name) {
  QTimer::singleShot(0, [name] {
    auto* dialog = dynamic_cast<MakeScreenSaverDlg*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialog->NameEdit()->setText(name);
    dialog->OkButton()->click();
  });
}

TEST_F(SaverInstallationCommandsTest, WithoutAParentTheScreenIsRefusedAndNoDialogOpens) {
  Open();
  QTimer::singleShot(0, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  Window().Command(kCreateScreenSaverCommand);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Screen must have at least one parent with buttons");
  EXPECT_EQ(messages_[0].title, "Not a Valid ScreenSaver");
  EXPECT_EQ(messages_[0].style, static_cast<unsigned>(MB_OK));
}

TEST_F(SaverInstallationCommandsTest, TheScreenIsWrittenWhereTheSaverFindsItsBaseScreens) {
  Open();
  MarkParent(1);
  const std::string before = Text(Cell(1));
  ASSERT_FALSE(before.empty());
  AnswerDialogWith("MYGARDEN");
  Window().Command(kCreateScreenSaverCommand);
  EXPECT_TRUE(messages_.empty());
  const std::string written = PathOf("MYGARDEN.scn");
  ASSERT_TRUE(std::filesystem::exists(written));
  int rows = 0, columns = 0;
  ASSERT_TRUE(ReadScreenHeader(written, rows, columns));
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(columns, 2);
  // The marked parent's program is in the file.
  std::ifstream in(written);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find(before.substr(0, before.find(' ', 8))), std::string::npos) << before;
}

// Unset Desktop answers under its own name, refusing or not. Here it finds nothing to undo (no Set
// Desktop is recorded in the test's settings directory), or, run as root, refuses before it looks;
// either way the desktop's settings stay as they are.
TEST_F(SaverInstallationCommandsTest, UnsetDesktopAnswersUnderItsOwnName) {
  Open();
  Window().Command(kUnsetDesktopCommand);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Unset Desktop");
  EXPECT_FALSE(messages_[0].text.empty());
  EXPECT_EQ(messages_[0].text.find("is back as it was"), std::string::npos) << "nothing was there to undo";
}

}  // namespace
}  // namespace quillora::testing
