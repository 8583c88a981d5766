// source_edit_window_test.cpp: the source editor: its text, placement, menu, Draw, End of Expression, search and
// replace.
#include "settings/editor/source_edit_window.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QWindow>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/scrawlet_function_set.h"
#include "engine/breed_params.h"
#include "engine/scrawlet.h"
#include "tests/settings/dialog_test.h"
#include "tests/support/fake_pane.h"

namespace quillora {
namespace {

constexpr const char* kProgram = "PROG4 (Forward 20) (LOOP 3 (Circle 40)) (Turn 5) (Get_2)";

SearchRequest Finding(const QString& text, bool caseSensitive = false) {
  SearchRequest request;
  request.find = text;
  request.caseSensitive = caseSensitive;
  return request;
}

SearchRequest Replacing(const QString& text, const QString& with, bool caseSensitive = false, bool all = false,
                        bool prompt = false) {
  SearchRequest request = Finding(text, caseSensitive);
  request.replaceWith = with;
  request.replace = true;
  request.allOccurrences = all;
  request.promptOnReplace = prompt;
  return request;
}

class SourceEditWindowTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    params_.LoadPreset(BreedPreset::kCreate);
    params_.primitiveCount = static_cast<int16_t>(functions_.Count());
    scrawlet_ = std::make_unique<Scrawlet>(params_, functions_);
    std::istringstream in(kProgram);
    ASSERT_EQ(scrawlet_->Read(in, true).code, 0);
    scrawlet_->AdoptPane(std::make_unique<testing::FakePane>(7, *scrawlet_, panes_));
    paneWidget_ = std::make_unique<QWidget>();
    paneWidget_->setGeometry(0, 0, 200, 150);
  }
  void TearDown() override {
    paneWidget_.reset();  // and every editor with it
    DialogTest::TearDown();
  }

  SourceEditWindow& Open(bool writeParentheses = true) {
    return *new SourceEditWindow(*scrawlet_, paneWidget_.get(), writeParentheses);
  }
  std::string Program() {
    std::ostringstream out;
    scrawlet_->WriteText(out, kLayoutFlat);
    return out.str();
  }
  static void SetCaret(SourceEditWindow& editor, int position, int anchor = -1) {
    QTextCursor caret = editor.Editor().textCursor();
    caret.setPosition(anchor < 0 ? position : anchor);
    caret.setPosition(position, QTextCursor::KeepAnchor);
    editor.Editor().setTextCursor(caret);
  }
  static QString Selected(SourceEditWindow& editor) { return editor.Editor().textCursor().selectedText(); }

  ScrawletFunctionSet functions_;
  BreedParams params_;
  std::unique_ptr<Scrawlet> scrawlet_;
  testing::PaneLog panes_;
  std::unique_ptr<QWidget> paneWidget_;
};

TEST_F(SourceEditWindowTest, ShowsTheProgramInEitherLayoutStartingWithItsFirstNode) {
  const QString parenthesised = SourceText(*scrawlet_, true);
  EXPECT_TRUE(parenthesised.startsWith("(PROG4\n : (Forward\n :  : 20)\n : (LOOP")) << parenthesised.toStdString();
  EXPECT_TRUE(parenthesised.endsWith(" : Get_2)\n")) << parenthesised.toStdString();
  const QString indented = SourceText(*scrawlet_, false);
  EXPECT_TRUE(indented.startsWith("PROG4\n : Forward\n :  : 20\n")) << indented.toStdString();
  EXPECT_FALSE(indented.contains('(')) << indented.toStdString();
  EXPECT_FALSE(indented.contains('\r'));

  SourceEditWindow& editor = Open(false);
  EXPECT_EQ(editor.Editor().toPlainText(), indented);
  EXPECT_EQ(editor.windowTitle(), "Scrawlet Source Code");
}

TEST_F(SourceEditWindowTest, StandsOnTheHalfOfTheScreenAwayFromItsParent) {
  struct Case {
    QRect screen;
    int parentLeft;
    QRect expected;
  };
  const std::vector<Case> cases = {
      {{0, 0, 640, 480}, 0, {320, 15, 305, 450}},      {{0, 0, 640, 480}, 319, {320, 15, 305, 450}},
      {{0, 0, 640, 480}, 320, {0, 15, 305, 450}},      {{0, 0, 640, 480}, 600, {0, 15, 305, 450}},
      {{100, 50, 800, 600}, 499, {500, 65, 385, 570}}, {{100, 50, 800, 600}, 500, {100, 65, 385, 570}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parentLeft);
    EXPECT_EQ(PopupEditPlacement(c.screen, c.parentLeft), c.expected);
  }
  // A pane at the screen's left edge puts its editor in the right half; the placement is the
  // frame's, caption included, within the part of the screen windows may cover.
  paneWidget_->show();
  SourceEditWindow& editor = Open();
  editor.show();
  QCoreApplication::processEvents();
  const QRect available = paneWidget_->screen()->availableGeometry();
  EXPECT_EQ(editor.frameGeometry(), PopupEditPlacement(available, paneWidget_->mapToGlobal(QPoint(0, 0)).x()));
  EXPECT_NE(editor.frameGeometry(), editor.geometry()) << "a framed window";
  EXPECT_GE(editor.geometry().left(), available.center().x());
}

// The editor is a tool window of the window it edits for: the window manager keeps it in front of
// that window while the user clicks there.
TEST_F(SourceEditWindowTest, StaysInFrontOfTheWindowItEditsFor) {
  paneWidget_->show();
  SourceEditWindow& editor = Open();
  editor.show();
  EXPECT_EQ(editor.windowType(), Qt::Tool);
  ASSERT_NE(editor.windowHandle(), nullptr);
  EXPECT_EQ(editor.windowHandle()->transientParent(), paneWidget_->windowHandle());
}

// Alt and a letter opens the menu or runs the command of that access key, and types nothing into
// the text when no menu has it.
TEST_F(SourceEditWindowTest, AltWithALetterOpensTheMenusAndNeverTypes) {
  paneWidget_->show();
  SourceEditWindow& editor = Open();
  editor.show();
  editor.activateWindow();
  for (int pass = 0; pass < 100 && QApplication::activeWindow() != &editor; ++pass) QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &editor);
  editor.Editor().setFocus();
  const QString text = editor.Editor().toPlainText();
  for (const Qt::Key key : {Qt::Key_O, Qt::Key_N, Qt::Key_Q, Qt::Key_7}) {
    QTest::keyClick(&editor.Editor(), key, Qt::AltModifier);
    QTest::keyClick(&editor.Editor(), key, Qt::AltModifier | Qt::ShiftModifier);
  }
  EXPECT_EQ(editor.Editor().toPlainText(), text);

  const QList<QAction*> bar = editor.menuBar()->actions();
  struct Menu {
    Qt::Key key;
    QMenu* menu;
  };
  for (const Menu& m : {Menu{Qt::Key_S, bar[3]->menu()}, Menu{Qt::Key_E, bar[2]->menu()}}) {
    SCOPED_TRACE(m.menu->title().toStdString());
    QTest::keyClick(&editor.Editor(), m.key, Qt::AltModifier);
    EXPECT_TRUE(m.menu->isVisible());
    m.menu->close();
  }
  QTest::keyClick(&editor.Editor(), Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(scrawlet_->editedFlag, 1) << "Alt+D draws";
  EXPECT_EQ(editor.Editor().toPlainText(), text);
  QTest::keyClick(&editor.Editor(), Qt::Key_O);
  EXPECT_NE(editor.Editor().toPlainText(), text) << "without Alt the letter is text";
}

TEST_F(SourceEditWindowTest, HasTheWholeMenuEditCommands) {
  SourceEditWindow& editor = Open();
  struct Item {
    const char* text;
    int command;  // 0: a popup
  };
  const std::vector<Item> top = {
      {"E&xit", 120}, {"&Draw", 121}, {"&Edit", 0}, {"&Search", 0}, {"&End of Expression", 122}};
  const std::vector<Item> edit = {{"&Undo\tAlt+BkSp", 24325},     {"", -1},
                                  {"&Cut\tShift+Del", 24320},     {"C&opy\tCtrl+Ins", 24321},
                                  {"&Paste\tShift+Ins", 24322},   {"&Delete\tDel", 24323},
                                  {"C&lear All\tCtrl+Del", 24324}};
  const std::vector<Item> search = {{"&Find...", 24326}, {"&Replace...", 24327}, {"&Next", 24328}};
  auto expectItems = [](const QList<QAction*>& actions, const std::vector<Item>& items) {
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(items[i].text);
      if (items[i].command < 0) {
        EXPECT_TRUE(actions[i]->isSeparator());
        continue;
      }
      EXPECT_EQ(actions[i]->text(), items[i].text);
      if (items[i].command > 0) {
        EXPECT_EQ(actions[i]->data().toInt(), items[i].command);
      }
    }
  };
  const QList<QAction*> bar = editor.menuBar()->actions();
  expectItems(bar, top);
  ASSERT_EQ(bar.size(), 5);
  ASSERT_NE(bar[2]->menu(), nullptr);
  ASSERT_NE(bar[3]->menu(), nullptr);
  expectItems(bar[2]->menu()->actions(), edit);
  expectItems(bar[3]->menu()->actions(), search);
}

TEST_F(SourceEditWindowTest, DrawWithUnchangedTextReadsTheSameProgramBack) {
  const std::string before = Program();
  SourceEditWindow& editor = Open();
  editor.Action(PopupEditWindow::kDraw)->trigger();
  EXPECT_EQ(Program(), before);
  EXPECT_EQ(scrawlet_->editedFlag, 1);
  EXPECT_EQ(panes_.events, std::vector<std::string>{"repaint 7"});
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SourceEditWindowTest, DrawTakesAnEditedProgram) {
  SourceEditWindow& editor = Open(false);
  editor.Editor().setPlainText("LOOP 4\n : Square 30");
  ASSERT_TRUE(editor.Draw());
  EXPECT_EQ(Program(), " LOOP 4 Square 30");
  EXPECT_EQ(scrawlet_->editedFlag, 1);
}

TEST_F(SourceEditWindowTest, TextThatDoesNotReadLeavesTheScrawletAndPointsAtTheFault) {
  struct Case {
    QString text;
    std::string message;
    QString selected;  // what the caret ends on
    int caret;
  };
  const std::vector<Case> cases = {
      {"(PROG4 (Forward 20) (Turn 5) (Circle 3) (Get_2)", "Un-closed Parenthesis", "", 47},
      {"PROG4 (Forward 20) (Turn 5) (Bogus 3) (Get_2)", "Invalid Function Name: Bogus", "Bogus", 34},
      {"LOOP 3 (Circle 300)", "Number Out of Bounds: 300", "300", 18},
      {"LOOP 3", "Not Enough Arguments: ", "", 6},
  };
  const std::string before = Program();
  SourceEditWindow& editor = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    editor.Editor().setPlainText(c.text);
    EXPECT_FALSE(editor.Draw());
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Load Error: " + c.message});
    EXPECT_EQ(Program(), before);
    EXPECT_EQ(scrawlet_->editedFlag, 0);
    EXPECT_TRUE(panes_.events.empty());
    EXPECT_EQ(Selected(editor), c.selected);
    EXPECT_EQ(editor.Editor().textCursor().position(), c.caret);
    EXPECT_EQ(editor.Editor().toPlainText(), c.text);  // kept for correction
  }
}

TEST_F(SourceEditWindowTest, EndOfExpressionMovesTheCaretToTheEndOfTheExpressionUnderIt) {
  SourceEditWindow& editor = Open();
  const QString text = editor.Editor().toPlainText();
  struct Case {
    const char* under;
    qsizetype end;
  };
  const qsizetype after40 = text.indexOf("40))") + 2;
  for (const Case& c : {Case{"LOOP", after40 + 2}, Case{"Circle", after40 + 1}, Case{"Turn", text.indexOf("5)") + 2},
                        Case{"Get_2", text.indexOf("Get_2") + 5}, Case{"PROG4", text.size() - 1}}) {
    SCOPED_TRACE(c.under);
    SetCaret(editor, static_cast<int>(text.indexOf(c.under)) + 1);
    editor.Action(PopupEditWindow::kEndOfExpression)->trigger();
    EXPECT_EQ(editor.Editor().textCursor().position(), c.end);
    EXPECT_FALSE(editor.Editor().textCursor().hasSelection());
  }
}

TEST_F(SourceEditWindowTest, ClosingWithoutDrawLeavesTheScrawletAsItWas) {
  const std::string before = Program();
  QPointer<SourceEditWindow> editor = &Open();
  editor->Editor().setPlainText("Circle 10");
  editor->Action(PopupEditWindow::kExit)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(Program(), before);
  EXPECT_EQ(scrawlet_->editedFlag, 0);
  EXPECT_TRUE(messages_.empty());  // nothing is asked
}

TEST_F(SourceEditWindowTest, SeveralEditorsOpenAtOnceCloseWithTheirParent) {
  QPointer<SourceEditWindow> first = &Open(), second = &Open(false);
  EXPECT_NE(first.data(), second.data());
  paneWidget_.reset();
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
}

TEST_F(SourceEditWindowTest, EditCommandsWorkOnTheText) {
  SourceEditWindow& editor = Open(false);
  editor.Editor().setPlainText("Circle 10");
  QAction* undo = editor.Action(PopupEditWindow::kUndo);
  EXPECT_FALSE(editor.Action(PopupEditWindow::kCut)->isEnabled());  // nothing selected

  SetCaret(editor, 6, 0);
  EXPECT_TRUE(editor.Action(PopupEditWindow::kDelete)->isEnabled());
  editor.Action(PopupEditWindow::kDelete)->trigger();
  EXPECT_EQ(editor.Editor().toPlainText(), " 10");
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_EQ(editor.Editor().toPlainText(), "Circle 10");

  editor.Action(PopupEditWindow::kClearAll)->trigger();
  EXPECT_EQ(editor.Editor().toPlainText(), "");
  undo->trigger();
  EXPECT_EQ(editor.Editor().toPlainText(), "Circle 10");

  SetCaret(editor, 9, 7);
  editor.Action(PopupEditWindow::kCut)->trigger();
  EXPECT_EQ(editor.Editor().toPlainText(), "Circle ");
  SetCaret(editor, 0);
  editor.Action(PopupEditWindow::kPaste)->trigger();
  EXPECT_EQ(editor.Editor().toPlainText(), "10Circle ");
  SetCaret(editor, 2, 0);
  editor.Action(PopupEditWindow::kCopy)->trigger();
  SetCaret(editor, 9);
  editor.Action(PopupEditWindow::kPaste)->trigger();
  EXPECT_EQ(editor.Editor().toPlainText(), "10Circle 10");
}

TEST_F(SourceEditWindowTest, FindsWithOrWithoutCaseAndNextRepeats) {
  SourceEditWindow& editor = Open(false);
  editor.Editor().setPlainText("Circle circle CIRCLE");
  EditSearch& search = editor.Search();
  ASSERT_TRUE(search.Run(Finding("circle")));
  EXPECT_EQ(editor.Editor().textCursor().selectionStart(), 0);
  editor.Action(PopupEditWindow::kNext)->trigger();
  EXPECT_EQ(editor.Editor().textCursor().selectionStart(), 7);
  ASSERT_TRUE(search.Next());
  EXPECT_EQ(editor.Editor().textCursor().selectionStart(), 14);
  EXPECT_FALSE(search.Next());
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Search: \"circle\" not found."});
  EXPECT_EQ(editor.Editor().textCursor().selectionStart(), 14);  // the last one stays selected

  SetCaret(editor, 0);
  ASSERT_TRUE(search.Run(Finding("CIRCLE", true)));
  EXPECT_EQ(editor.Editor().textCursor().selectionStart(), 14);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(SourceEditWindowTest, ReplacesTheNextOrEveryOccurrenceAskingWhenToldTo) {
  SourceEditWindow& editor = Open(false);
  EditSearch& search = editor.Search();
  editor.Editor().setPlainText("Circle 10 circle 20 Circle 30");

  ASSERT_TRUE(search.Run(Replacing("circle", "Square")));
  EXPECT_EQ(editor.Editor().toPlainText(), "Square 10 circle 20 Circle 30");
  ASSERT_TRUE(search.Next());
  EXPECT_EQ(editor.Editor().toPlainText(), "Square 10 Square 20 Circle 30");

  editor.Editor().setPlainText("Circle 10 circle 20 Circle 30");
  SetCaret(editor, 29);  // every occurrence, wherever the caret is
  ASSERT_TRUE(search.Run(Replacing("Circle", "Square", true, true)));
  EXPECT_EQ(editor.Editor().toPlainText(), "Square 10 circle 20 Square 30");
  editor.Action(PopupEditWindow::kUndo)->trigger();  // one step undoes them all
  EXPECT_EQ(editor.Editor().toPlainText(), "Circle 10 circle 20 Circle 30");

  // Prompted: yes, no, then cancel.
  std::deque<int> answers = {IDYES, IDNO, IDCANCEL};
  std::vector<std::string> asked;
  SetMessageHook([&](const MessageRequest& request) {
    asked.push_back(request.title + ": " + request.text);
    const int answer = answers.empty() ? IDCANCEL : answers.front();
    if (!answers.empty()) answers.pop_front();
    return answer;
  });
  editor.Editor().setPlainText("Circle Circle Circle Circle");
  search.Run(Replacing("circle", "Ring", false, true, true));
  EXPECT_EQ(editor.Editor().toPlainText(), "Ring Circle Circle Circle");
  EXPECT_EQ(asked, std::vector<std::string>(3, "Replace: Replace this occurrence?"));
  // Text that is not there: the replacement says so.
  asked.clear();
  search.Run(Replacing("Oval", "Ring"));
  EXPECT_EQ(asked, std::vector<std::string>{"Replace: \"Oval\" not found."});
}

TEST_F(SourceEditWindowTest, SearchDialogsAskForWhatTheyNeed) {
  SourceEditWindow& editor = Open();
  SearchDialog find(&editor, Finding("LOOP", true), false);
  EXPECT_EQ(find.windowTitle(), "Search");
  EXPECT_EQ(find.replaceText(), nullptr);
  EXPECT_EQ(find.caseSensitive()->text(), "Case &Sensitive");
  EXPECT_EQ(find.Request().find, "LOOP");
  EXPECT_TRUE(find.Request().caseSensitive);
  EXPECT_FALSE(find.Request().replace);

  SearchDialog replace(&editor, {}, true);
  EXPECT_EQ(replace.windowTitle(), "Replace");
  EXPECT_EQ(replace.allOccurrences()->text(), "&All Occurrences");
  EXPECT_EQ(replace.promptOnReplace()->text(), "&Prompt On Replace");
  replace.findText()->setText("Turn");
  replace.replaceText()->setText("TurnTo");
  replace.allOccurrences()->setChecked(true);
  replace.promptOnReplace()->setChecked(true);
  const SearchRequest request = replace.Request();
  EXPECT_EQ(request.find, "Turn");
  EXPECT_EQ(request.replaceWith, "TurnTo");
  EXPECT_TRUE(request.replace);
  EXPECT_TRUE(request.allOccurrences);
  EXPECT_TRUE(request.promptOnReplace);
  EXPECT_FALSE(request.caseSensitive);
}

}  // namespace
}  // namespace quillora
