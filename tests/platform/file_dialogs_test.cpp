// file_dialogs_test.cpp: file dialogs open where a file of their kind was last chosen, across runs, and take a name
// typed without its extension.
#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/failure_report.h"
#include "platform/profile_file.h"
#include "platform/show_message.h"
#include "tests/support/profile_record_checks.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

class RememberedDirectories : public TemporarySettingsDirectory {
 protected:
  void SetUp() override {
    TemporarySettingsDirectory::SetUp();
    for (const char* folder : {"shots", "programs", "other", "home"}) std::filesystem::create_directory(PathOf(folder));
    if (const char* home = std::getenv("HOME")) home_ = home;
    setenv("HOME", PathOf("home").c_str(), 1);
    SetFileDialogHook([this](const FileDialogRequest& request) {
      requests_.push_back(request);
      if (whileOpen_) whileOpen_();
      return answer_;
    });
  }
  void TearDown() override {
    SetFileDialogHook({});
    if (home_)
      setenv("HOME", home_->c_str(), 1);
    else
      unsetenv("HOME");
    TemporarySettingsDirectory::TearDown();
  }
  // The directory the dialog opened in.
  std::string Open(const char* pattern, std::optional<std::string> answer) {
    answer_ = std::move(answer);
    ChooseFile(nullptr, {false, {}, pattern});
    return requests_.back().directory;
  }

  std::vector<FileDialogRequest> requests_;
  std::optional<std::string> answer_;
  std::function<void()> whileOpen_;  // what happens while the dialog is up
  std::optional<std::string> home_;  // $HOME as the test found it
};

TEST_F(RememberedDirectories, ScreensAndProgramsEachOpenWhereTheirKindWasLastChosen) {
  // The first time, screens open in the settings directory, where the delivered screens are, and
  // programs in the home directory.
  EXPECT_EQ(Open("*.scn", PathOf("shots/a.scn")), directory_);
  EXPECT_EQ(Open("*.src", PathOf("programs/tree.src")), PathOf("home"));  // programs have a place of their own
  EXPECT_EQ(Open("*.scn", std::nullopt), PathOf("shots"));
  EXPECT_EQ(Open("*.src", PathOf("other/leaf.src")), PathOf("programs"));
  EXPECT_EQ(Open("*.SRC", std::nullopt), PathOf("other"));  // a cancelled dialog changes nothing
  EXPECT_EQ(Open("*.scn", std::nullopt), PathOf("shots"));

  // Kept in the settings file, so the next run opens there too.
  EXPECT_EQ(GetPrivateProfileString("FileDialogs", "Screens", "", 4096, "SCRAWLET.INI"), PathOf("shots"));
  EXPECT_EQ(GetPrivateProfileString("FileDialogs", "Programs", "", 4096, "SCRAWLET.INI"), PathOf("other"));

  // Other kinds of file are not remembered; a directory that has gone is forgotten.
  EXPECT_EQ(Open("*", PathOf("other/notes.txt")), "");
  EXPECT_EQ(Open("*", std::nullopt), "");
  std::filesystem::remove(PathOf("shots/a.scn"));
  std::filesystem::remove(PathOf("shots"));
  EXPECT_EQ(Open("*.scn", std::nullopt), directory_);
}

TEST_F(RememberedDirectories, TheFoldersAreOneRecordStoredWhole) {
  {
    FileDialogFolders folders;
    EXPECT_EQ(FieldTexts(folders), DefaultTexts(folders));
    SetDistinctValues(folders);
    ASSERT_TRUE(folders.Store());
  }
  EXPECT_EQ(ReadFile("SCRAWLET.INI"), "[FileDialogs]\nScreens=value 1\nPrograms=value 2\n");
  FileDialogFolders again;
  EXPECT_EQ(again.Screens, "value 1");
  EXPECT_EQ(again.Programs, "value 2");
  EXPECT_EQ(again.Folder("Screens"), &again.Screens);
  EXPECT_EQ(again.Folder("Programs"), &again.Programs);
  EXPECT_EQ(again.Folder(""), nullptr);

  // A choice stores both folders, keeping the other kind's as the file holds it when the dialog
  // closes: another program may have stored it meanwhile.
  whileOpen_ = [this] {
    ASSERT_TRUE(WritePrivateProfileString("FileDialogs", "Programs", PathOf("other"), "SCRAWLET.INI"));
  };
  Open("*.scn", PathOf("shots/a.scn"));
  EXPECT_EQ(ReadFile("SCRAWLET.INI"),
            "[FileDialogs]\nScreens=" + PathOf("shots") + "\nPrograms=" + PathOf("other") + "\n");
}

TEST_F(RememberedDirectories, AFolderThatCannotBeStoredIsToldOnceAndTheChoiceStands) {
  std::vector<std::string> reports;
  SetFailureSink([&](const std::string&, const std::string& text, FailureKind) { reports.push_back(text); });
  std::filesystem::create_directory(PathOf("SCRAWLET.INI"));
  answer_ = PathOf("shots/a.scn");
  EXPECT_EQ(ChooseFile(nullptr, {false, {}, "*.scn"}), PathOf("shots/a.scn"));
  SetFailureSink({});
  EXPECT_EQ(reports, std::vector<std::string>{"The settings could not be saved in " + PathOf("SCRAWLET.INI") +
                                              ": it is not a regular file"});
}

TEST(RememberedDirectoryKey, FollowsTheExtensionOfThePattern) {
  EXPECT_EQ(RememberedDirectoryKey("*.scn"), "Screens");
  EXPECT_EQ(RememberedDirectoryKey("*.Scn"), "Screens");
  EXPECT_EQ(RememberedDirectoryKey("*.src"), "Programs");
  EXPECT_EQ(RememberedDirectoryKey("*"), "");
  EXPECT_EQ(RememberedDirectoryKey(""), "");
}

// The real dialog, as the user works it: a name typed into its file name field, then Enter.
class TypedIntoTheDialog : public TemporarySettingsDirectory {
 protected:
  void MakeFile(const char* name) const { std::ofstream(PathOf(name)) << "x"; }

  // What the dialog gives for the typed name; refused_ tells whether it said the file is not there.
  std::optional<std::string> Choose(FileDialogRequest request, const std::string& typed) {
    refused_ = false;
    bool entered = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        refused_ = true;
        box->done(QMessageBox::Ok);
      } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        if (entered) {
          if (refused_) dialog->reject();  // it kept the name back
          return;
        }
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromStdString(typed));
        entered = true;
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      }
    });
    poll.start();
    return ChooseFile(nullptr, std::move(request));
  }

  bool refused_ = false;
};

TEST_F(TypedIntoTheDialog, AnOpenedFileMayBeNamedWithoutItsExtension) {
  MakeFile("mine.scn");
  MakeFile("tree.src");
  EXPECT_EQ(Choose({false, {}, "*.scn"}, PathOf("mine")), PathOf("mine.scn"));
  EXPECT_EQ(Choose({false, {}, "*.scn"}, PathOf("mine.scn")), PathOf("mine.scn"));
  EXPECT_EQ(Choose({false, {}, "*.src"}, PathOf("tree")), PathOf("tree.src"));
  EXPECT_FALSE(refused_);
  // A name that is not there with the extension either is refused by the dialog itself.
  EXPECT_EQ(Choose({false, {}, "*.scn"}, PathOf("nosuch")), std::nullopt);
  EXPECT_TRUE(refused_);
}

// The first screen dialog opens beside the delivered screens, and their names may be typed in any
// letter case, with or without the extension.
TEST_F(TypedIntoTheDialog, TheFirstScreenDialogFindsTheDeliveredScreensByTheirNamesInAnyCase) {
  MakeFile("TREES.scn");
  MakeFile("Stars.scn");
  MakeFile("stars.scn.txt");
  EXPECT_EQ(Choose({false, {}, "*.scn"}, "trees"), PathOf("TREES.scn"));
  EXPECT_FALSE(refused_);
  EXPECT_EQ(Choose({false, {}, "*.scn"}, "STARS.SCN"), PathOf("Stars.scn"));
  EXPECT_EQ(Choose({false, {}, "*.scn"}, "stars"), PathOf("Stars.scn"));
  EXPECT_EQ(Choose({false, {}, "*.scn"}, "tree"), std::nullopt);
  EXPECT_TRUE(refused_);
}

TEST_F(TypedIntoTheDialog, ASavedNameComesBackAsTyped) {
  // Its caller gives a name without a dot the extension.
  EXPECT_EQ(Choose({true, {}, "*.scn"}, PathOf("new")), PathOf("new"));
  EXPECT_EQ(Choose({true, {}, "*.scn"}, PathOf("new.txt")), PathOf("new.txt"));
}

// What stands at the path before a save, the user's answer, and whether the save may go ahead.
struct OverwriteCase {
  const char* name;
  enum { kNothing, kFile, kDirectory, kUnderAFile } made;
  int answer;
  bool asked;
  bool mayOverwrite;
};

class Overwriting : public TemporarySettingsDirectory, public ::testing::WithParamInterface<OverwriteCase> {
 protected:
  void TearDown() override {
    SetMessageHook({});
    TemporarySettingsDirectory::TearDown();
  }
};

TEST_P(Overwriting, AsksUnlessTheFileIsNotThere) {
  const OverwriteCase& c = GetParam();
  std::string path = PathOf("target.scn");
  if (c.made == OverwriteCase::kFile || c.made == OverwriteCase::kUnderAFile) std::ofstream(path) << "x";
  if (c.made == OverwriteCase::kDirectory) std::filesystem::create_directory(path);
  if (c.made == OverwriteCase::kUnderAFile) path += "/inside.scn";
  std::vector<MessageRequest> asked;
  SetMessageHook([&](const MessageRequest& request) {
    asked.push_back(request);
    return c.answer;
  });
  EXPECT_EQ(MayOverwrite(path), c.mayOverwrite);
  ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
  if (c.asked) {
    EXPECT_EQ(asked[0].text, "Overwrite existing file?");
    EXPECT_EQ(asked[0].title, "Quillora");
    EXPECT_EQ(asked[0].style, static_cast<unsigned>(MB_ICONQUESTION | MB_YESNO));
  }
}

// Only a file reported as not found counts as absent: a failed existence test asks too.
INSTANTIATE_TEST_SUITE_P(
    MayOverwrite, Overwriting,
    ::testing::Values(OverwriteCase{"nothing_there", OverwriteCase::kNothing, IDNO, false, true},
                      OverwriteCase{"a_file_and_yes", OverwriteCase::kFile, IDYES, true, true},
                      OverwriteCase{"a_file_and_no", OverwriteCase::kFile, IDNO, true, false},
                      OverwriteCase{"a_directory_and_no", OverwriteCase::kDirectory, IDNO, true, false},
                      OverwriteCase{"a_path_through_a_file", OverwriteCase::kUnderAFile, IDYES, true, true}),
    [](const ::testing::TestParamInfo<OverwriteCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quillora
