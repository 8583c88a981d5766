// autograph_dlg_test.cpp: the autograph card: its name, its fields and their "|" refusal, OK, Cancel and Set Default,
// and the two ways it opens.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QImage>
#include <QTest>
#include <deque>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "app/garden/garden_menus.h"
#include "app/views/max_ql_window.h"
#include "engine/scrawlet.h"
#include "platform/carried_program.h"
#include "platform/picture_export.h"
#include "platform/profile_file.h"
#include "platform/settings_directory.h"
#include "settings/records/autograph.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

using namespace std::string_literals;

class AutographDlgTest : public GardenTest {
 protected:
  // A card on a file of the settings directory, over the garden opened by the test.
  std::unique_ptr<AutographDlg> MakeCard(const std::string& name, bool newAutograph) {
    return std::make_unique<AutographDlg>(&Window(), Window(), std::make_unique<Scrawlet>(Cell(0)), 400.0f,
                                          PathOf(name), newAutograph);
  }
  void SetDefaultAutograph() {
    for (auto [key, value] : {std::pair{"Name", "Ann Lee"},
                              {"Add1", "1 Elm St"},
                              {"Add2", "Flat 2"},
                              {"City", "Leeds"},
                              {"State", "WY"},
                              {"Zip", "LS1"}})
      ASSERT_TRUE(WritePrivateProfileString("AUTOGRAPH", key, value, kSettingsFile));
  }
  static std::string Record(AutographDlg& card, int id) {
    if (id == AutographDlg::kNoteId) return card.NoteField()->toPlainText().toStdString();
    return card.LineField(id)->text().toStdString();
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> asked;
    for (const MessageRequest& m : messages_) asked.push_back(m.title + ": " + m.text);
    return asked;
  }
};

TEST(CardStem, FirstLetterUpperCaseTheRestLower) {
  struct Case {
    const char* path;
    const char* stem;
  };
  for (const Case& c : {Case{"/home/ann/TREE.SRC", "Tree"}, Case{"/home/ann/tree.src", "Tree"},
                        Case{"/home/ann/mY tReE.src", "My tree"}, Case{"/x/Ab.src", "Ab"}, Case{"/x/ab", "Ab"},
                        Case{"/x/x.s", "X"}, Case{"/x/x", "X"}, Case{"/x/A.B.C", "A.b"}, Case{"/x/.src", ".src"},
                        Case{"/x/\xc3\xa9"
                             "COLE.src",
                             "\xc3\x89"
                             "cole"},
                        Case{"relative.Src", "Relative"}})
    EXPECT_EQ(CardStem(QString::fromUtf8(c.path)).toStdString(), c.stem) << c.path;
}

struct OkCase {
  const char* label;
  bool newAutograph;
  const char* before;     // the file
  const char* typedName;  // typed into the name field; null: nothing typed
  int answer;             // to "Save changes to autograph?"
  bool asks;
  bool closes;
  const char* after;
};
void PrintTo(const OkCase& c, std::ostream* out) { *out << c.label; }

class AutographOk : public AutographDlgTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(AutographOk, AsksWhenChangedAndWritesOnYes) {
  const OkCase& c = GetParam();
  Open();
  SetDefaultAutograph();
  WriteFile("tree.src", c.before);
  auto card = MakeCard("tree.src", c.newAutograph);
  if (c.typedName) {
    card->LineField(AutographDlg::kNameId)->clear();
    QTest::keyClicks(card->LineField(AutographDlg::kNameId), c.typedName);
  }
  answer_ = c.answer;
  card->accept();
  EXPECT_EQ(Questions(), c.asks ? std::vector<std::string>{"Autograph Scrawlet: Save changes to autograph?"}
                                : std::vector<std::string>{});
  if (c.asks) {
    EXPECT_EQ(messages_[0].style, MB_ICONQUESTION | MB_YESNO);
  }
  EXPECT_EQ(card->result() == QDialog::Accepted, c.closes);
  EXPECT_EQ(ReadFile("tree.src"), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Autograph, AutographOk,
    ::testing::Values(OkCase{"a file without a bar, typed, Yes", false, " Circle 20", "Bo", IDYES, true, true,
                             " Circle 20 |Bo|||||||||"},
                      OkCase{"typed, No stays open", false, " Circle 20", "Bo", IDNO, true, false, " Circle 20"},
                      OkCase{"viewed unchanged closes without a question", false, " Circle 20 |Cy|a|b|c|d|e|r|f|g|",
                             nullptr, IDYES, false, true, " Circle 20 |Cy|a|b|c|d|e|r|f|g|"},
                      OkCase{"viewed and changed keeps the reserved field", false, " Circle 20 |Cy|a|b|c|d|e|r|f|g|",
                             "Di", IDYES, true, true, " Circle 20 |Di|a|b|c|d|e|r|f|g|"},
                      OkCase{"a new autograph asks though nothing was typed", true, " Circle 20", nullptr, IDYES, true,
                             true, " Circle 20 |Ann Lee|1 Elm St|Flat 2|Leeds|WY|LS1||||"},
                      OkCase{"a new autograph, No stays open", true, " Circle 20", nullptr, IDNO, true, false,
                             " Circle 20"}));

TEST_F(AutographDlgTest, ViewingShowsTheRecordAndANewAutographTheDefault) {
  Open();
  SetDefaultAutograph();
  WriteFile("tree.src", " Circle 20 |Cy Young|2 Oak Rd||York|NY|10001||1 May|first\nsecond|");
  auto viewed = MakeCard("tree.src", false);
  const std::pair<int, const char*> shown[] = {{101, "Cy Young"}, {102, "2 Oak Rd"},     {103, ""},
                                               {104, "York"},     {105, "NY"},           {106, "10001"},
                                               {108, "1 May"},    {109, "first\nsecond"}};
  for (auto [id, text] : shown) EXPECT_EQ(Record(*viewed, id), text) << id;
  EXPECT_FALSE(viewed->Changed());

  auto fresh = MakeCard("tree.src", true);
  const std::pair<int, const char*> prefilled[] = {{101, "Ann Lee"}, {102, "1 Elm St"}, {103, "Flat 2"}, {104, "Leeds"},
                                                   {105, "WY"},      {106, "LS1"},      {108, ""},       {109, ""}};
  for (auto [id, text] : prefilled) EXPECT_EQ(Record(*fresh, id), text) << id;
  EXPECT_TRUE(messages_.empty());
}

// A picture carries the autograph it was written with: its card shows it and the drawing, and
// nothing on it can change the picture's bytes.
TEST_F(AutographDlgTest, APicturesCardShowsTheAutographItCarriesReadOnly) {
  Open();
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::white);
  ASSERT_TRUE(WritePng(image, QString::fromStdString(PathOf("tree.png")),
                       {" Circle 20", "Cy Young|2 Oak Rd||York|NY|10001||1 May|first\nsecond|"}));
  const std::string bytes = ReadFile("tree.png");
  auto card = MakeCard("tree.png", false);
  EXPECT_TRUE(card->IsPictureCard());
  EXPECT_TRUE(card->ShowsProgram());
  EXPECT_EQ(Record(*card, 101), "Cy Young");
  EXPECT_EQ(Record(*card, 109), "first\nsecond");
  EXPECT_TRUE(card->LineField(AutographDlg::kNameId)->isReadOnly());
  EXPECT_TRUE(card->NoteField()->isReadOnly());
  QTest::keyClicks(card->LineField(AutographDlg::kNameId), "Di");
  card->accept();
  EXPECT_EQ(card->result(), QDialog::Accepted);
  EXPECT_TRUE(messages_.empty()) << "no question: nothing is written";
  EXPECT_EQ(ReadFile("tree.png"), bytes);

  // A picture that carries no program says why.
  ASSERT_TRUE(WritePng(image, QString::fromStdString(PathOf("plain.png"))));
  auto plain = MakeCard("plain.png", false);
  EXPECT_FALSE(plain->ShowsProgram());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].text.find("carries no Quillora program"), std::string::npos) << messages_[0].text;
}

TEST_F(AutographDlgTest, TheRecordReadsBackFieldByFieldAndTheProgramStillLoads) {
  Open();
  WriteFile("tree.src", " PROG4 Forward 10 Turn 5 Forward 20 Turn -5");
  auto card = MakeCard("tree.src", true);
  const std::pair<int, const char*> typed[] = {{101, "Ann Lee"}, {102, "1 Elm St"}, {103, "Flat 2"},    {104, "Leeds"},
                                               {105, "WY"},      {106, "LS1 4AB"},  {108, "1 May 2026"}};
  for (auto [id, text] : typed) QTest::keyClicks(card->LineField(id), text);
  QTest::keyClicks(card->NoteField(), "with love");
  QTest::keyClick(card->NoteField(), Qt::Key_Return);
  card->NoteField()->insertPlainText(QString::fromUtf8("caf\xc3\xa9"));
  answer_ = IDYES;
  card->accept();
  ASSERT_EQ(card->result(), QDialog::Accepted);

  const auto read = ReadAutograph(PathOf("tree.src"));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, (AutographFields{"Ann Lee", "1 Elm St", "Flat 2", "Leeds", "WY", "LS1 4AB", "", "1 May 2026",
                                    "with love\ncaf\xc3\xa9"}));
  Scrawlet loaded(Cell(1));
  ASSERT_EQ(loaded.LoadFile(PathOf("tree.src")).code, 0);
  EXPECT_EQ(Text(loaded), " PROG4 Forward 10 Turn 5 Forward 20 Turn -5");

  // Viewed again, the card shows what was written.
  auto again = MakeCard("tree.src", false);
  EXPECT_EQ(Record(*again, 109), "with love\ncaf\xc3\xa9");
  EXPECT_FALSE(again->Changed());
}

TEST_F(AutographDlgTest, FieldsLeftAsLoadedAreWrittenBackByteForByte) {
  Open();
  const std::string before = " 1 |Ann|\xff\xfe bytes|x\ty|c|s|z|kept|d|n\r\nm|"s;
  WriteFile("tree.src", before);
  auto card = MakeCard("tree.src", false);
  EXPECT_FALSE(card->Changed());
  QTest::keyClicks(card->LineField(AutographDlg::kDateId), "!");
  answer_ = IDYES;
  card->accept();
  EXPECT_EQ(ReadFile("tree.src"), " 1 |Ann|\xff\xfe bytes|x\ty|c|s|z|kept|d!|n\r\nm|"s);
}

// A field the card could not show whole (longer than its edit holds, or past the part of the
// record it reads) is never saved over from what it showed: a change to one is refused with a
// message, the card stays open and the file as it was. Fields it showed whole save as ever.
TEST_F(AutographDlgTest, AChangeToAFieldTheCardCouldNotShowWholeIsRefused) {
  Open();
  const std::string longName(3000, 'n');
  const std::string pastTheBound(70 * 1024, 'x');
  struct Case {
    const char* label;
    std::string before;
    int changed;  // the field typed into
  };
  const Case cases[] = {
      {"a name longer than its edit", " Circle 20 |" + longName + "|a|b|c|d|e|r|f|g|", AutographDlg::kNameId},
      {"a city past the part read", " Circle 20 |Ann|" + pastTheBound + "|b|York|d|e|r|f|g|", AutographDlg::kCityId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    WriteFile("tree.src", c.before);
    auto card = MakeCard("tree.src", false);
    card->LineField(c.changed)->setText(QStringLiteral("changed"));
    messages_.clear();
    answer_ = IDYES;
    card->accept();
    EXPECT_EQ(Questions(), (std::vector<std::string>{
                               "Autograph Scrawlet: Save changes to autograph?",
                               "Autograph Scrawlet: The autograph was not saved: a field you changed holds more in the "
                               "file than the card could show, and saving would lose the rest. The file is left as it "
                               "was."}));
    EXPECT_NE(card->result(), QDialog::Accepted);
    EXPECT_TRUE(ReadFile("tree.src") == c.before);
  }
  // A change to a field shown whole keeps the long one's bytes.
  WriteFile("tree.src", " Circle 20 |" + longName + "|a|b|c|d|e|r|f|g|");
  auto card = MakeCard("tree.src", false);
  QTest::keyClicks(card->LineField(AutographDlg::kZipId), "!");
  answer_ = IDYES;
  card->accept();
  EXPECT_EQ(card->result(), QDialog::Accepted);
  EXPECT_TRUE(ReadFile("tree.src") == " Circle 20 |" + longName + "|a|b|c|d|e!|r|f|g|");
}

TEST_F(AutographDlgTest, SetDefaultThenCancelKeepsTheDefaultAndLeavesTheFile) {
  Open();
  WriteFile("tree.src", " Circle 20 |old|");
  auto card = MakeCard("tree.src", false);
  card->LineField(AutographDlg::kNameId)->setText(QStringLiteral("Eve Park"));
  card->LineField(AutographDlg::kZipId)->setText(QStringLiteral("EH1"));
  card->Button(AutographDlg::kSetDefaultId)->click();
  EXPECT_EQ(card->result(), QDialog::Rejected);  // still open
  card->reject();
  EXPECT_EQ(GetPrivateProfileString("AUTOGRAPH", "Name", "?", 320, kSettingsFile), "Eve Park");
  EXPECT_EQ(GetPrivateProfileString("AUTOGRAPH", "Add1", "?", 320, kSettingsFile), "");
  EXPECT_EQ(GetPrivateProfileString("AUTOGRAPH", "Zip", "?", 320, kSettingsFile), "EH1");
  EXPECT_EQ(ReadFile("tree.src"), " Circle 20 |old|");
  EXPECT_TRUE(messages_.empty());

  // The next new autograph starts from it.
  auto fresh = MakeCard("tree.src", true);
  EXPECT_EQ(Record(*fresh, AutographDlg::kNameId), "Eve Park");
  EXPECT_EQ(Record(*fresh, AutographDlg::kZipId), "EH1");
}

TEST_F(AutographDlgTest, TheFieldsRefuseTheBar) {
  Open();
  WriteFile("tree.src", " Circle 20");
  auto card = MakeCard("tree.src", false);
  EXPECT_TRUE(card->Hint().isEmpty());
  card->show();
  QCoreApplication::processEvents();
  const QSize size = card->size();
  QLineEdit* name = card->LineField(AutographDlg::kNameId);
  QTest::keyClicks(name, "Ann|Lee");
  EXPECT_EQ(name->text(), QStringLiteral("AnnLee"));
  EXPECT_TRUE(card->Hint().contains(QLatin1Char('|')));
  QCoreApplication::processEvents();
  EXPECT_EQ(card->size(), size);  // the status line never moves the card's parts
  name->insert(QStringLiteral(" |x|"));
  EXPECT_EQ(name->text(), QStringLiteral("AnnLee x"));

  QTest::keyClicks(card->NoteField(), "a|b");
  EXPECT_EQ(card->NoteField()->toPlainText(), QStringLiteral("ab"));
  QApplication::clipboard()->setText(QStringLiteral("|c|"));
  if (QApplication::clipboard()->text() == QStringLiteral("|c|")) {
    card->NoteField()->paste();
    EXPECT_EQ(card->NoteField()->toPlainText(), QStringLiteral("abc"));
  }
  for (const std::string& field : card->CurrentFields()) EXPECT_EQ(field.find('|'), std::string::npos) << field;
}

TEST_F(AutographDlgTest, AFileThatCannotBeReadShowsEmptyFieldsAndCountsAsChanged) {
  Open();
  std::filesystem::create_directory(PathOf("folder.src"));
  auto card = MakeCard("folder.src", false);
  EXPECT_EQ(Questions(), std::vector<std::string>{"Quillora: Unable to access file"});
  EXPECT_EQ(Record(*card, AutographDlg::kNameId), "");
  EXPECT_FALSE(card->ShowsProgram());
  EXPECT_FALSE(card->Button(AutographDlg::kExpandId)->isEnabled());
  EXPECT_TRUE(card->Changed());
  // Saving fails as well: the card says so and stays open.
  messages_.clear();
  answer_ = IDYES;
  card->accept();
  EXPECT_EQ(Questions(), (std::vector<std::string>{"Autograph Scrawlet: Save changes to autograph?",
                                                   "Quillora: Unable to access file"}));
  EXPECT_NE(card->result(), QDialog::Accepted);
}

TEST_F(AutographDlgTest, AProgramThatDoesNotLoadIsReportedAndNotDrawn) {
  Open();
  WriteFile("bad.src", "(Forward FOO) |Ann|");
  auto card = MakeCard("bad.src", false);
  EXPECT_EQ(Questions(), std::vector<std::string>{"Load Error: Invalid Function Name: FOO"});
  EXPECT_FALSE(card->ShowsProgram());
  EXPECT_FALSE(card->Pane()->isVisibleTo(card.get()));
  EXPECT_FALSE(card->Button(AutographDlg::kExpandId)->isEnabled());
  EXPECT_EQ(Record(*card, AutographDlg::kNameId), "Ann");
}

TEST_F(AutographDlgTest, AFailedSaveKeepsTheOldFileAndTheCardOpen) {
  Open();
  // A name so long that no temporary file fits beside it: the write fails even for the superuser.
  const std::string longName = std::string(250, 'l') + ".src";
  std::vector<std::string> names = {longName};
  if (geteuid() != 0) names.push_back("readonly.src");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    WriteFile(name, " Circle 20 |old|");
    if (name == "readonly.src") {
      ASSERT_EQ(chmod(PathOf(name).c_str(), 0444), 0);
    }
    auto card = MakeCard(name, false);
    QTest::keyClicks(card->LineField(AutographDlg::kNameId), "new");
    messages_.clear();
    answer_ = IDYES;
    card->accept();
    EXPECT_EQ(Questions(), (std::vector<std::string>{"Autograph Scrawlet: Save changes to autograph?",
                                                     "Quillora: Unable to access file"}));
    EXPECT_NE(card->result(), QDialog::Accepted);
    EXPECT_EQ(ReadFile(name), " Circle 20 |old|");
  }
}

TEST_F(AutographDlgTest, TheCardShowsTheStemTheNameAndTheDrawing) {
  Open();
  WriteFile("tree.src", " PROG4 (SetPenSize 40) (Forward 100) 0 0 |Ann Lee|");
  auto card = MakeCard("tree.src", false);
  card->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(card->windowTitle(), QStringLiteral("Autograph Scrawlet"));
  ASSERT_TRUE(card->ShowsProgram());
  EXPECT_EQ(card->Pane()->geometry(), QRect(230, 5, 135, 100));
  EXPECT_EQ(card->Button(AutographDlg::kExpandId)->geometry(), QRect(366, 85, 20, 20));
  const QImage picture = card->grab().toImage();
  const auto count = [&](QRect area, QColor color) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) n += picture.pixelColor(x, y) == color;
    return n;
  };
  EXPECT_EQ(picture.pixelColor(2, 2), QColor(66, 66, 66));
  EXPECT_GT(count(QRect(0, 10, 225, 48), QColor(255, 0, 255)), 50);   // the stem
  EXPECT_GT(count(QRect(0, 60, 225, 34), QColor(67, 233, 224)), 50);  // the name
  EXPECT_GT(count(QRect(231, 6, 133, 98), Qt::black), 10);            // the drawing
}

// The card's expand button opens the expanded view of its program, which closes with the card.
TEST_F(AutographDlgTest, TheExpandButtonOpensTheExpandedViewOfTheCardsProgram) {
  Open();
  WriteFile("tree.src", " PROG4 (SetPenSize 40) (Forward 100) 0 0 |Ann Lee|");
  auto card = MakeCard("tree.src", false);
  card->show();
  card->Button(AutographDlg::kExpandId)->click();
  QPointer<MaxQLWindow> view;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = dynamic_cast<MaxQLWindow*>(widget); found && found->isVisible()) view = found;
  ASSERT_FALSE(view.isNull());
  EXPECT_EQ(Text(view->Shown()), " PROG4 SetPenSize 40 Forward 100 0 0");
  card.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(view.isNull());
}

TEST_F(AutographDlgTest, SaveScrawletAsOpensANewAutographForTheFileJustWritten) {
  Open();
  SetDefaultAutograph();
  MarkParent(0);
  SetProgram(Cell(0), "Circle 20");
  chosenFile_ = PathOf("drawing");
  cardAnswer_ = [this](AutographDlg& card) {
    EXPECT_EQ(Record(card, AutographDlg::kNameId), "Ann Lee");
    EXPECT_TRUE(card.ShowsProgram());
    answer_ = IDYES;
    card.accept();
    return card.result();
  };
  ClickButton(0, QLWindow::kSave);
  ASSERT_EQ(cards_.size(), 1u);
  EXPECT_EQ(cards_[0].path, PathOf("drawing.src"));
  EXPECT_TRUE(cards_[0].newAutograph);
  EXPECT_EQ(ReadFile("drawing.src"), " Circle 20 |Ann Lee|1 Elm St|Flat 2|Leeds|WY|LS1||||");

  // Declining to overwrite skips the card.
  answer_ = IDNO;
  ClickButton(0, QLWindow::kSave);
  EXPECT_EQ(cards_.size(), 1u);
}

TEST_F(AutographDlgTest, AutographViewAsksForFilesUntilCancelled) {
  Open();
  WriteFile("a.src", " Circle 20 |A|");
  WriteFile("b.src", " Circle 30 |B|");
  ASSERT_NE(Window().Menus()->Find(kAutographViewCommand), nullptr);
  // Its accelerator Ctrl+A belongs to the window, so that it works wherever the focus is.
  bool accelerated = false;
  for (const QAction* accelerator : Window().Menus()->AcceleratorActions())
    accelerated = accelerated || (accelerator->data().toInt() == kAutographViewCommand &&
                                  accelerator->shortcut() == QKeySequence(QStringLiteral("Ctrl+A")));
  EXPECT_TRUE(accelerated);

  struct Case {
    const char* label;
    std::vector<std::optional<std::string>> chosen;  // what the file dialog answers, in turn
    std::vector<int> cardResults;                    // how each card ends, in turn
    std::vector<std::string> cards;                  // the files whose cards opened
    int dialogs;
  };
  const Case cases[] = {
      {"OK brings the file dialog back; a missing file asks again",
       {PathOf("a.src"), PathOf("b"), PathOf("missing.src"), std::nullopt},
       {QDialog::Accepted, QDialog::Accepted},
       {PathOf("a.src"), PathOf("b.src")},
       4},
      {"a cancelled card ends it", {PathOf("a.src"), PathOf("b.src")}, {QDialog::Rejected}, {PathOf("a.src")}, 1},
      {"a cancelled file dialog ends it", {std::nullopt}, {}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::deque<std::optional<std::string>> chosen(c.chosen.begin(), c.chosen.end());
    std::deque<int> results(c.cardResults.begin(), c.cardResults.end());
    dialogs_.clear();
    cards_.clear();
    SetFileDialogHook([&](const FileDialogRequest& request) {
      dialogs_.push_back(request);
      std::optional<std::string> answer;
      if (!chosen.empty()) {
        answer = chosen.front();
        chosen.pop_front();
      }
      return answer;
    });
    cardAnswer_ = [&](AutographDlg& card) {
      EXPECT_FALSE(card.IsNewAutograph());
      const int result = results.empty() ? int{QDialog::Rejected} : results.front();
      if (!results.empty()) results.pop_front();
      return result;
    };
    Window().Command(kAutographViewCommand);
    EXPECT_EQ(static_cast<int>(dialogs_.size()), c.dialogs);
    for (const FileDialogRequest& request : dialogs_) {
      EXPECT_FALSE(request.save);
      EXPECT_EQ(request.initialName, "*.src");
    }
    std::vector<std::string> opened;
    for (const Card& card : cards_) opened.push_back(card.path);
    EXPECT_EQ(opened, c.cards);
  }
  EXPECT_EQ(ReadFile("a.src"), " Circle 20 |A|");
}

}  // namespace
}  // namespace quillora::testing
