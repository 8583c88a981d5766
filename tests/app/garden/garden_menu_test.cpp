// garden_menu_test.cpp: the garden's menu and accelerators: every item's text and action, screens loaded and saved, and
// the dialogs' effects on the window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QImage>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/garden/command_table.h"
#include "app/garden/garden_menus.h"
#include "engine/screen_file.h"
#include "platform/help_window.h"
#include "platform/profile_file.h"
#include "settings/dialogs/breed_params_dlg.h"
#include "settings/dialogs/disp_params_dlg.h"
#include "settings/dialogs/screen_saver_config_dlg.h"
#include "app/views/export_picture_dlg.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

class GardenMenuTest : public GardenTest {
 protected:
  // Runs the command; the modal dialog it opens is handed to answer (which closes it; by default
  // it is cancelled). Returns the dialog's title, empty when none opened.
  QString WithModal(const std::function<void()>& run, std::function<void(QDialog&)> answer = {}) {
    QString title;
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [&title, poll, answer] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      poll->stop();
      title = dialog->windowTitle();
      if (answer)
        answer(*dialog);
      else
        dialog->reject();
    });
    poll->start();
    run();
    delete poll;
    return title;
  }
  static void Type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  void Trigger(int command) {
    QAction* item = Window().Menus()->Find(command);
    ASSERT_NE(item, nullptr) << command;
    ASSERT_TRUE(item->isEnabled()) << command;
    item->trigger();
  }
  std::string HelpPage() {
    HelpWindow* help = HelpWindowOf(&Window());
    return help ? help->CurrentPage().toStdString() : std::string();
  }
};

TEST_F(GardenMenuTest, EveryPopupHoldsItsItemsInOrder) {
  Open();
  struct Popup {
    const char* title;
    std::vector<std::pair<const char*, int>> items;  // a null text: a separator
  };
  const Popup popups[] = {
      {"&File",
       {{"&Load Screen...\tCtrl-L", 144},
        {"&Save Screen...\tCtrl-S", 145},
        {"&Export Picture...", 153},
        {nullptr, 0},
        {"&Create Screen Saver...\tCtrl-C", 147},
        {"Set &Desktop...\tCtrl-D", 148},
        {"&Unset Desktop", 150},
        {nullptr, 0},
        {"&Autograph View...\tCtrl-A", 149},
        {"&Gallery...\tCtrl-G", 154},
        {nullptr, 0},
        {"E&xit", 101}}},
      {"&Edit", {{"&Undo\tCtrl+Z", 151}, {"&Redo\tCtrl+Shift+Z", 152}}},
      {"&Display",
       {{"&4 Scrawlets", 110},
        {"&9 Scrawlets", 111},
        {"&16 Scrawlets", 112},
        {"&25 Scrawlets", 113},
        {nullptr, 0},
        {"Zoom &Out", 116},
        {"Zoom &In", 117},
        {nullptr, 0},
        {"&Display Parameters...", 115}}},
      {"&Breed", {{"&Breeding Parameters...", 103}, {"&Functions...", 104}, {"&Animate Parameters...", 146}}},
      {"&Help",
       {{"&Index\tF1", 114},
        {nullptr, 0},
        {"I&ntroduction", 107},
        {"&Button Bar", 106},
        {"Breeding &Parameters", 108},
        {"&Display", 141},
        {"&Functions", 109},
        {"A&nimate", 142},
        {"&View", 143},
        {nullptr, 0},
        {"&About Quillora...", 105}}},
  };
  for (const Popup& popup : popups) {
    SCOPED_TRACE(popup.title);
    QMenu* menu = Window().Menus()->Popup(popup.title);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(popup.items.size()));
    for (size_t i = 0; i < popup.items.size(); ++i) {
      const auto& [text, command] = popup.items[i];
      if (text == nullptr) {
        EXPECT_TRUE(actions[i]->isSeparator()) << i;
        continue;
      }
      EXPECT_EQ(actions[i]->text(), QString::fromUtf8(text));
      EXPECT_EQ(actions[i]->data().toInt(), command);
      // Undo and Redo wait for a history; everything else works at once.
      const bool historyItem = command == kUndoCommand || command == kRedoCommand;
      EXPECT_EQ(actions[i]->isEnabled(), !historyItem) << text;
    }
  }
  EXPECT_EQ(Window().Menus()->Find(kAnimateCommand)->text(), "&Animate");
}

TEST_F(GardenMenuTest, NoTwoItemsOfAMenuShareAnAccessKey) {
  Open();
  // A shared key only moves between its items: pressing it would not choose either.
  EXPECT_EQ(SharedAccessKeys(Window().menuBar()->actions()), "");
  // The help menu keeps the topic names its pages are listed under.
  for (const char* title : {"&File", "&Edit", "&Display", "&Breed"}) {
    QMenu* menu = Window().Menus()->Popup(title);
    ASSERT_NE(menu, nullptr) << title;
    EXPECT_EQ(SharedAccessKeys(menu->actions()), "") << title;
  }
}

TEST_F(GardenMenuTest, TheHelpIndexNamesEveryCommandAndEveryKey) {
  Open();
  QFile file(QStringLiteral(":/help/index.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString index = QString::fromUtf8(file.readAll());
  for (const char* title : {"&File", "&Edit", "&Breed"}) {
    for (QAction* item : Window().Menus()->Popup(title)->actions()) {
      if (item->isSeparator()) continue;
      const QString name = item->text().section(u'\t', 0, 0).remove(u'&');
      EXPECT_TRUE(index.contains(name)) << name.toStdString();
    }
  }
  for (const Accelerator& accelerator : MainAccelerators())
    EXPECT_TRUE(index.contains(QStringLiteral(">%1<").arg(QString::fromLatin1(accelerator.keys)))) << accelerator.keys;
}

TEST_F(GardenMenuTest, EveryMenuNumberReachesItsAction) {
  Open({.rows = 3, .columns = 3});
  MarkParent(0);
  struct Case {
    int command;
    const char* dialog;    // the title of the modal dialog it opens, or null
    const char* helpPage;  // the help page it shows, or null
  };
  const Case cases[] = {
      {kBreedingParametersCommand, "Breeding Parameters", nullptr},
      {kFunctionsCommand, "Function Weights", nullptr},
      {kDisplayParametersCommand, "Display Parameters", nullptr},
      {kAnimateParametersCommand, "Quillora Screen Saver Configuration", nullptr},
      {kAboutCommand, "About Quillora", nullptr},
      {kHelpIntroductionCommand, nullptr, "introduction.html"},
      {kHelpButtonBarCommand, nullptr, "buttons.html"},
      {kHelpBreedingParametersCommand, nullptr, "breeding.html"},
      {kHelpDisplayCommand, nullptr, "display.html"},
      {kHelpFunctionsCommand, nullptr, "functions.html"},
      {kHelpAnimateCommand, nullptr, "animate.html"},
      {kHelpViewCommand, nullptr, "view.html"},
      {kHelpIndexCommand, nullptr, "index.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const QString title = WithModal([&] { Trigger(c.command); });
    EXPECT_EQ(title, QString::fromLatin1(c.dialog ? c.dialog : ""));
    if (c.helpPage) {
      EXPECT_EQ(HelpPage(), c.helpPage);
      EXPECT_TRUE(HelpWindowOf(&Window())->isVisible());
    }
  }

  Trigger(kGrid4Command);
  EXPECT_EQ(Window().Breeder().Rows(), 4);
  EXPECT_EQ(Window().Breeder().Columns(), 4);
  Trigger(kGrid2Command);
  EXPECT_EQ(Window().Breeder().Rows(), 2);
  Trigger(kZoomInCommand);
  EXPECT_EQ(Window().Disp().Scale, 266);
  Trigger(kZoomOutCommand);
  EXPECT_EQ(Window().Disp().Scale, 399);

  Trigger(kLoadScreenCommand);
  Trigger(kSaveScreenCommand);
  Trigger(kAutographViewCommand);
  ASSERT_EQ(dialogs_.size(), 3u);
  EXPECT_EQ(dialogs_[0].caption, "Load Screen");
  EXPECT_FALSE(dialogs_[0].save);
  EXPECT_EQ(dialogs_[1].caption, "Save Screen As");
  EXPECT_TRUE(dialogs_[1].save);
  EXPECT_EQ(dialogs_[0].initialName, "*.scn");
  EXPECT_EQ(dialogs_[1].initialName, "*.scn");
  EXPECT_EQ(dialogs_[2].initialName, "*.src");  // Autograph View asks for a program file

  Trigger(kAnimateCommand);
  EXPECT_TRUE(Window().IsAnimating());
  Window().Menus()->Find(kAnimateCommand)->trigger();  // "Stop &Animate"
  EXPECT_FALSE(Window().IsAnimating());

  Trigger(kExitCommand);
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(GardenMenuTest, AcceleratorsWorkFromAnyPartOfTheWindow) {
  Open();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  std::vector<int> ran;
  // The commands still to come are bound here as their own work will bind them.
  for (int command : {kCreateScreenSaverCommand, kSetDesktopCommand, kAutographViewCommand, kGalleryCommand})
    Window().Commands()->Bind(command, [&ran, command] { ran.push_back(command); });
  Window().Menus()->UpdateEnabled();
  EXPECT_TRUE(Window().Menus()->Find(kSetDesktopCommand)->isEnabled());

  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int command;
  };
  const Case cases[] = {{Qt::Key_L, Qt::ControlModifier, kLoadScreenCommand},
                        {Qt::Key_S, Qt::ControlModifier, kSaveScreenCommand},
                        {Qt::Key_A, Qt::ControlModifier, kAutographViewCommand},
                        {Qt::Key_C, Qt::ControlModifier, kCreateScreenSaverCommand},
                        {Qt::Key_D, Qt::ControlModifier, kSetDesktopCommand},
                        {Qt::Key_G, Qt::ControlModifier, kGalleryCommand},
                        {Qt::Key_F1, Qt::NoModifier, kHelpIndexCommand}};
  for (QWidget* target : {static_cast<QWidget*>(&Pane(0)), Window().Area()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.command);
      ran.clear();
      dialogs_.clear();
      target->setFocus();
      QTest::keyClick(target, c.key, c.modifiers);
      if (c.command == kLoadScreenCommand || c.command == kSaveScreenCommand) {
        ASSERT_EQ(dialogs_.size(), 1u);
        EXPECT_EQ(dialogs_[0].save, c.command == kSaveScreenCommand);
      } else if (c.command == kHelpIndexCommand) {
        EXPECT_EQ(HelpPage(), "index.html");
        HelpWindowOf(&Window())->close();
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
      } else {
        EXPECT_EQ(ran, std::vector<int>{c.command});
      }
    }
  }
}

TEST(GardenMenusTest, ACommandWithoutAnActionIsDisabledAndItsKeysDoNothing) {
  QMainWindow window;
  std::vector<int> ran;
  GardenMenus menus(
      *window.menuBar(), [&ran](int command) { ran.push_back(command); },
      [](int command) { return command != kSetDesktopCommand; });
  menus.InstallAccelerators(window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_FALSE(menus.Find(kSetDesktopCommand)->isEnabled());
  EXPECT_TRUE(menus.Find(kCreateScreenSaverCommand)->isEnabled());
  QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(ran, std::vector<int>{kCreateScreenSaverCommand});
}

TEST_F(GardenMenuTest, SaveAppendsTheExtensionOnlyToANameWithoutADot) {
  Open();
  MarkParent(1);
  std::filesystem::create_directory(PathOf("my.screens"));
  struct Case {
    std::string chosen, written;
  };
  for (const Case& c : {Case{"garden", "garden.scn"}, Case{"garden.txt", "garden.txt"},
                        Case{"my.screens/garden", "my.screens/garden"}, Case{"two.dots.scn", "two.dots.scn"}}) {
    SCOPED_TRACE(c.chosen);
    chosenFile_ = PathOf(c.chosen);
    Window().Command(kSaveScreenCommand);
    EXPECT_TRUE(std::filesystem::exists(PathOf(c.written)));
    if (c.chosen != c.written) {
      EXPECT_FALSE(std::filesystem::exists(PathOf(c.chosen)));
    }
    int rows = 0, columns = 0;
    EXPECT_TRUE(ReadScreenHeader(PathOf(c.written), rows, columns));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 2);
  }
  EXPECT_TRUE(messages_.empty());  // none of them existed
}

TEST_F(GardenMenuTest, SavingOverAFileAsksFirst) {
  Open();
  WriteFile("old.scn", "kept");
  chosenFile_ = PathOf("old.scn");
  for (int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer);
    messages_.clear();
    answer_ = answer;
    Window().Command(kSaveScreenCommand);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Overwrite existing file?");
    EXPECT_EQ(messages_[0].title, "Quillora");
    EXPECT_EQ(messages_[0].style, MB_ICONQUESTION | MB_YESNO);
    EXPECT_EQ(ReadFile("old.scn") == "kept", answer == IDNO);
  }
}

TEST_F(GardenMenuTest, AFailedSaveSaysSo) {
  Open();
  std::filesystem::create_directory(PathOf("taken.scn"));  // a directory cannot be replaced by a file
  chosenFile_ = PathOf("taken");
  answer_ = IDYES;
  Window().Command(kSaveScreenCommand);
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].text, "Overwrite existing file?");
  EXPECT_EQ(messages_[1].title, "Screen Save Error");
  EXPECT_EQ(messages_[1].text, "Error saving screen: " + PathOf("taken.scn"));
}

TEST_F(GardenMenuTest, LoadShowsTheFileAndAppendsTheExtensionToANameWithoutADot) {
  Open();
  WriteFile("three.scn", "* 1 3 1  Circle 10 0  Forward 5 1  Turn 7");
  WriteFile("two.d", "* 1 2 0  Circle 20 1  Square 3");
  struct Case {
    std::string chosen;
    int columns;
    std::string first;
  };
  for (const Case& c : {Case{"three", 3, " Circle 10"}, Case{"two.d", 2, " Circle 20"}}) {
    SCOPED_TRACE(c.chosen);
    chosenFile_ = PathOf(c.chosen);
    Window().Command(kLoadScreenCommand);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Window().Breeder().Rows(), 1);
    EXPECT_EQ(Window().Breeder().Columns(), c.columns);
    EXPECT_EQ(Window().Disp().Columns, c.columns);
    EXPECT_EQ(Text(Cell(0)), c.first);
    EXPECT_EQ(Pane(c.columns - 1).geometry().width(), 400 / c.columns);
  }
  EXPECT_TRUE(Cell(1).IsParent());
  Window().Breeder().Undo();  // back to the first file's screen
  EXPECT_EQ(Window().Breeder().Columns(), 3);
  EXPECT_EQ(Text(Cell(0)), " Circle 10");
}

TEST_F(GardenMenuTest, AScreenThatFailsToLoadKeepsTheScreenShown) {
  Open({.rows = 2, .columns = 2});
  MarkParent(2);
  WriteFile("bad.scn", "* 3 3 1  Circle 10 0  Forward FOO");
  WriteFile("empty.scn", "");
  std::filesystem::create_directory(PathOf("folder.scn"));
  struct Case {
    std::string chosen;
    std::string why;
  };
  for (const Case& c : {Case{"bad", "Invalid Function Name: FOO"}, Case{"missing", "cannot be found"},
                        Case{"empty", "not a screen file"}, Case{"folder", "not a file"}}) {
    SCOPED_TRACE(c.chosen);
    messages_.clear();
    const GardenScreen* before = Window().Screen();
    const std::string program = Text(Cell(2));
    chosenFile_ = PathOf(c.chosen);
    Window().Command(kLoadScreenCommand);
    EXPECT_EQ(Window().Screen(), before);
    EXPECT_FALSE(Window().Breeder().History().CanUndo()) << "a failed load is no change";
    EXPECT_EQ(Window().Breeder().Rows(), 2);
    EXPECT_EQ(Window().Disp().Rows, 2);
    EXPECT_EQ(Text(Cell(2)), program);
    EXPECT_TRUE(Cell(2).IsParent());
    EXPECT_EQ(Pane(3).geometry(), QRect(201, 151, 200, 150));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, "Screen Load Error");
    EXPECT_EQ(messages_[0].text.rfind("Error loading screen: " + PathOf(c.chosen + ".scn") + "\n", 0), 0u)
        << messages_[0].text;
    EXPECT_NE(messages_[0].text.find(c.why), std::string::npos) << messages_[0].text;
  }
}

TEST_F(GardenMenuTest, DisplayParametersRebuildOrRelayoutTheGrid) {
  struct Case {
    const char* name;
    std::function<void(DispParamsDlg&)> answer;
    bool newScreen;
    int rows, columns, scale;
    bool reverse;
  };
  const Case cases[] = {
      {"Defaults then Cancel",
       [](DispParamsDlg& d) {
         d.DefaultsButton()->click();
         d.CancelButton()->click();
       },
       false, 3, 2, 500, false},
      {"rows 0, columns -3",
       [](DispParamsDlg& d) {
         Type(d.Edit(0), "0");
         Type(d.Edit(1), "-3");
         d.OkButton()->click();
       },
       true, 1, 1, 500, false},
      {"rows not a number, refused, then Cancel",
       [](DispParamsDlg& d) {
         Type(d.Edit(0), "lots");
         d.OkButton()->click();
         EXPECT_TRUE(d.isVisible());
         d.CancelButton()->click();
       },
       false, 3, 2, 500, false},
      {"scale only",
       [](DispParamsDlg& d) {
         Type(d.Edit(2), "250");
         d.OkButton()->click();
       },
       false, 3, 2, 250, false},
      {"reverse video",
       [](DispParamsDlg& d) {
         d.Switch(8)->click();
         d.OkButton()->click();
       },
       false, 3, 2, 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({.rows = 3, .columns = 2, .saveScreenOnExit = 0});
    Window().Disp().Scale = 500;
    Window().Relayout(true);
    MarkParent(4);
    const GardenScreen* before = Window().Screen();
    Scrawlet* parent = &Cell(4);
    const QString title = WithModal([&] { Window().Command(kDisplayParametersCommand); },
                                    [&](QDialog& dialog) { c.answer(static_cast<DispParamsDlg&>(dialog)); });
    EXPECT_EQ(title, "Display Parameters");
    EXPECT_EQ(Window().Screen() != before, c.newScreen);
    EXPECT_EQ(Window().Breeder().Rows(), c.rows);
    EXPECT_EQ(Window().Breeder().Columns(), c.columns);
    EXPECT_EQ(Pane(0).Scale(), static_cast<float>(c.scale));
    EXPECT_EQ(Window().ReverseNow(), c.reverse);
    EXPECT_EQ(&Cell(c.newScreen ? 0 : 4), parent);  // the parent is carried over
    Close();
  }
}

// What the user sets, by a dialog's OK or by a command, is in the settings file once the window
// has closed, and not before.
TEST_F(GardenMenuTest, WhatTheUserSetsIsStoredWhenTheWindowCloses) {
  struct Case {
    const char* name;
    int command;
    std::function<void(QDialog&)> answer;  // null: the command opens no dialog
    const char* section;
    const char* key;
    int16_t stored;
  };
  const Case cases[] = {
      {"Breeding Parameters", kBreedingParametersCommand,
       [](QDialog& d) {
         auto& breed = static_cast<BreedParamsDlg&>(d);
         Type(breed.Edit(0), "33");
         breed.OkButton()->click();
       },
       "BreedParams", "Draw Timeout", 33},
      {"Display Parameters", kDisplayParametersCommand,
       [](QDialog& d) {
         auto& display = static_cast<DispParamsDlg&>(d);
         Type(display.Edit(2), "250");
         display.OkButton()->click();
       },
       "DispParams", "Scale", 250},
      {"Animate Parameters", kAnimateParametersCommand,
       [](QDialog& d) {
         auto& config = static_cast<ScreenSaverConfigDlg&>(d);
         config.CrossoverButton(3)->click();
         config.Ok();
       },
       "AnParams", "Crossover", 3},
      {"Zoom In", kZoomInCommand, nullptr, "DispParams", "Scale", 266},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open({.saveScreenOnExit = 0});
    const std::string before = ReadFile("SCRAWLET.INI");
    if (c.answer)
      WithModal([&] { Window().Command(c.command); }, c.answer);
    else
      Window().Command(c.command);
    EXPECT_EQ(ReadFile("SCRAWLET.INI"), before) << "stored before the close";
    Close();
    EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, -1, "SCRAWLET.INI"), c.stored);
  }
}

TEST_F(GardenMenuTest, AnimateParametersApplyAtOnceWhileAnimating) {
  Open({.rows = 2, .columns = 2, .hideParents = 0});
  MarkParent(0);
  const std::string parent = Text(Cell(0));
  Window().Command(kAnimateCommand);
  RunIdle();
  ASSERT_TRUE(Window().IsAnimating());
  EXPECT_FALSE(Window().ReverseNow());

  // Reverse video on: the running animation draws in it at once, and keeps running.
  WithModal([&] { Window().Command(kAnimateParametersCommand); },
            [](QDialog& dialog) {
              auto& config = static_cast<ScreenSaverConfigDlg&>(dialog);
              config.ReverseVideoBox()->setChecked(true);
              config.Ok();
            });
  EXPECT_TRUE(Window().IsAnimating());
  EXPECT_TRUE(Window().ReverseNow());
  EXPECT_EQ(Window().An().ReverseVideo, 1);

  // Hide Parents on in Solo: the animation starts again under the new settings, and stopping it
  // brings the parent back.
  WithModal([&] { Window().Command(kAnimateParametersCommand); },
            [](QDialog& dialog) {
              auto& config = static_cast<ScreenSaverConfigDlg&>(dialog);
              config.HideParentsBox()->click();
              config.DisplayButton(2)->click();
              config.Ok();
            });
  EXPECT_TRUE(Window().IsAnimating());
  EXPECT_TRUE(Window().SoloOn());
  RunIdle();
  Window().Command(kAnimateCommand);
  EXPECT_FALSE(Window().IsAnimating());
  EXPECT_TRUE(Cell(0).IsParent());
  EXPECT_EQ(Text(Cell(0)), parent);
  EXPECT_FALSE(Window().ReverseNow());  // at rest the display's setting applies
}

// Undo and Redo are enabled exactly while the history has a step that way, and Ctrl+Z and
// Ctrl+Shift+Z reach them from anywhere in the window.
TEST_F(GardenMenuTest, UndoAndRedoFollowTheHistoryAndTheirKeys) {
  Open();
  Window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  MarkParent(0);
  QAction* undo = Window().Menus()->Find(kUndoCommand);
  QAction* redo = Window().Menus()->Find(kRedoCommand);
  ASSERT_NE(undo, nullptr);
  ASSERT_NE(redo, nullptr);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());

  const std::string before = Text(Cell(1));
  ClickButton(0, QLWindow::kMutate);
  RunIdle();
  const std::string bred = Text(Cell(1));
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());

  Pane(2).setFocus();
  QTest::keyClick(&Pane(2), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(Cell(1)), before);
  EXPECT_FALSE(undo->isEnabled());
  EXPECT_TRUE(redo->isEnabled());
  QTest::keyClick(Window().Area(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Text(Cell(1)), bred);
  EXPECT_TRUE(undo->isEnabled());
  EXPECT_FALSE(redo->isEnabled());
}

// Export Picture opens its dialog on what the last pane clicked shows, at that pane's size.
TEST_F(GardenMenuTest, ExportPictureTakesThePaneUnderTheLastClick) {
  Open({.rows = 2, .columns = 2});
  SetProgram(Cell(3), "(Forward 80)");
  Click(Pane(3));
  const QString title = WithModal([&] { Trigger(kExportPictureCommand); },
                                  [&](QDialog& dialog) {
                                    auto* export_ = dynamic_cast<ExportPictureDlg*>(&dialog);
                                    ASSERT_NE(export_, nullptr);
                                    EXPECT_EQ(export_->WidthBox()->value(), Pane(3).width());
                                    EXPECT_EQ(export_->HeightBox()->value(), Pane(3).height());
                                    // Cell 3 of a 2 x 2 grid: row 2, column 2, in reading order the last.
                                    EXPECT_EQ(export_->SubjectLabel()->text(), "Row 2, column 2 (parent)");
                                    EXPECT_EQ(export_->SubjectBox()->currentIndex(), 3);
                                    export_->FileEdit()->setText(QString::fromStdString(PathOf("cell3")));
                                    export_->WidthBox()->setValue(64);
                                    export_->HeightBox()->setValue(48);
                                    dialog.accept();
                                  });
  EXPECT_EQ(title, "Export Picture");
  const QImage picture(QString::fromStdString(PathOf("cell3.png")));
  ASSERT_EQ(picture.size(), QSize(64, 48));
  // The line from the centre to the right: ink on the middle row, right of the centre only.
  int inkRight = 0, inkLeft = 0;
  for (int x = 0; x < 64; ++x)
    if (x < 30 || x > 34) (x > 34 ? inkRight : inkLeft) += qGray(picture.pixel(x, 24)) < 128;
  EXPECT_GT(inkRight, 10);
  EXPECT_EQ(inkLeft, 0);
}

// Before any click Export Picture opens on the first parent in reading order, else on the first
// cell, and says which; every cell may be chosen instead.
TEST_F(GardenMenuTest, ExportPictureWithNothingClickedSaysWhichCellItTakes) {
  struct Case {
    const char* name;
    std::vector<int> parents;  // cells, column by column
    const char* opensOn;
  };
  for (const Case& c :
       {Case{"no parent", {}, "Row 1, column 1"}, Case{"parents in cells 1 and 3", {1, 3}, "Row 1, column 2 (parent)"},
        Case{"a parent in cell 6", {6}, "Row 1, column 3 (parent)"}}) {
    SCOPED_TRACE(c.name);
    Open({.rows = 3, .columns = 3, .saveScreenOnExit = 0});
    for (const int cell : c.parents) Cell(cell).parentFlag = 1;
    QStringList offered;
    WithModal([&] { Trigger(kExportPictureCommand); },
              [&](QDialog& dialog) {
                auto* export_ = dynamic_cast<ExportPictureDlg*>(&dialog);
                ASSERT_NE(export_, nullptr);
                EXPECT_EQ(export_->SubjectLabel()->text(), c.opensOn);
                EXPECT_EQ(export_->SubjectBox()->currentText(), c.opensOn);
                for (int i = 0; i < export_->SubjectBox()->count(); ++i) offered << export_->SubjectBox()->itemText(i);
                dialog.reject();
              });
    ASSERT_EQ(offered.size(), 9);
    EXPECT_TRUE(offered[1].startsWith("Row 1, column 2")) << offered[1].toStdString();
    EXPECT_TRUE(offered[3].startsWith("Row 2, column 1")) << offered[3].toStdString();
    Close();
  }
}

}  // namespace
}  // namespace quillora::testing
