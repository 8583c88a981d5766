// file_dialogs_test.cpp: file dialogs open where a file of their kind was last chosen, across runs, and take a name typed without its extension.
#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/profile_file.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

class RememberedDirectories : public TemporarySettingsDirectory {
 protected:
  void SetUp() override {
    TemporarySettingsDirectory::SetUp();
    for (const char* folder : {"shots", "programs", "other"}) std::filesystem::create_directory(PathOf(folder));
    SetFileDialogHook([this](const FileDialogRequest& request) {
      requests_.push_back(request);
      return answer_;
    });
  }
  void TearDown() override {
    SetFileDialogHook({});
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
};

TEST_F(RememberedDirectories, ScreensAndProgramsEachOpenWhereTheirKindWasLastChosen) {
  EXPECT_EQ(Open("*.scn", PathOf("shots/a.scn")), "");
  EXPECT_EQ(Open("*.src", PathOf("programs/tree.src")), "");  // programs have a place of their own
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
  EXPECT_EQ(Open("*.scn", std::nullopt), "");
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
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "file_dialogs_test";
      static char* argv[] = {name, nullptr};
      static QApplication app(argc, argv);
    }
  }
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

TEST_F(TypedIntoTheDialog, ASavedNameComesBackAsTyped) {
  // Its caller gives a name without a dot the extension.
  EXPECT_EQ(Choose({true, {}, "*.scn"}, PathOf("new")), PathOf("new"));
  EXPECT_EQ(Choose({true, {}, "*.scn"}, PathOf("new.txt")), PathOf("new.txt"));
}

}  // namespace
}  // namespace quillora
