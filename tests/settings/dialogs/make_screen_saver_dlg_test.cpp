// make_screen_saver_dlg_test.cpp: tests of "Create Screen Saver": its list, its name, OK's rule, overwriting and
// Cancel.
#include "settings/dialogs/make_screen_saver_dlg.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/settings/dialog_test.h"

namespace quillora {
namespace {

class MakeScreenSaverDlgTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    for (const char* name : {"trees.scn", "STARS.scn", "Mosaic.SCN", "notes.txt", ".hidden.scn", "SCRAWLET.SCN"})
      WriteFile(name, "old");
    std::filesystem::create_directory(PathOf("folder.scn"));
    SetMessageHook([this](const MessageRequest& request) {
      messages_.push_back(request);
      return answer_;
    });
  }

  // The dialog, writing "new" into the file it is given.
  std::unique_ptr<MakeScreenSaverDlg> MakeDialog() {
    auto dialog = std::make_unique<MakeScreenSaverDlg>([this](const std::string& path) {
      writes_.push_back(path);
      std::ofstream(path) << "new";
      return writeSucceeds_;
    });
    dialog->show();
    return dialog;
  }

  int answer_ = IDYES;
  bool writeSucceeds_ = true;
  std::vector<std::string> writes_;
};

TEST_F(MakeScreenSaverDlgTest, ListsTheScreenFilesSortedAndOkFollowsTheName) {
  auto dialog = MakeDialog();
  EXPECT_EQ(dialog->windowTitle(), "Create Screen Saver");
  QStringList listed;
  for (int i = 0; i < dialog->FileList()->count(); ++i) listed << dialog->FileList()->item(i)->text();
  EXPECT_EQ(listed, (QStringList{"Mosaic.SCN", "STARS.scn", "trees.scn"}));
  EXPECT_FALSE(dialog->OkButton()->isEnabled());
  QTest::keyClicks(dialog->NameEdit(), "MINE");
  EXPECT_TRUE(dialog->OkButton()->isEnabled());
  for (int i = 0; i < 4; ++i) QTest::keyClick(dialog->NameEdit(), Qt::Key_Backspace);
  EXPECT_FALSE(dialog->OkButton()->isEnabled());
}

TEST_F(MakeScreenSaverDlgTest, TheNameStaysAStemTheSaverCanTakeBack) {
  auto dialog = MakeDialog();
  QTest::keyClicks(dialog->NameEdit(), "a/b\\c..d");
  EXPECT_EQ(dialog->NameEdit()->text(), "ab\\c..d");
  dialog->NameEdit()->clear();
  QTest::keyClicks(dialog->NameEdit(), ".x");
  EXPECT_EQ(dialog->NameEdit()->text(), "x");
  dialog->NameEdit()->clear();
  QTest::keyClicks(dialog->NameEdit(), "ABCDEFGHIJKLMNOPQRS");
  EXPECT_EQ(dialog->NameEdit()->text(), "ABCDEFGHIJKLMNO");
  // The garden's automatic screen is not offered and cannot be written over.
  dialog->NameEdit()->clear();
  QTest::keyClicks(dialog->NameEdit(), "scrawlet");
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(writes_.empty());
  QTest::keyClicks(dialog->NameEdit(), "s");
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  EXPECT_EQ(writes_, std::vector<std::string>{PathOf("scrawlets.scn")});
}

TEST_F(MakeScreenSaverDlgTest, ANewNameIsWrittenWithoutAQuestion) {
  const std::string workingDirectory = std::filesystem::current_path().string();
  auto dialog = MakeDialog();
  QTest::keyClicks(dialog->NameEdit(), "GARDEN1 ");
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(messages_.empty());
  ASSERT_EQ(writes_.size(), 1u);
  EXPECT_EQ(writes_[0], PathOf("GARDEN1.scn"));  // trailing blanks dropped
  EXPECT_EQ(dialog->WrittenPath(), PathOf("GARDEN1.scn"));
  EXPECT_EQ(std::filesystem::current_path().string(), workingDirectory);
}

TEST_F(MakeScreenSaverDlgTest, ASelectedFileIsOfferedAndNoLeavesItUntouched) {
  auto dialog = MakeDialog();
  dialog->FileList()->setCurrentRow(2);
  EXPECT_EQ(dialog->NameEdit()->text(), "trees");
  EXPECT_TRUE(dialog->OkButton()->isEnabled());
  answer_ = IDNO;
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Overwrite existing file?");
  EXPECT_EQ(messages_[0].title, "Quillora");
  EXPECT_EQ(messages_[0].style, static_cast<unsigned>(MB_ICONQUESTION | MB_YESNO));
  EXPECT_TRUE(writes_.empty());
  EXPECT_EQ(ReadFile("trees.scn"), "old");
  EXPECT_FALSE(dialog->isVisible());  // closed all the same
}

TEST_F(MakeScreenSaverDlgTest, ADoubleClickConfirmsAndYesReplacesTheFileOfAnyCase) {
  auto dialog = MakeDialog();
  QListWidget* list = dialog->FileList();
  list->setCurrentRow(0);
  emit list->itemDoubleClicked(list->item(0));
  ASSERT_EQ(messages_.size(), 1u);
  ASSERT_EQ(writes_.size(), 1u);
  EXPECT_EQ(writes_[0], PathOf("Mosaic.SCN"));
  EXPECT_EQ(ReadFile("Mosaic.SCN"), "new");

  // A name typed in another case replaces the file the saver would load, not a second one.
  messages_.clear();
  writes_.clear();
  auto again = MakeDialog();
  QTest::keyClicks(again->NameEdit(), "stars");
  QTest::mouseClick(again->OkButton(), Qt::LeftButton);
  EXPECT_EQ(messages_.size(), 1u);
  ASSERT_EQ(writes_.size(), 1u);
  EXPECT_EQ(writes_[0], PathOf("STARS.scn"));
}

TEST_F(MakeScreenSaverDlgTest, CancelWritesNothingAndAFailedWriteIsReported) {
  {
    auto dialog = MakeDialog();
    QTest::keyClicks(dialog->NameEdit(), "NEVER");
    QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(writes_.empty());
    EXPECT_FALSE(std::filesystem::exists(PathOf("NEVER.scn")));
  }
  writeSucceeds_ = false;
  auto dialog = MakeDialog();
  QTest::keyClicks(dialog->NameEdit(), "FAILS");
  QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Screen Save Error");
  EXPECT_EQ(dialog->WrittenPath(), "");
}

}  // namespace
}  // namespace quillora
