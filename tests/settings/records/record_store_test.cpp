// record_store_test.cpp: every settings record: its defaults and stored text, the round trip, no write on destruction,
// one report of a failed store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/failure_report.h"
#include "settings/records/store_settings.h"
#include "tests/support/profile_record_checks.h"
#include "tests/support/replacement_watch.h"
#include "tests/support/temporary_settings_directory.h"

namespace quillora {
namespace {

// One record seen through its table, whatever its type.
class RecordProbe {
 public:
  virtual ~RecordProbe() = default;
  virtual std::vector<std::string> Texts() const = 0;
  virtual std::vector<std::string> Defaults() const = 0;
  virtual void SetDistinct() = 0;
  virtual void ChangeNamedField() = 0;  // the change the case names by member
  virtual void Load() = 0;
  virtual bool Store() const = 0;
};

template <class Record>
class Probe : public RecordProbe {
 public:
  Probe(std::unique_ptr<Record> record, std::function<void(Record&)> change)
      : record_(std::move(record)), change_(std::move(change)) {}
  std::vector<std::string> Texts() const override { return FieldTexts(*record_); }
  std::vector<std::string> Defaults() const override { return DefaultTexts(*record_); }
  void SetDistinct() override { SetDistinctValues(*record_); }
  void ChangeNamedField() override { change_(*record_); }
  void Load() override { record_->Load(); }
  bool Store() const override { return record_->Store(); }

 private:
  std::unique_ptr<Record> record_;
  std::function<void(Record&)> change_;
};

struct RecordCase {
  const char* section;
  // The section exactly as a record built from an empty directory stores it.
  std::string storedDefaults;
  const char* changedLine;                             // the line the named change gives the section
  std::function<std::unique_ptr<RecordProbe>()> make;  // builds (and so loads) the record
};

template <class Record>
std::function<std::unique_ptr<RecordProbe>()> Maker(std::function<std::unique_ptr<Record>()> build,
                                                    std::function<void(Record&)> change) {
  return [build, change] { return std::make_unique<Probe<Record>>(build(), change); };
}

const RecordCase kRecords[] = {
    {"DispParams",
     "[DispParams]\nRows=4\nColumns=4\nScale=400\nWarp to window?=1\nButtons on Expanded?=1\n"
     "Write Parentheses?=0\nSave screen on exit?=1\nCross Everybody?=0\nReverseVideo?=0\n",
     "Rows=7\n", Maker<DispParams>([] { return std::make_unique<DispParams>(); }, [](DispParams& p) { p.Rows = 7; })},
    {"BreedParams",
     "[BreedParams]\nDraw Timeout=20\nFull Screen Timeout=70\nMaximum Loops=40\nRecursion Depth=4\n"
     "Maximum Expr Size=200\nInitial Expr Depth=9\nInject Depth=3\nMutation Rate=140\nTerminal Mute Wght=150\n"
     "Constant Adj Wght=100\nNode Mute Weight=100\nInject Mute Weight=100\nShrink Mute Weight=100\n"
     "Cross with Self?=1\nSplice Cross Weight=40\nAny Cross Point=70\nCrossover Weight=70\nMutation Weight=10\n"
     "Annealing Weight=0\nCopy Weight=10\nSelect Method=0\nGreediness=3\nTournament Size=3\nMate Radius=7\n"
     "Gauss Region=0\nRepeat Eval?=1\nCog Number=0\nKillTournament=1\nMax Age=1000\nParsimony=0\nIsolation=500\n"
     "DonateMethod=2\nRetrieveMethod=0\nFitnessCases=3000\nTestCases=1440\nPopsize=0\nTestMethod=0\n"
     "VariableCount=0\nP38=0\nP39=0\nP40=0\nP41=0\nP42=0\nP43=0\nP44=0\n",
     "Draw Timeout=77\n",
     Maker<StoredBreedParams>([] { return std::make_unique<StoredBreedParams>(); },
                              [](StoredBreedParams& p) { p.SetValue(kDrawTimeout, 77); })},
    {"AnParams", "[AnParams]\nCrossover=1\nHideParents=0\nReverseVideo=0\nDelay=3\nDisplay=0\nRandomOrder=0\n",
     "Delay=9\n", Maker<AnParams>([] { return std::make_unique<AnParams>(false); }, [](AnParams& p) { p.Delay = 9; })},
    {"ScreenSaver",
     "[ScreenSaver]\nScreen=STARS\nPasswordProtected=0\nCrossover=1\nHideParents=1\nReverseVideo=1\nDelay=3\n"
     "Display=0\nRandomOrder=0\nIdleMinutes=10\n",
     "Screen=NEBULA\n",
     Maker<AnParams>([] { return std::make_unique<AnParams>(true); }, [](AnParams& p) { p.Screen = "NEBULA"; })},
    {"AUTOGRAPH", "[AUTOGRAPH]\nName=\nAdd1=\nAdd2=\nCity=\nState=\nZip=\n", "Add2=Flat 2\n",
     Maker<AutographDefaults>([] { return std::make_unique<AutographDefaults>(); },
                              [](AutographDefaults& p) { p.Address2 = "Flat 2"; })},
};

using RecordStoreTest = TemporarySettingsDirectory;

TEST_F(RecordStoreTest, FromNoFileEveryFieldHoldsItsDefaultAndTheSectionIsStoredAsBefore) {
  for (const RecordCase& record : kRecords) {
    SCOPED_TRACE(record.section);
    std::filesystem::remove(PathOf("SCRAWLET.INI"));
    const auto probe = record.make();
    EXPECT_EQ(probe->Texts(), probe->Defaults());
    ASSERT_TRUE(probe->Store());
    EXPECT_EQ(ReadFile("SCRAWLET.INI"), record.storedDefaults);
  }
}

TEST_F(RecordStoreTest, WhatIsStoredLoadsBackFieldByField) {
  for (const RecordCase& record : kRecords) {
    SCOPED_TRACE(record.section);
    const auto probe = record.make();
    probe->SetDistinct();
    const std::vector<std::string> stored = probe->Texts();
    ASSERT_TRUE(probe->Store());
    EXPECT_EQ(record.make()->Texts(), stored);
    // An explicit Load gives back the file's values over changed ones.
    probe->ChangeNamedField();
    probe->Load();
    EXPECT_EQ(probe->Texts(), stored);
  }
}

TEST_F(RecordStoreTest, DestroyingARecordWritesNothing) {
  const std::string before = "[Other]\nKept=1\n";
  for (const RecordCase& record : kRecords) {
    SCOPED_TRACE(record.section);
    WriteFile("SCRAWLET.INI", before);
    record.make()->ChangeNamedField();
    EXPECT_EQ(ReadFile("SCRAWLET.INI"), before);
  }
  // Not even a file is made.
  std::filesystem::remove(PathOf("SCRAWLET.INI"));
  for (const RecordCase& record : kRecords) record.make()->ChangeNamedField();
  EXPECT_FALSE(std::filesystem::exists(PathOf("SCRAWLET.INI")));
}

TEST_F(RecordStoreTest, StoreWritesTheWholeSectionWithTheChange) {
  for (const RecordCase& record : kRecords) {
    SCOPED_TRACE(record.section);
    std::filesystem::remove(PathOf("SCRAWLET.INI"));
    const auto probe = record.make();
    probe->ChangeNamedField();
    ASSERT_TRUE(probe->Store());
    const std::string written = ReadFile("SCRAWLET.INI");
    EXPECT_EQ(written.rfind("[" + std::string(record.section) + "]\n", 0), 0u) << written;
    EXPECT_NE(written.find("\n" + std::string(record.changedLine)), std::string::npos) << written;
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'),
              std::count(record.storedDefaults.begin(), record.storedDefaults.end(), '\n'));
  }
}

// The garden's close path stores its three records in one replacement of the file, so a kill
// leaves them all as they were or all as stored; the text is what storing them one after
// another gives.
TEST_F(RecordStoreTest, TheRecordsOfOneFileAreStoredInOneReplacementOfIt) {
  WriteFile("SCRAWLET.INI", "; mine\n[ScreenSaver]\nDelay=8\n");
  DispParams display;
  StoredBreedParams breeding;
  AnParams animation(false);
  display.Rows = 3;
  breeding.SetValue(kDrawTimeout, 30);
  animation.Delay = 5;
  ReplacementWatch watch(directory_);
  EXPECT_TRUE(StoreSettings({&display, &breeding, &animation}));
  EXPECT_EQ(watch.Take(), std::vector<std::string>{"SCRAWLET.INI"});
  const std::string together = ReadFile("SCRAWLET.INI");

  WriteFile("SCRAWLET.INI", "; mine\n[ScreenSaver]\nDelay=8\n");
  ASSERT_TRUE(display.Store());
  ASSERT_TRUE(breeding.Store());
  ASSERT_TRUE(animation.Store());
  EXPECT_EQ(watch.Take().size(), 3u);
  EXPECT_EQ(ReadFile("SCRAWLET.INI"), together);
}

// The garden's close path stores three records; a directory that cannot be written costs one report.
TEST_F(RecordStoreTest, AFailedStoreOfSeveralRecordsIsToldOnceWithTheFileAndWhy) {
  std::vector<std::pair<std::string, std::string>> reports;
  SetFailureSink(
      [&](const std::string& title, const std::string& text, FailureKind) { reports.emplace_back(title, text); });
  WriteFile("plain", "a file where the directory should be");
  SetSettingsDirectory(PathOf("plain/quillora"));
  {
    DispParams display;
    StoredBreedParams breeding;
    AnParams animation(false);
    EXPECT_FALSE(StoreSettings({&display, &breeding, &animation}));
  }
  SetFailureSink({});
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "Settings Save Error");
  EXPECT_EQ(reports[0].second,
            "The settings could not be saved in " + PathOf("plain/quillora/SCRAWLET.INI") + ": Not a directory");

  // Stored, nothing is told.
  SetSettingsDirectory(directory_);
  SetFailureSink(
      [&](const std::string& title, const std::string& text, FailureKind) { reports.emplace_back(title, text); });
  AutographDefaults defaults;
  EXPECT_TRUE(StoreSettings(defaults));
  SetFailureSink({});
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
}  // namespace quillora
