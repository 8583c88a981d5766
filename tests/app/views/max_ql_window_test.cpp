// max_ql_window_test.cpp: the expanded view: opening, its buttons or menu, zoom, the close check, editors and printing.
#include "app/views/max_ql_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/views/export_picture_dlg.h"
#include "app/views/printer_choice.h"
#include "engine/breed_params.h"
#include "engine/scrawlet.h"
#include "settings/editor/source_edit_window.h"
#include "tests/app/support/garden_test_support.h"

namespace quillora::testing {
namespace {

constexpr const char* kProgram = "LOOP 6 (PROG4 (Forward 80) (Turn 10) (Circle 20) (SetPenSize 3))";

class ExpandedViewTest : public GardenTest {
 protected:
  void TearDown() override {
    SetPrinterChoiceHook({});
    // Guarded: deleting one window may delete others of the list with it.
    std::vector<QPointer<QWidget>> views;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (dynamic_cast<MaxQLWindow*>(widget) != nullptr) views.emplace_back(widget);
    for (const QPointer<QWidget>& view : views) delete view.data();
    GardenTest::TearDown();
  }

  // The expanded views open now.
  static std::vector<MaxQLWindow*> Views() {
    std::vector<MaxQLWindow*> views;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* view = dynamic_cast<MaxQLWindow*>(widget); view != nullptr && view->isVisible()) views.push_back(view);
    return views;
  }
  MaxQLWindow& Expand(int cell) {
    MaxQLWindow* view = OpenExpandedView(Window(), Pane(cell));
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // A view made directly, on a desktop of this size.
  MaxQLWindow& View(int cell, QSize desktop, bool buttons) {
    ExpandedViewSettings settings;
    settings.desktop = QRect(QPoint(0, 0), desktop);
    settings.buttonsOnExpanded = buttons;
    auto* view = new MaxQLWindow(Window(), std::make_unique<Scrawlet>(Cell(cell)), Cell(cell), &Pane(cell), settings);
    view->show();
    return *view;
  }
  static void CloseView(MaxQLWindow& view) {
    view.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> shown;
    for (const MessageRequest& request : messages_) shown.push_back(request.title + ": " + request.text);
    messages_.clear();
    return shown;
  }
};

TEST_F(ExpandedViewTest, ButtonsStandAlongTheBottomEdge) {
  Open();
  MaxQLWindow& view = View(0, {640, 480}, true);
  struct Expected {
    int id;
    const char* text;
    int x;
  };
  // Five buttons stand at k x 640 / 6; the view's six (Export is the sixth) at k x 640 / 7.
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(ExpandedButtonPlace(k, 5, {640, 480}), QRect(std::vector<int>{106, 213, 320, 426, 533}[k], 455, 60, 20));
  for (const Expected& e :
       {Expected{MaxQLWindow::kOk, "OK", 91}, Expected{QLWindow::kSource, "Source", 182},
        Expected{MaxQLWindow::kPrint, "Print", 274}, Expected{MaxQLWindow::kZoomIn, "Zoom IN", 365},
        Expected{MaxQLWindow::kZoomOut, "Zm OUT", 457}, Expected{MaxQLWindow::kExport, "Export...", 548}}) {
    SCOPED_TRACE(e.text);
    QPushButton* button = view.ViewButton(e.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), e.text);
    EXPECT_EQ(button->geometry(), QRect(e.x, 455, 60, 20));
    EXPECT_EQ(button->isDefault(), e.id == MaxQLWindow::kOk);
  }
  // Ancestry stands beside them, in the middle of the space before OK, and moves none of them.
  ASSERT_NE(view.ViewButton(MaxQLWindow::kAncestry), nullptr);
  EXPECT_EQ(view.ViewButton(MaxQLWindow::kAncestry)->text(), "Ancestry");
  EXPECT_EQ(view.ViewButton(MaxQLWindow::kAncestry)->geometry(), QRect(15, 455, 60, 20));
  EXPECT_FALSE(view.ViewButton(MaxQLWindow::kAncestry)->isDefault());
  EXPECT_EQ(AncestryButtonPlace(6, {1920, 1080}), QRect(107, 1055, 60, 20));
  EXPECT_EQ(view.Menu(), nullptr);
  EXPECT_EQ(view.geometry(), QRect(0, 0, 640, 480));
  EXPECT_TRUE(view.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(view.ClientRect(), QRect(0, 0, 640, 480));
  // The copy is a parent, and still the view carries none of a pane's parent buttons.
  EXPECT_EQ(view.findChild<QAbstractButton*>(QStringLiteral("M")), nullptr);
}

TEST_F(ExpandedViewTest, TheHelpOnTheViewNamesEveryButton) {
  Open();
  MaxQLWindow& view = View(0, {640, 480}, true);
  QFile file(QStringLiteral(":/help/view.html"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(file.readAll());
  for (int id : {int{MaxQLWindow::kOk}, int{QLWindow::kSource}, int{MaxQLWindow::kPrint}, int{MaxQLWindow::kZoomIn},
                 int{MaxQLWindow::kZoomOut}, int{MaxQLWindow::kExport}, int{MaxQLWindow::kAncestry}}) {
    ASSERT_NE(view.ViewButton(id), nullptr) << id;
    EXPECT_TRUE(page.contains(view.ViewButton(id)->text())) << view.ViewButton(id)->text().toStdString();
  }
}

TEST_F(ExpandedViewTest, WithoutButtonsItHasACaptionAndTheMenuMenu2) {
  Open();
  MaxQLWindow& view = View(0, {640, 480}, false);
  EXPECT_EQ(view.ViewButton(MaxQLWindow::kOk), nullptr);
  EXPECT_EQ(view.windowTitle(), "Scrawlet View");
  EXPECT_FALSE(view.windowFlags() & Qt::FramelessWindowHint);
  ASSERT_NE(view.Menu(), nullptr);
  EXPECT_EQ(view.Menu()->objectName(), "Menu_2");
  const QList<QAction*> items = view.Menu()->actions();
  const std::vector<std::pair<int, QString>> expected = {{101, "E&xit"},       {102, "&Source"},
                                                         {103, "&Print"},      {104, "Zoom &In"},
                                                         {105, "Zoom &Out"},   {106, "&Export Picture..."},
                                                         {107, "&Ancestry..."}};
  ASSERT_EQ(items.size(), 7);
  EXPECT_EQ(SharedAccessKeys(items), "");
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(items[i]->data().toInt(), expected[i].first);
    EXPECT_EQ(items[i]->text(), expected[i].second);
  }
  // The drawing lies below the menu.
  EXPECT_EQ(view.ClientRect().top(), view.Menu()->height());
  items[0]->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Views().empty());
}

TEST_F(ExpandedViewTest, ZoomChangesOnlyTheViewsOwnScale) {
  Open();
  ASSERT_EQ(Window().Disp().Scale, 400);
  MaxQLWindow& view = View(0, {640, 480}, true);
  ASSERT_FLOAT_EQ(view.Scale(), 400.0f);
  Click(*view.ViewButton(MaxQLWindow::kZoomIn));
  Click(*view.ViewButton(MaxQLWindow::kZoomIn));
  EXPECT_NEAR(view.Scale(), 177.78f, 0.005f);
  EXPECT_EQ(Window().Disp().Scale, 400);
  EXPECT_FLOAT_EQ(Pane(0).Scale(), 400.0f);
  view.RunCommand(MaxQLWindow::kZoomOutCommand);
  EXPECT_NEAR(view.Scale(), 266.67f, 0.005f);
  view.RunCommand(MaxQLWindow::kZoomInCommand);
  EXPECT_NEAR(view.Scale(), 177.78f, 0.005f);
}

TEST_F(ExpandedViewTest, ExpandOpensACopyOverTheScreenAndPausesBreeding) {
  Open();
  SetProgram(Cell(1), kProgram);
  MarkParent(1);
  App().SetPendingStep(true);  // as if a generation were being bred
  ClickButton(1, QLWindow::kExpand);
  const std::vector<MaxQLWindow*> views = Views();
  ASSERT_EQ(views.size(), 1u);
  MaxQLWindow& view = *views[0];
  EXPECT_FALSE(App().PendingStep());
  EXPECT_NE(&view.Shown(), &Cell(1));
  EXPECT_EQ(Text(view.Shown()), Text(Cell(1)));
  EXPECT_TRUE(view.Shown().IsParent());
  EXPECT_EQ(view.Shown().pane, &view);
  EXPECT_TRUE(view.Drawing().Place().expanded);
  EXPECT_EQ(view.geometry(), Pane(1).screen()->geometry());
  EXPECT_NE(view.ViewButton(MaxQLWindow::kOk), nullptr);  // "Buttons on Expanded?" is set by default
  CloseView(view);
  EXPECT_TRUE(Views().empty());
}

TEST_F(ExpandedViewTest, NothingOpensWhileAnimating) {
  Open();
  MarkParent(0);
  Window().Breeder().Animate();
  ASSERT_TRUE(Window().IsAnimating());
  EXPECT_EQ(OpenExpandedView(Window(), Pane(2)), nullptr);
  EXPECT_TRUE(Views().empty());
  Window().Breeder().StopAnimation();
}

TEST_F(ExpandedViewTest, DoubleClicksOpenAndCloseIt) {
  Open();
  ASSERT_FALSE(Cell(2).IsParent());
  QTest::mouseDClick(Window().windowHandle(), Qt::LeftButton, {}, Pane(2).mapTo(&Window(), Pane(2).rect().center()));
  ASSERT_EQ(Views().size(), 1u);
  EXPECT_TRUE(Cell(2).IsParent());  // its first click marked it
  MaxQLWindow& view = *Views()[0];
  QTest::mouseDClick(&view, Qt::LeftButton, {}, view.rect().center());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Views().empty());
}

TEST_F(ExpandedViewTest, ClosingMarksTheGridScrawletAsAParentWithItsButtons) {
  Open();
  ASSERT_FALSE(Cell(3).IsParent());
  MaxQLWindow& view = Expand(3);
  QTest::mouseClick(&view, Qt::LeftButton, {}, view.rect().center());  // clicks mark nothing here
  EXPECT_FALSE(Cell(3).IsParent());
  QTest::keyClick(&view, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Views().empty());
  EXPECT_TRUE(Cell(3).IsParent());
  EXPECT_TRUE(Pane(3).HasButtons());
  EXPECT_TRUE(messages_.empty());  // nothing was edited, nothing is asked
}

TEST_F(ExpandedViewTest, AnEditedCopyIsTakenOverOnlyWhenTheUserSaysYes) {
  Open();
  SetProgram(Cell(0), kProgram);
  const std::string before = Text(Cell(0));
  for (const int answer : {IDNO, IDYES}) {
    SCOPED_TRACE(answer == IDYES ? "yes" : "no");
    answer_ = answer;
    MaxQLWindow& view = Expand(0);
    Click(*view.ViewButton(QLWindow::kSource));
    auto editors = view.findChildren<SourceEditWindow*>();
    ASSERT_EQ(editors.size(), 1);
    editors[0]->Editor().setPlainText("LOOP 3\n : Square 44");
    ASSERT_TRUE(editors[0]->Draw());
    EXPECT_EQ(Text(view.Shown()), " LOOP 3 Square 44");
    EXPECT_EQ(Text(Cell(0)), before);  // until the view closes
    Click(*view.ViewButton(MaxQLWindow::kOk));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Source Changed: Update Scrawlet with Edited Source?"});
    EXPECT_EQ(messages_.size(), 0u);
    EXPECT_EQ(Text(Cell(0)), answer == IDYES ? " LOOP 3 Square 44" : before);
    EXPECT_TRUE(Cell(0).IsParent());
    // The program taken back is one step of the screen's history; No leaves none.
    EXPECT_EQ(Window().Breeder().History().CanUndo(), answer == IDYES);
  }
  Window().Breeder().Undo();
  EXPECT_EQ(Text(Cell(0)), before);
}

TEST_F(ExpandedViewTest, AnEditedProgramLongerThanTheGridScrawletHoldsIsRefused) {
  Open();
  SetProgram(Cell(0), kProgram);
  const std::string before = Text(Cell(0));
  const int capacity = Cell(0).Capacity();
  // A copy that can hold more than the grid scrawlet, as when Maximum Expr Size grew meanwhile.
  BreedParams roomy = Window().Breed();
  roomy.SetValue(kMaximumExprSize, static_cast<int16_t>(capacity + 100));
  auto copy = std::make_unique<Scrawlet>(roomy, *const_cast<FunctionSet*>(Cell(0).functions));
  std::string longText;
  for (int i = 0; i < capacity / 2 + 1; ++i) longText += "ADD 1 ";
  longText += "1";
  std::istringstream in(longText);
  ASSERT_EQ(copy->Read(in, true).code, 0);
  ASSERT_GT(copy->Length(), capacity);
  copy->editedFlag = 1;
  ExpandedViewSettings settings;
  settings.desktop = QRect(0, 0, 640, 480);
  auto* view = new MaxQLWindow(Window(), std::move(copy), Cell(0), &Pane(0), settings);
  view->show();
  answer_ = IDYES;
  CloseView(*view);
  const std::vector<std::string> shown = TakeMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Source Changed: Update Scrawlet with Edited Source?");
  EXPECT_NE(shown[1].find("holds at most " + std::to_string(capacity)), std::string::npos) << shown[1];
  EXPECT_EQ(Text(Cell(0)), before);
  EXPECT_TRUE(Cell(0).IsParent());
}

TEST_F(ExpandedViewTest, EditorsCloseWithTheirView) {
  Open();
  MaxQLWindow& view = Expand(0);
  view.RunCommand(QLWindow::kSource);
  view.RunCommand(MaxQLWindow::kSourceCommand);
  auto editors = view.findChildren<SourceEditWindow*>();
  ASSERT_EQ(editors.size(), 2);
  QPointer<SourceEditWindow> first = editors[0], second = editors[1];
  EXPECT_EQ(&first->Edited(), &view.Shown());
  // A view on the left edge puts its editors in the right half of the screen.
  EXPECT_GE(first->geometry().left(), view.screen()->geometry().center().x());
  CloseView(view);
  EXPECT_TRUE(first.isNull());
  EXPECT_TRUE(second.isNull());
}

TEST_F(ExpandedViewTest, PrintsThroughTheChosenPrinterOrNotAtAll) {
  Open();
  SetProgram(Cell(0), kProgram);
  MaxQLWindow& view = Expand(0);
  const std::string pdf = PathOf("printed.pdf");
  struct Case {
    const char* name;
    bool chosen;
    std::string file;
    bool printed;
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"cancelled", false, pdf, false, {}},
      {"to a PDF file", true, pdf, true, {}},
      {"to a file that cannot be written",
       true,
       PathOf("missing/printed.pdf"),
       false,
       {"Print Error: Device not capable of printing scrawlet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(pdf);
    QString docName;
    SetPrinterChoiceHook([&](QPrinter& printer) {
      docName = printer.docName();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(c.file));
      return c.chosen;
    });
    Click(*view.ViewButton(MaxQLWindow::kPrint));
    EXPECT_EQ(docName, "Quillora");
    EXPECT_EQ(std::filesystem::exists(pdf), c.printed);
    EXPECT_EQ(TakeMessages(), c.messages);
    if (c.printed) {
      QFile file(QString::fromStdString(pdf));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    }
  }
}

// Without buttons the view has a frame, and its frame, caption included, fits the screen's
// available area; the drawing has what lies within.
TEST_F(ExpandedViewTest, WithoutButtonsItsFrameFitsTheAvailableArea) {
  Open();
  const QRect available = Pane(0).screen()->availableGeometry();
  ExpandedViewSettings settings;
  settings.desktop = available;
  settings.buttonsOnExpanded = false;
  auto* view = new MaxQLWindow(Window(), std::make_unique<Scrawlet>(Cell(0)), Cell(0), &Pane(0), settings);
  view->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(view->frameGeometry(), available);
  EXPECT_NE(view->geometry(), available) << "a framed window";
  CloseView(*view);

  // Opened from the grid, maximised over the same area.
  Window().Disp().ButtonsOnExpanded = 0;
  MaxQLWindow& expanded = Expand(1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(available.contains(expanded.frameGeometry()));
  EXPECT_EQ(expanded.frameGeometry().size(), available.size());
}

// The boxes of the view, its source editor and its export dialog stand over the window the user
// works in, never over the garden.
TEST_F(ExpandedViewTest, ItsBoxesStandOverTheWindowTheUserWorksIn) {
  Open();
  SetProgram(Cell(0), "PROG4 (CircleBig 20) (Forward 30) (CircleBig 10) (Turn 5)");
  MaxQLWindow& view = Expand(0);
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &view);
  view.RunCommand(QLWindow::kSource);
  auto* editor = view.findChild<SourceEditWindow*>();
  ASSERT_NE(editor, nullptr);
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), editor) << "the editor opens active";

  std::vector<const QWidget*> owners;
  SetMessageHook([&](const MessageRequest& request) {
    owners.push_back(request.owner);
    return static_cast<int>(IDNO);
  });
  SearchRequest replace;
  replace.find = QStringLiteral("circlebig");
  replace.replaceWith = QStringLiteral("SquareBig");
  replace.replace = replace.allOccurrences = replace.promptOnReplace = true;
  editor->Search().Run(replace);  // "Replace this occurrence?", once for each
  editor->Editor().setPlainText(QStringLiteral("(PROG4"));
  editor->Draw();  // "Load Error"
  EXPECT_EQ(owners, (std::vector<const QWidget*>{editor, editor, editor}));

  owners.clear();
  const QWidget* exportDialog = nullptr;
  const QWidget* exportOwner = nullptr;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    exportDialog = dialog;
    exportOwner = dialog->parentWidget();
    dialog->accept();  // with no file: "Choose a file for the picture."
    dialog->reject();
  });
  view.RunCommand(MaxQLWindow::kExport);
  ASSERT_NE(exportDialog, nullptr);
  EXPECT_EQ(exportOwner, &view);
  EXPECT_EQ(owners, std::vector<const QWidget*>{exportDialog});
}

// Export takes the view's copy at the view's size and zoom, from the button row and Menu_2 alike.
TEST_F(ExpandedViewTest, ExportOpensOnTheCopyAtTheViewsSizeAndZoom) {
  Open();
  SetProgram(Cell(0), "(Forward 100)");
  for (const bool buttons : {true, false}) {
    SCOPED_TRACE(buttons);
    MaxQLWindow& view = View(0, {640, 480}, buttons);
    view.ZoomIn();
    view.ZoomIn();  // Scale 177.78: the line of 100 now reaches past the right edge
    const std::string name = buttons ? "row" : "menu";
    // Answers the dialog once it is up.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<ExportPictureDlg*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      poll.stop();
      EXPECT_EQ(QSize(dialog->WidthBox()->value(), dialog->HeightBox()->value()), view.ClientRect().size());
      EXPECT_EQ(dialog->SubjectLabel()->text(), "Row 1, column 1, as this view shows it");
      dialog->FileEdit()->setText(QString::fromStdString(PathOf(name)));
      dialog->accept();
    });
    poll.start();
    view.RunCommand(buttons ? MaxQLWindow::kExport : MaxQLWindow::kExportCommand);
    const QImage picture(QString::fromStdString(PathOf(name + ".png")));
    ASSERT_EQ(picture.size(), view.ClientRect().size());
    const int y = picture.height() / 2;
    EXPECT_LT(qGray(picture.pixel(picture.width() - 2, y)), 128) << "zoomed in twice, the line reaches the edge";
  }
}

}  // namespace
}  // namespace quillora::testing
