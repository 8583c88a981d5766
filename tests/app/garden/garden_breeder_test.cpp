// garden_breeder_test.cpp: the garden's screen without a window: the load path, grids, animation and history.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/application/tql_app.h"
#include "app/garden/garden_breeder.h"
#include "engine/random.h"
#include "engine/scrawlet.h"
#include "platform/failure_report.h"
#include "platform/show_message.h"
#include "settings/records/an_params.h"
#include "settings/records/disp_params.h"
#include "settings/records/stored_breed_params.h"
#include "tests/support/fake_pane.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

using testing::FakePaneFactory;

// Logs what the breeder tells its window, in order.
class LoggingHost : public GardenHost {
 public:
  std::unique_ptr<ScrawletPane> MakePane(Scrawlet& scrawlet) override { return panes.MakePane(scrawlet); }
  void ClearBackground() override { events.push_back("clear"); }
  int16_t GenerationDelay() const override { return 65; }
  void ScreenReplaced() override { events.push_back("replaced"); }
  void AnimationStarting(const DisplayRule&) override { events.push_back("starting"); }
  void AnimationStarted(const DisplayRule&) override { events.push_back("started"); }
  void AnimationStopped(const DisplayRule&) override { events.push_back("stopped"); }
  void NewGeneration(int kind, int slot) override {
    events.push_back((kind == 0 ? "mutate " : "cross ") + std::to_string(slot));
  }
  void GenerationBred() override { events.push_back("bred"); }
  void HistoryChanged() override { events.push_back("history"); }

  FakePaneFactory panes;
  std::vector<std::string> events;
};

class GardenBreederTest : public TemporarySettingsDirectory {
 protected:
  void SetUp() override {
    TemporarySettingsDirectory::SetUp();
    WriteFile("SCRAWLET.INI", "[DispParams]\nRows=2\nColumns=2\n");
    display_ = std::make_unique<DispParams>();
    animation_ = std::make_unique<AnParams>(false);
    breeding_ = std::make_unique<StoredBreedParams>();
    breeder_ = std::make_unique<GardenBreeder>(host_, *display_, *animation_, *breeding_);
    breeder_->SetUp(1);
    SetFailureSink([this](const std::string& title, const std::string&, FailureKind) { failures_.push_back(title); });
  }
  void TearDown() override {
    ReportFailuresInMessageBoxes();  // as the garden's application has it, for the tests after this one
    breeder_.reset();
    TemporarySettingsDirectory::TearDown();
  }

  // The screen's programs and marks as the screen file writes them.
  std::string ScreenText() const {
    std::ostringstream text;
    for (int i = 0; i < breeder_->Screen()->Count(); ++i) {
      Scrawlet& scrawlet = breeder_->Screen()->At(i);
      text << scrawlet.parentFlag << " ";
      scrawlet.WriteText(text, kLayoutFlat);
      text << "\n";
    }
    return text.str();
  }
  // Runs the generation's remaining steps as the idle hook would.
  void BreedToTheEnd() {
    for (int step = 0; step < 1000 && TQLApp::Instance()->PendingStep(); ++step) {
      TQLApp::Instance()->SetPendingStep(false);
      breeder_->Step();
    }
  }

  LoggingHost host_;
  std::unique_ptr<DispParams> display_;
  std::unique_ptr<AnParams> animation_;
  std::unique_ptr<StoredBreedParams> breeding_;
  std::unique_ptr<GardenBreeder> breeder_;
  std::vector<std::string> failures_;
};

TEST_F(GardenBreederTest, AScreenThatReadsWholeTakesThePlaceOfTheOneShownAndUndoGivesItBack) {
  breeder_->SetGrid(2, 2);
  const std::string before = ScreenText();
  WriteFile("three.scn", "* 1 3 1 Xpos 0 Ypos 0 Xpos");

  const LoadResult result = breeder_->LoadScreen(PathOf("three.scn"), PartialScreen::kDiscard);
  ASSERT_TRUE(result.Ok());
  EXPECT_EQ(breeder_->Rows(), 1);
  EXPECT_EQ(breeder_->Columns(), 3);
  EXPECT_EQ(display_->Columns, 3);
  EXPECT_EQ(breeder_->Screen()->At(0).parentFlag, 1);

  breeder_->Undo();
  EXPECT_EQ(breeder_->Columns(), 2);
  EXPECT_EQ(ScreenText(), before);
}

TEST_F(GardenBreederTest, AScreenThatDoesNotReadWholeIsDiscardedOrShownAsAsked) {
  // The second program has a name no function has: the first entry reads, the rest does not.
  WriteFile("damaged.scn", "* 1 2 1 Xpos 0 FOO");
  struct Case {
    PartialScreen partial;
    bool replaced;
  };
  for (const Case c : {Case{PartialScreen::kDiscard, false}, Case{PartialScreen::kShow, true}}) {
    SCOPED_TRACE(c.replaced);
    breeder_->SetGrid(2, 2);
    const std::string before = ScreenText();
    const GardenScreen* shown = breeder_->Screen();
    host_.events.clear();

    const LoadResult result = breeder_->LoadScreen(PathOf("damaged.scn"), c.partial);
    EXPECT_EQ(result.code, kInvalidFunctionName);
    EXPECT_EQ(result.message, "Invalid Function Name: FOO");
    EXPECT_EQ(breeder_->Screen() != shown, c.replaced);
    if (c.replaced) {
      EXPECT_EQ(breeder_->Columns(), 2);
      EXPECT_EQ(breeder_->Screen()->At(0).parentFlag, 1);
    } else {
      EXPECT_EQ(ScreenText(), before);
      EXPECT_EQ(breeder_->Rows(), 2);
      EXPECT_TRUE(host_.events.empty()) << "nothing the window shows changed";
    }
  }
}

TEST_F(GardenBreederTest, AFileThatCannotBeReadIsNoScreen) {
  breeder_->SetGrid(2, 2);
  const GardenScreen* shown = breeder_->Screen();
  const LoadResult result = breeder_->LoadScreen(PathOf("missing.scn"), PartialScreen::kDiscard);
  EXPECT_EQ(result.code, kCannotOpenFile);
  EXPECT_TRUE(result.message.empty()) << "no program failed: the caller says the screen did not load";
  EXPECT_EQ(breeder_->Screen(), shown);
}

TEST_F(GardenBreederTest, ANewGridKeepsTheParentsAndIsOneStepOfTheHistory) {
  breeder_->SetGrid(2, 2);
  breeder_->Screen()->At(3).parentFlag = 1;
  const std::string parent = [&] {
    std::ostringstream text;
    breeder_->Screen()->At(3).WriteText(text, kLayoutFlat);
    return text.str();
  }();

  breeder_->SetGrid(3, 3);
  ASSERT_EQ(breeder_->Screen()->Count(), 9);
  std::ostringstream first;
  breeder_->Screen()->At(0).WriteText(first, kLayoutFlat);
  EXPECT_EQ(first.str(), parent);
  EXPECT_TRUE(breeder_->Screen()->At(0).IsParent());

  breeder_->Undo();
  EXPECT_EQ(breeder_->Screen()->Count(), 4);
  EXPECT_TRUE(breeder_->Screen()->At(3).IsParent()) << "the snapshot was taken before the parent moved";
}

TEST_F(GardenBreederTest, AnimatingTellsTheWindowEachStepInOrder) {
  breeder_->SetGrid(2, 2);
  breeder_->Animate();
  EXPECT_FALSE(breeder_->Animating());
  EXPECT_EQ(failures_, std::vector<std::string>{"Cannot Animate This Screen"});

  breeder_->Screen()->At(1).parentFlag = 1;
  host_.events.clear();
  breeder_->Animate();
  ASSERT_TRUE(breeder_->Animating());
  BreedToTheEnd();
  const std::vector<std::string> expected = {"starting", "started", "history", "cross -1", "bred"};
  EXPECT_EQ(host_.events, expected);

  host_.events.clear();
  breeder_->Animate();  // a second Animate stops
  EXPECT_FALSE(breeder_->Animating());
  EXPECT_EQ(host_.events, std::vector<std::string>{"stopped"});
}

TEST_F(GardenBreederTest, ASaversBreederKeepsNoHistory) {
  breeder_->ServeSaver();
  breeder_->SetGrid(2, 2);
  breeder_->Screen()->At(0).parentFlag = 1;
  breeder_->Mutate(&breeder_->Screen()->At(0), false);
  BreedToTheEnd();
  EXPECT_FALSE(breeder_->History().CanUndo());
}

// Without a history nothing could show an ancestor: a saver records no lineage at all.
TEST_F(GardenBreederTest, ASaversBreederKeepsNoLineage) {
  breeder_->ServeSaver();
  ASSERT_TRUE(
      breeder_->LoadScreenText("* 2 2 1 Forward 10 0 Circle 20 0 Forward 30 0 Circle 40", PartialScreen::kShow).Ok());
  breeder_->Mutate(&breeder_->Screen()->At(0), false);
  BreedToTheEnd();
  breeder_->SetGrid(3, 3);
  EXPECT_EQ(breeder_->ScreenLineage().Count(), 0u);
  for (int k = 0; k < breeder_->Screen()->Count(); ++k) EXPECT_EQ(breeder_->Screen()->At(k).lineage, kNoLineage) << k;
  EXPECT_TRUE(breeder_->Ancestry(breeder_->Screen()->At(0)).empty());
}

}  // namespace
}  // namespace quillora
