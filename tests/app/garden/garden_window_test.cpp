// garden_window_test.cpp: the grid's layout, breeding by hand, the animation's ticks and displays, and the way out.
#include <QAction>
#include <QBackingStore>
#include <QCoreApplication>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/garden/garden_menus.h"
#include "engine/scrawlet.h"
#include "platform/delivered_screens.h"
#include "platform/profile_file.h"
#include "tests/app/support/garden_test_support.h"
#include "tests/support/replacement_watch.h"

namespace quillora::testing {
namespace {

using GardenWindowTest = GardenTest;

TEST_F(GardenWindowTest, CellsRunDownEachColumnThenOnToTheNext) {
  Open({.rows = 3, .columns = 3});
  // 400 x 300 in three columns and rows: cells 133 x 100, one pixel in from the top left.
  struct Case {
    int cell, row, column;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 2, 0}, Case{3, 0, 1}, Case{5, 2, 1}, Case{8, 2, 2}}) {
    SCOPED_TRACE(c.cell);
    QLWindow& pane = Pane(c.cell);
    EXPECT_EQ(pane.geometry(), QRect(c.column * 133 + 1, c.row * 100 + 1, 133, 100));
    EXPECT_EQ(pane.Row(), c.row);
    EXPECT_EQ(pane.Column(), c.column);
    EXPECT_EQ(&pane.Shown(), &Cell(c.cell));
  }
}

TEST_F(GardenWindowTest, MutateButtonMakesEightOffspringOneStepAtATime) {
  Open({.rows = 3, .columns = 3});
  MarkParent(4);
  std::vector<std::string> before;
  for (int k = 0; k < 9; ++k) before.push_back(Text(Cell(k)));
  const auto changed = [&] {
    int count = 0;
    for (int k = 0; k < 9; ++k) count += Text(Cell(k)) != before[k];
    return count;
  };

  ClickButton(4, QLWindow::kMutate);
  // The first step ran inside the click; the others wait for idle passes.
  EXPECT_EQ(changed(), 1);
  EXPECT_TRUE(App().PendingStep());
  int passes = 0;
  while (App().PendingStep() && passes < 100) {
    const int made = changed();
    QCoreApplication::processEvents();
    EXPECT_LE(changed() - made, 1) << "more than one offspring in one idle pass";
    ++passes;
  }
  EXPECT_FALSE(App().PendingStep());
  EXPECT_EQ(changed(), 8);
  EXPECT_EQ(Text(Cell(4)), before[4]);  // the parent itself never changes
  EXPECT_TRUE(Cell(4).IsParent());
  EXPECT_FALSE(Window().IsAnimating());
}

TEST_F(GardenWindowTest, CrossButtonAnchorsOnItsOwnScrawlet) {
  Open({.rows = 2, .columns = 2});
  MarkParent(0);
  MarkParent(3);
  QSignalSpy started(&Window(), &TQLWindow::GenerationStarted);
  ClickButton(3, QLWindow::kCross);
  RunIdle();
  ASSERT_EQ(started.count(), 1);
  EXPECT_EQ(started[0][0].toInt(), 1);
  EXPECT_EQ(started[0][1].toInt(), 3);
}

// The generation each tick starts, with parents in cells 0 and 5 of a 3 x 3 screen.
struct TickCase {
  const char* name;
  int crossover;
  std::vector<std::string> ticks;  // "C": a cross, "M5": mutating the parent in cell 5
  friend void PrintTo(const TickCase& c, std::ostream* out) { *out << c.name; }
};

class TickSequenceTest : public GardenTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickSequenceTest, EachTickStartsTheNextGenerationOfItsCrossover) {
  const TickCase& c = GetParam();
  Open({.rows = 3, .columns = 3, .crossover = c.crossover});
  MarkParent(0);
  MarkParent(5);
  std::vector<std::string> seen;
  QObject::connect(&Window(), &TQLWindow::GenerationStarted, [&](int kind, int slot) {
    seen.push_back(kind == 1 ? std::string("C") : std::string("M").append(std::to_string(slot)));
  });

  Window().Command(kAnimateCommand);  // its first tick runs at once
  ASSERT_TRUE(Window().IsAnimating());
  EXPECT_EQ(Window().Menus()->Current(), kStopAnimateMenu);
  ASSERT_EQ(seen.size(), 1u);
  // A tick that comes while the generation is still being bred is ignored.
  ASSERT_TRUE(App().PendingStep());
  Window().Breeder().Tick();
  EXPECT_EQ(seen.size(), 1u);
  while (seen.size() < c.ticks.size()) {
    RunIdle();
    Window().Breeder().Tick();
  }
  EXPECT_EQ(seen, c.ticks);

  Window().Command(kAnimateCommand);
  EXPECT_FALSE(Window().IsAnimating());
  EXPECT_FALSE(App().PendingStep());
  EXPECT_EQ(Window().Menus()->Current(), kMainMenu);
}

INSTANTIATE_TEST_SUITE_P(Crossovers, TickSequenceTest,
                         ::testing::Values(TickCase{"HalfCross", 1, {"C", "M0", "C", "M5", "C", "M0"}},
                                           TickCase{"OneCross", 2, {"M0", "M5", "C", "M0", "M5", "C"}},
                                           TickCase{"AllCross", 0, {"C", "C", "C"}},
                                           TickCase{"NoCross", 3, {"M0", "M5", "M0", "M5"}}),
                         [](const ::testing::TestParamInfo<TickCase>& test) { return std::string(test.param.name); });

TEST_F(GardenWindowTest, HiddenParentsShowOffspringAndComeBackWhenTheAnimationStops) {
  Open({.rows = 2, .columns = 2, .hideParents = 1, .crossover = 3});
  MarkParent(0);
  const std::string parent = Text(Cell(0));
  Window().Command(kAnimateCommand);
  RunIdle();
  // The parent's pane shows a stand-in that received an offspring; the parent is intact.
  EXPECT_NE(&Pane(0).Shown(), &Cell(0));
  EXPECT_NE(Text(Pane(0).Shown()), parent);
  EXPECT_EQ(Text(Cell(0)), parent);
  EXPECT_FALSE(Pane(0).HasButtons());
  // Clicks change nothing while parents are hidden.
  Click(Pane(1));
  EXPECT_FALSE(Cell(1).IsParent());

  Window().Command(kAnimateCommand);
  EXPECT_EQ(&Pane(0).Shown(), &Cell(0));
  EXPECT_TRUE(Pane(0).HasButtons());
  EXPECT_EQ(Text(Cell(0)), parent);
}

TEST_F(GardenWindowTest, ClicksStillMarkParentsWhileAnimatingWithParentsShown) {
  Open({.rows = 2, .columns = 2});
  MarkParent(0);
  Window().Command(kAnimateCommand);
  RunIdle();
  Click(Pane(3));
  EXPECT_TRUE(Cell(3).IsParent());
  EXPECT_TRUE(Window().IsAnimating());
}

// Ink on the canvas within one cell of the 2 x 2 grid (200 x 150 each).
int InkInCell(const QImage& canvas, int row, int column) {
  int ink = 0;
  for (int y = row * 150 + 2; y < (row + 1) * 150 - 2; ++y)
    for (int x = column * 200 + 2; x < (column + 1) * 200 - 2; ++x) ink += canvas.pixelColor(x, y) != QColor(Qt::white);
  return ink;
}

struct PileCase {
  const char* name;
  int display;
  bool keepsEarlierGenerations;
  friend void PrintTo(const PileCase& c, std::ostream* out) { *out << c.name; }
};

class PileUpTest : public GardenTest, public ::testing::WithParamInterface<PileCase> {};

TEST_P(PileUpTest, OverlappingDrawingsPileUpOnTheCanvas) {
  Open({.rows = 2,
        .columns = 2,
        .hideParents = 1,
        .display = GetParam().display,
        .crossover = 3,
        .copyingMutations = true});
  MarkParent(0);
  SetProgram(Cell(0), "CircleBig 60");
  Window().Command(kAnimateCommand);
  RunIdle();
  ASSERT_TRUE(Window().PanesOverlap());
  // Every pane covers the client area and draws on its own cell's centre, none clears.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Pane(k).geometry(), QRect(0, 0, 400, 300));
  const QImage first = Window().Canvas().copy();
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) EXPECT_GT(InkInCell(first, row, column), 20) << row << column;

  // The next generation draws nothing: Overflow cleared the screen at the tick, Graffiti never does.
  SetProgram(Cell(0), "1");
  Window().Breeder().Tick();
  RunIdle();
  const QImage second = Window().Canvas();
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) {
      if (GetParam().keepsEarlierGenerations)
        EXPECT_EQ(InkInCell(second, row, column), InkInCell(first, row, column));
      else
        EXPECT_EQ(InkInCell(second, row, column), 0);
    }

  Window().Command(kAnimateCommand);
  EXPECT_FALSE(Window().PanesOverlap());
  EXPECT_EQ(Pane(3).geometry(), QRect(201, 151, 200, 150));
}

// The window shows each overlapping drawing by copying from the canvas only the tiles it may have
// changed: drawings that wander over the whole area, thin ellipses that run past their box, and
// what the window shows is still the canvas, pixel for pixel.
TEST_P(PileUpTest, TheWindowShowsWhatTheCanvasHolds) {
  Open({.rows = 2,
        .columns = 2,
        .hideParents = 1,
        .display = GetParam().display,
        .crossover = 3,
        .copyingMutations = true});
  MarkParent(0);
  SetProgram(Cell(0), "LOOP 40 PROG4 Forward 30 Turn 13 SetColor2 MUL 7 LoopCount EllipseBig 90 3");
  Window().Command(kAnimateCommand);
  RunIdle();
  ASSERT_TRUE(Window().PanesOverlap());
  for (int generation = 0; generation < 3; ++generation) {
    SCOPED_TRACE(generation);
    if (generation == 2) SetProgram(Cell(0), "LOOP 9 PROG4 SetPenSize 9 Forward 60 Turn 100 CircleBig 20");
    Window().Breeder().Tick();
    RunIdle();
    const auto* shown = dynamic_cast<QImage*>(Window().backingStore()->paintDevice());
    ASSERT_NE(shown, nullptr);
    const QPoint at = Window().Area()->mapTo(&Window(), QPoint(0, 0));
    const QImage area = shown->copy(QRect(at, Window().Area()->size())).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(area, Window().Canvas().convertToFormat(QImage::Format_RGB32));
  }
  Window().Command(kAnimateCommand);
}

INSTANTIATE_TEST_SUITE_P(Displays, PileUpTest,
                         ::testing::Values(PileCase{"Overflow", 1, false}, PileCase{"Graffiti", 3, true}),
                         [](const ::testing::TestParamInfo<PileCase>& test) { return std::string(test.param.name); });

TEST_F(GardenWindowTest, SoloShowsOneOffspringPerGenerationOverTheWholeWindow) {
  Open({.rows = 2, .columns = 2, .hideParents = 1, .display = 2, .crossover = 3});
  MarkParent(1);
  Window().Command(kAnimateCommand);
  RunIdle();
  Scrawlet* solo = Window().Screen()->Solo();
  ASSERT_NE(solo, nullptr);
  auto* pane = Window().WidgetOf(solo->pane);
  EXPECT_EQ(pane->geometry(), QRect(0, 0, 400, 300));
  EXPECT_TRUE(pane->isVisible());
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(Pane(k).isVisible());

  Window().Command(kAnimateCommand);
  EXPECT_EQ(Window().Screen()->Solo(), nullptr);
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(Pane(k).isVisible());
}

// The background of a pane's client area, and how much else is drawn around its centre.
struct PanePicture {
  QColor background;
  int ink = 0;
};
// What the screen shows of the pane (a grab of the pane itself would paint it afresh).
PanePicture PictureOf(QLWindow& pane) {
  QWidget* window = pane.window();
  const QPoint at = pane.mapTo(window, QPoint(0, 0));
  const QImage image =
      window->screen()->grabWindow(window->winId(), at.x(), at.y(), pane.width(), pane.height()).toImage();
  PanePicture picture{image.pixelColor(2, 2)};
  // Ink in the middle third, where a centred drawing lies and no button does.
  for (int y = image.height() / 3; y < image.height() * 2 / 3; ++y)
    for (int x = image.width() / 3; x < image.width() * 2 / 3; ++x)
      picture.ink += image.pixelColor(x, y) != picture.background;
  return picture;
}

TEST_F(GardenWindowTest, ReverseVideoWhileAnimatingRedrawsEveryPaneInWhiteOnBlack) {
  Open({.rows = 2, .columns = 2, .crossover = 3, .reverseVideo = 1});
  MarkParent(0);
  SetProgram(Cell(0), "CircleBig 60");
  Window().Command(kAnimateCommand);
  RunIdle();
  QCoreApplication::processEvents();
  EXPECT_TRUE(Window().ReverseNow());
  // The parent is not bred over, yet it is drawn again in the new colours.
  const PanePicture parent = PictureOf(Pane(0));
  EXPECT_EQ(parent.background, QColor(Qt::black));
  EXPECT_GT(parent.ink, 20);

  Window().Command(kAnimateCommand);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Window().ReverseNow());
  EXPECT_EQ(PictureOf(Pane(0)).background, QColor(Qt::white));
  EXPECT_GT(PictureOf(Pane(0)).ink, 20);
}

TEST_F(GardenWindowTest, AnimateWithoutAParentSaysWhy) {
  Open();
  Window().Command(kAnimateCommand);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Screen must have at least one parent with buttons");
  EXPECT_EQ(messages_[0].title, "Cannot Animate This Screen");
  EXPECT_EQ(messages_[0].style, MB_OK);
  EXPECT_FALSE(Window().IsAnimating());
  EXPECT_EQ(Window().Menus()->Current(), kMainMenu);
}

TEST_F(GardenWindowTest, UnmarkingTheLastParentWhileAnimatingStopsTheAnimation) {
  Open();
  MarkParent(2);
  Window().Command(kAnimateCommand);
  RunIdle();
  Click(Pane(2));
  Window().Breeder().Tick();
  EXPECT_FALSE(Window().IsAnimating());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Cannot Animate This Screen");
}

TEST_F(GardenWindowTest, GridCommandsCarryTheParentsOver) {
  Open({.rows = 4, .columns = 4});
  MarkParent(1);
  MarkParent(6);
  Scrawlet* first = &Cell(1);
  Scrawlet* second = &Cell(6);
  QLWindow* firstPane = &Pane(1);

  Window().Command(kGrid2Command);
  EXPECT_EQ(Window().Breeder().Rows(), 2);
  EXPECT_EQ(Window().Breeder().Columns(), 2);
  ASSERT_EQ(Window().Screen()->Count(), 4);
  EXPECT_EQ(&Cell(0), first);
  EXPECT_EQ(&Cell(1), second);
  EXPECT_EQ(&Pane(0), firstPane);  // the pane moves with its scrawlet
  EXPECT_FALSE(Cell(2).IsParent());
  EXPECT_FALSE(Cell(3).IsParent());
  EXPECT_EQ(Pane(1).geometry(), QRect(1, 151, 200, 150));

  Window().Command(kGrid5Command);
  EXPECT_EQ(Window().Screen()->Count(), 25);
  EXPECT_EQ(&Cell(1), second);
  EXPECT_EQ(Window().Screen()->ParentCount(), 2);
}

TEST_F(GardenWindowTest, ZoomDividesOrMultipliesTheScaleByOneAndAHalf) {
  Open();
  struct Case {
    int from;
    int command;
    int to;
  };
  for (const Case& c : {Case{400, kZoomInCommand, 266}, Case{266, kZoomInCommand, 177}, Case{177, kZoomInCommand, 118},
                        Case{118, kZoomInCommand, 78}, Case{400, kZoomOutCommand, 600}, Case{600, kZoomOutCommand, 900},
                        Case{900, kZoomOutCommand, 1350}, Case{1, kZoomInCommand, 1}, Case{1, kZoomOutCommand, 2},
                        Case{30000, kZoomOutCommand, 32767}}) {
    SCOPED_TRACE(std::to_string(c.from) + (c.command == kZoomInCommand ? " in" : " out"));
    Window().Disp().Scale = static_cast<int16_t>(c.from);
    Window().Command(c.command);
    EXPECT_EQ(Window().Disp().Scale, c.to);
    EXPECT_EQ(Pane(0).Scale(), static_cast<float>(c.to));
  }
}

TEST(TimerIntervalTest, DelayInSecondsWrapsInSixteenBits) {
  struct Case {
    int16_t delay;
    int milliseconds;
  };
  for (const Case& c : {Case{3, 3000}, Case{66, 464}, Case{65, 65000}, Case{0, 55}, Case{-1, 64536}}) {
    SCOPED_TRACE(c.delay);
    EXPECT_EQ(TimerInterval(c.delay), c.milliseconds);
  }
}

TEST_F(GardenWindowTest, ExitSavesTheScreenAndWritesTheThreeSections) {
  Open({.rows = 2, .columns = 3});
  MarkParent(4);
  Window().Command(kExitCommand);
  EXPECT_FALSE(Window().isVisible());
  Close();

  const std::string ini = ReadFile("SCRAWLET.INI");
  for (const char* section : {"[DispParams]", "[BreedParams]", "[AnParams]"})
    EXPECT_NE(ini.find(section), std::string::npos) << section;
  EXPECT_EQ(ini.find("[ScreenSaver]"), std::string::npos);
  EXPECT_EQ(GetPrivateProfileInt("DispParams", "Columns", 0, "SCRAWLET.INI"), 3);
  EXPECT_EQ(GetPrivateProfileInt("BreedParams", "Draw Timeout", 0, "SCRAWLET.INI"), 20);
  const std::string screen = ReadFile("SCRAWLET.SCN");
  EXPECT_EQ(screen.rfind("* 2 3 0  ", 0), 0u) << screen;
  EXPECT_EQ(screen.find('\n'), std::string::npos);
}

// The three records reach the settings file in one replacement of it: a kill leaves them all
// old or all new.
TEST_F(GardenWindowTest, TheExitSaveReplacesTheSettingsFileOnce) {
  Open();
  ReplacementWatch watch(directory_);
  Close();
  const std::vector<std::string> replaced = watch.Take();
  EXPECT_EQ(std::count(replaced.begin(), replaced.end(), "SCRAWLET.INI"), 1) << ::testing::PrintToString(replaced);
}

TEST_F(GardenWindowTest, TheNextStartShowsTheSavedScreen) {
  Open({.rows = 3, .columns = 2});
  MarkParent(4);
  SetProgram(Cell(4), "Square 33");
  Close();

  Open({.rows = 2, .columns = 2});  // the saved screen's header wins
  EXPECT_EQ(Window().Breeder().Rows(), 3);
  EXPECT_EQ(Window().Breeder().Columns(), 2);
  EXPECT_TRUE(Cell(4).IsParent());
  EXPECT_EQ(Text(Cell(4)), " Square 33");
  EXPECT_TRUE(Pane(4).HasButtons());
  EXPECT_TRUE(messages_.empty());
}

TEST_F(GardenWindowTest, StartingWithoutASavedScreenMakesARandomOne) {
  Open({.rows = 3, .columns = 4});
  EXPECT_EQ(Window().Screen()->Count(), 12);
  EXPECT_EQ(Window().Screen()->ParentCount(), 0);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(GardenWindowTest, TheFirstStartOpensOnACopyOfStarsWithItsParentsMarked) {
  const std::string stars = DeliveredScreen("STARS").value();
  // No settings at all, or only the saver's: the garden has never run here.
  for (const char* settings : {"", "[ScreenSaver]\nScreen=TREES\nDelay=5\n"}) {
    SCOPED_TRACE(settings);
    std::filesystem::remove(PathOf("SCRAWLET.SCN"));
    Open({.settingsFile = settings});
    EXPECT_EQ(ReadFile("SCRAWLET.SCN"), stars);
    EXPECT_EQ(Window().Breeder().Rows(), 4);
    EXPECT_EQ(Window().Breeder().Columns(), 4);
    int parents = 0;
    for (int cell = 0; cell < Window().Screen()->Count(); ++cell) {
      EXPECT_EQ(Pane(cell).HasButtons(), Cell(cell).IsParent()) << cell;
      parents += Cell(cell).IsParent() ? 1 : 0;
    }
    EXPECT_GE(parents, 2);
    EXPECT_TRUE(Cell(0).IsParent());
    EXPECT_NE(stars.find(Text(Cell(0))), std::string::npos);
    // There is something to breed at once.
    Window().Command(kAnimateCommand);
    EXPECT_TRUE(Window().IsAnimating());
    EXPECT_TRUE(messages_.empty());
    Close();
  }
}

TEST_F(GardenWindowTest, AnUnreadableSavedScreenIsReportedOnceTheGridIsUp) {
  WriteFile("SCRAWLET.SCN", "* 2 2 1  Circle 10 0  Forward FOO");
  Open();
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[0].title, "Load Error");
  EXPECT_EQ(messages_[0].text, "Invalid Function Name: FOO");
  EXPECT_EQ(messages_[1].title, "Screen Load Error");
  EXPECT_EQ(messages_[1].text, "Error loading screen: " + PathOf("SCRAWLET.SCN") + "\nThe damaged file is kept as " +
                                   PathOf("SCRAWLET.SCN.damaged"));
  EXPECT_TRUE(Cell(0).IsParent());  // what was read before the error stays
  EXPECT_EQ(Text(Cell(0)), " Circle 10");
}

// A NUL byte cuts the number it follows short; the screen still counts as damaged.
TEST_F(GardenWindowTest, ASavedScreenHoldingANulByteIsDamagedKeptAsideAndReported) {
  const std::string damaged = std::string("* 1 2 1  ADD LoopCount 2\0\0\03 0  Xpos", 35);
  WriteFile("SCRAWLET.SCN", damaged);
  Open();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Screen Load Error");
  EXPECT_EQ(messages_[0].text, "Error loading screen: " + PathOf("SCRAWLET.SCN") + "\nThe damaged file is kept as " +
                                   PathOf("SCRAWLET.SCN.damaged"));
  EXPECT_EQ(Text(Cell(0)), " ADD LoopCount 2");
  Close();
  EXPECT_EQ(ReadFile("SCRAWLET.SCN.damaged"), damaged);
}

TEST_F(GardenWindowTest, ADamagedSavedScreenIsKeptBesideItBeforeTheExitSaveGoesOverIt) {
  const std::string damaged = std::string("* 2 2 1  Circle 10 1  Go\0 5 0  Forward 3 0  Turn 9", 48);
  WriteFile("SCRAWLET.SCN", damaged);
  Open();
  EXPECT_EQ(Text(Cell(0)), " Circle 10");
  Close();
  EXPECT_EQ(ReadFile("SCRAWLET.SCN.damaged"), damaged);
  EXPECT_EQ(ReadFile("SCRAWLET.SCN").rfind("* 2 2 1  Circle 10 ", 0), 0u);  // the new save
}

TEST_F(GardenWindowTest, ADamagedSavedScreenThatCannotBeCopiedIsNotSavedOver) {
  const std::string damaged = "* 2 2 1  Circle 10 0  Forward FOO";
  WriteFile("SCRAWLET.SCN", damaged);
  // A directory in the copy's place: the copy cannot be written.
  std::filesystem::create_directory(PathOf("SCRAWLET.SCN.damaged"));
  Open();
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1].text, "Error loading screen: " + PathOf("SCRAWLET.SCN") +
                                   "\nThe file could not be copied (it is not a regular file), so it will not be "
                                   "saved over.");
  Close();
  EXPECT_EQ(ReadFile("SCRAWLET.SCN"), damaged);
}

TEST_F(GardenWindowTest, ASavedScreenThatIsNoRegularFileIsALoadError) {
  std::filesystem::create_directory(PathOf("SCRAWLET.SCN"));
  Open({.rows = 2, .columns = 3});
  EXPECT_EQ(Window().Screen()->Count(), 6);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "Error loading screen: " + PathOf("SCRAWLET.SCN"));
}

TEST_F(GardenWindowTest, AFailedSaveOnExitIsReportedWhileTheWindowStillStands) {
  Open();
  // A directory where the screen file should go cannot be replaced by a file.
  std::filesystem::create_directory(PathOf("SCRAWLET.SCN"));
  MarkParent(0);
  bool windowShown = false;
  SetMessageHook([&](const MessageRequest& request) {
    messages_.push_back(request);
    windowShown = Window().isVisible();
    return int{IDOK};
  });
  Close();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].title, "Screen Save Error");
  EXPECT_EQ(messages_[0].text, "Error saving screen: " + PathOf("SCRAWLET.SCN") + ": it is not a regular file");
  EXPECT_TRUE(windowShown);
  // The settings are stored all the same.
  EXPECT_EQ(GetPrivateProfileInt("DispParams", "Scale", 0, "SCRAWLET.INI"), 400);
}

TEST_F(GardenWindowTest, DestroyingTheWindowWithoutItsClosePathWritesNothingAndShowsNoBox) {
  Open({.rows = 2, .columns = 3});
  const std::string settings = ReadFile("SCRAWLET.INI");
  std::filesystem::create_directory(PathOf("SCRAWLET.SCN"));  // a save would fail with a box
  MarkParent(0);
  Window().Zoom(true);
  DestroyWithoutClosing();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(ReadFile("SCRAWLET.INI"), settings);
}

TEST_F(GardenWindowTest, WithoutSaveScreenOnExitNoScreenIsWritten) {
  Open({.saveScreenOnExit = 0});
  Close();
  EXPECT_FALSE(std::filesystem::exists(PathOf("SCRAWLET.SCN")));
  EXPECT_NE(ReadFile("SCRAWLET.INI").find("[DispParams]"), std::string::npos);
}

TEST_F(GardenWindowTest, MenuHoldsTheCommandsThatWork) {
  Open();
  for (int command : {kExitCommand, kAnimateCommand, kGrid2Command, kGrid3Command, kGrid4Command, kGrid5Command,
                      kZoomOutCommand, kZoomInCommand})
    EXPECT_NE(Window().Menus()->Find(command), nullptr) << command;
  EXPECT_EQ(Window().Menus()->Find(kAnimateCommand)->text(), "&Animate");

  MarkParent(0);
  Window().Menus()->Find(kAnimateCommand)->trigger();
  EXPECT_TRUE(Window().IsAnimating());
  EXPECT_EQ(Window().Menus()->Find(kAnimateCommand)->text(), "Stop &Animate");
  EXPECT_EQ(Window().Menus()->Find(kExitCommand), nullptr);
  Window().Menus()->Find(kAnimateCommand)->trigger();
  EXPECT_FALSE(Window().IsAnimating());
}

}  // namespace
}  // namespace quillora::testing
