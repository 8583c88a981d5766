// kill_harness.cpp: kills each file writer with SIGKILL at random moments and checks what it leaves: no torn file, no
// mixed record, no save from two moments, no pile of temporaries.
//
// Usage: kill_harness [--kills N] [--seed S] [WRITER...]
// Writers: settings (four records of SCRAWLET.INI stored together), exitsave (the garden's three
// records as its close path stores them), screen, program, password and autograph (the program's
// own writers); naive (a truncate-and-write writer kept to show that the harness does catch torn
// files), perkey (the settings written one key per replacement, to show that it catches mixed
// records) and perrecord (the exit save as one replacement per record, to show that it catches
// saves from two moments). Without writers all six of the program's own are run. Exit status 0
// when every writer of the program's own left 0 torn files, 0 mixed records, 0 saves from two
// moments and at most one temporary per target, and each control was caught at its fault.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/scrawlet_function_set.h"
#include "engine/chrome.h"
#include "engine/screen_file.h"
#include "engine/screen_population.h"
#include "platform/atomic_file.h"
#include "platform/profile_file.h"
#include "platform/settings_directory.h"
#include "settings/passwords/passwords.h"
#include "settings/records/autograph.h"
#include "settings/records/store_settings.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

// What one look at the files after a kill found.
struct Verdict {
  int torn = 0;     // files that do not read whole
  int mixed = 0;    // records that hold values of two generations
  int moments = 0;  // files whose records, each whole, come from two generations
};

// One writer under test: it writes generation after generation of its files, and can tell
// whether the files it finds read whole and hold one generation per record.
class Writer {
 public:
  virtual ~Writer() = default;
  virtual std::vector<std::string> Targets() const = 0;
  virtual void Write(int generation) = 0;
  virtual Verdict Check() = 0;
};

// ---- settings: the records of SCRAWLET.INI, every number of a record set to the generation.

class SettingsWriter : public Writer {
 public:
  enum class Mode {
    kSettings,   // the four records of the garden and the saver, stored together
    kExitSave,   // the garden's three, as its close path stores them
    kPerRecord,  // the garden's three, each in a replacement of its own, as the exit save once did
    kPerKey,     // every key of BreedParams on its own, as the records once did
  };
  explicit SettingsWriter(Mode mode) : mode_(mode) {}
  std::vector<std::string> Targets() const override { return {"SCRAWLET.INI"}; }
  void Write(int generation) override {
    const auto value = static_cast<int16_t>(generation % 30000);
    if (mode_ == Mode::kPerKey) {
      for (const auto& info : BreedParamTable())
        WritePrivateProfileString("BreedParams", info.key, std::to_string(value), "SCRAWLET.INI");
      return;
    }
    for (int i = 0; i < kBreedParamCount; ++i) breed_->SetValue(i, value);
    for (int16_t* field :
         {&disp_->Rows, &disp_->Columns, &disp_->Scale, &disp_->WarpToWindow, &disp_->ButtonsOnExpanded,
          &disp_->WriteParentheses, &disp_->SaveScreenOnExit, &disp_->CrossEverybody, &disp_->ReverseVideo})
      *field = value;
    for (AnParams* an : {garden_.get(), saver_.get()}) {
      for (int16_t* field : {&an->HideParents, &an->ReverseVideo, &an->Delay, &an->Display, &an->Crossover,
                             &an->RandomOrder, &an->PasswordProtected})
        *field = value;
      an->Screen = "G" + std::to_string(value);
    }
    switch (mode_) {
      case Mode::kSettings: StoreSettings({breed_.get(), disp_.get(), garden_.get(), saver_.get()}); break;
      case Mode::kExitSave: StoreSettings({disp_.get(), breed_.get(), garden_.get()}); break;
      case Mode::kPerRecord:
        // Each record in its own replacement, so a kill may fall between two of them.
        for (bool stored : {disp_->Store(), breed_->Store(), garden_->Store()}) static_cast<void>(stored);
        break;
      case Mode::kPerKey: break;
    }
  }
  Verdict Check() override {
    Verdict verdict;
    std::map<std::string, std::vector<std::string>> sections;
    for (const auto& info : BreedParamTable()) sections["BreedParams"].push_back(std::string(info.key));
    if (mode_ != Mode::kPerKey) {
      sections["DispParams"] = {"Rows",
                                "Columns",
                                "Scale",
                                "Warp to window?",
                                "Buttons on Expanded?",
                                "Write Parentheses?",
                                "Save screen on exit?",
                                "Cross Everybody?",
                                "ReverseVideo?"};
      sections["AnParams"] = {"HideParents", "ReverseVideo", "Delay", "Display", "Crossover", "RandomOrder"};
    }
    if (mode_ == Mode::kSettings)
      sections["ScreenSaver"] = {"HideParents", "ReverseVideo",     "Delay", "Display", "Crossover",
                                 "RandomOrder", "PasswordProtected"};
    // Each record read once, from one reading of the file.
    std::string text;
    ReadProfileText("SCRAWLET.INI", text);
    std::set<std::string> generations;  // of the records that hold one
    for (const auto& [section, keys] : sections) {
      const ProfileSectionIn record(text, section);
      std::set<std::string> values;
      bool missing = false;
      for (const std::string& key : keys) {
        const std::string value = record.Value(key).value_or("?");
        missing = missing || value == "?";
        values.insert(value);
      }
      if (section == "ScreenSaver") {
        const std::string screen = record.Value("Screen").value_or("?");
        values.insert(screen.empty() || screen[0] != 'G' ? "?" : screen.substr(1));
      }
      if (missing)
        ++verdict.torn;  // every record was written whole before the first kill
      else if (values.size() != 1)
        ++verdict.mixed;
      else
        generations.insert(*values.begin());
    }
    if (generations.size() > 1) ++verdict.moments;
    return verdict;
  }

 private:
  Mode mode_;
  // Made once by the writing process: each one reads its section when built.
  std::unique_ptr<StoredBreedParams> breed_ = std::make_unique<StoredBreedParams>();
  std::unique_ptr<DispParams> disp_ = std::make_unique<DispParams>();
  std::unique_ptr<AnParams> garden_ = std::make_unique<AnParams>(false);
  std::unique_ptr<AnParams> saver_ = std::make_unique<AnParams>(true);
};

// ---- screens and programs: every number of every program set to the generation.

class NoPanes : public PaneFactory {
 public:
  std::unique_ptr<ScrawletPane> MakePane(Scrawlet&) override { return nullptr; }
};

struct Vocabulary {
  ScrawletFunctionSet functions;
  BreedParams params;
  Vocabulary() {
    params.LoadPreset(BreedPreset::kCreate);
    params.SetValue(kMaximumExprSize, 1000);
    params.primitiveCount = static_cast<int16_t>(functions.Count());
  }
};

// A program of 401 nodes whose every number is n.
std::string ProgramText(int n) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "ADD " + std::to_string(n) + " ";
  return text + std::to_string(n);
}

// Sets a program to a short one, so that a file that reads only in part shows.
void MakeShort(Chrome& program) {
  std::istringstream text("Forward 1");
  program.Read(text, true);
}

// The numbers of a program's NUMBER nodes: one generation leaves one number.
std::set<int> NumbersOf(Chrome& program) {
  std::set<int> numbers;
  const int length = program.Length();
  for (int i = 0; i < length; ++i)
    if (program.NodeAt(i).function == 0) numbers.insert(program.NodeAt(i).constant - 128);
  return numbers;
}

class ScreenWriter : public Writer {
 public:
  // naive: write the file in place, truncated first, as a writer without a temporary would.
  explicit ScreenWriter(bool naive) : naive_(naive) {}
  std::vector<std::string> Targets() const override { return {"SCREEN.SCN"}; }
  void Write(int generation) override {
    std::istringstream text(Text(generation));
    ReadScreen(screen_, text);
    if (!naive_) {
      AtomicFileWriter writer;
      WriteScreen(screen_, Path(), kRows, kColumns, writer);
      return;
    }
    std::ostringstream out;
    WriteScreenText(screen_, out, kRows, kColumns);
    std::ofstream file(Path(), std::ios::binary | std::ios::trunc);
    const std::string contents = out.str();
    // In pieces, as a large write reaches the disk.
    for (std::size_t at = 0; at < contents.size(); at += 4096)
      file.write(contents.data() + at, static_cast<std::streamsize>(std::min<std::size_t>(4096, contents.size() - at)))
          .flush();
  }
  Verdict Check() override {
    Verdict verdict;
    for (int i = 0; i < screen_.Count(); ++i) MakeShort(screen_.At(i));
    // Whole: it reads, and every entry is there (a file cut between entries reads too).
    bool whole = ReadScreen(screen_, Path()).Ok();
    for (int i = 0; i < screen_.Count(); ++i) whole = whole && screen_.At(i).Length() == 401;
    if (!whole) {
      ++verdict.torn;
      return verdict;
    }
    std::set<int> numbers;
    for (int i = 0; i < screen_.Count(); ++i) numbers.merge(NumbersOf(screen_.At(i)));
    if (numbers.size() != 1) ++verdict.mixed;
    return verdict;
  }

 private:
  static constexpr int kRows = 6, kColumns = 6;
  std::string Path() const { return SettingsDirectory() + "/SCREEN.SCN"; }
  static std::string Text(int generation) {
    const std::string program = ProgramText(generation % 100);
    std::string text = "* 6 6";
    for (int i = 0; i < kRows * kColumns; ++i) text += " 1 " + program;
    return text;
  }

  bool naive_;
  Vocabulary vocabulary_;
  NoPanes panes_;
  ScreenPopulation screen_{vocabulary_.functions, vocabulary_.params, kRows* kColumns, panes_};
};

class ProgramWriter : public Writer {
 public:
  std::vector<std::string> Targets() const override { return {"PROGRAM.SRC", "PROGRAM.CHR"}; }
  void Write(int generation) override {
    std::istringstream text(ProgramText(generation % 100));
    program_.Read(text, true);
    AtomicFileWriter writer;
    program_.WriteFile(SettingsDirectory() + "/PROGRAM.SRC", kLayoutIndented, writer);
    program_.WriteFile(SettingsDirectory() + "/PROGRAM.CHR", kLayoutFlat, writer);
  }
  Verdict Check() override {
    Verdict verdict;
    for (const std::string& name : Targets()) {
      MakeShort(check_);
      if (!check_.LoadFile(SettingsDirectory() + "/" + name).Ok() || check_.Length() != 401)
        ++verdict.torn;
      else if (NumbersOf(check_).size() != 1)
        ++verdict.mixed;
    }
    return verdict;
  }

 private:
  Vocabulary vocabulary_;
  Chrome program_{vocabulary_.params, vocabulary_.functions};
  Chrome check_{vocabulary_.params, vocabulary_.functions};
};

// ---- the saver password: one of two hashes, beside a key that must stay.

class PasswordWriter : public Writer {
 public:
  std::vector<std::string> Targets() const override { return {"CONTROL.INI"}; }
  void Write(int generation) override { WriteStoredPassword(kHashes[generation % 2]); }
  Verdict Check() override {
    Verdict verdict;
    const std::string stored = GetPrivateProfileString("ScreenSaver", "Password", "", 200, "CONTROL.INI");
    const bool other = GetPrivateProfileString("Other", "Kept", "", 20, "CONTROL.INI") == "yes";
    if ((stored != kHashes[0] && stored != kHashes[1]) || !other) ++verdict.torn;
    return verdict;
  }
  static void Prepare() { std::ofstream(SettingsDirectory() + "/CONTROL.INI") << "[Other]\nKept=yes\n"; }

 private:
  static constexpr const char* kHashes[2] = {
      "$argon2id$v=19$m=65536,t=2,p=1$sBPvOT1HJn/R8KZVvchGLw$5tTHjvgK9A0+2BGSdg+/UEzjTkmvUnV/4V8iFCObhLk",
      "$argon2id$v=19$m=65536,t=2,p=1$89oEfn+a/8pxHHj4fXAmEA$lDgyJd9u6yBBLlU0Ah9dMxRTGF213/Mb6FDwqZJiLYo",
  };
};

// ---- the autograph: every field of the record set to the generation, behind a program text that must stay.

class AutographWriter : public Writer {
 public:
  std::vector<std::string> Targets() const override { return {"SIGNED.SRC"}; }
  void Write(int generation) override {
    AutographFields fields;
    for (std::string& field : fields) field = "G" + std::to_string(generation);
    fields[kAutographNote] += std::string(2000, 'n');  // a record of some kilobytes, as a long note makes
    static_cast<void>(WriteAutograph(Path(), fields));
  }
  Verdict Check() override {
    Verdict verdict;
    std::ifstream in(Path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The program text and the " |" of the first save stay byte for byte; nine fields follow.
    const auto fields = ReadAutograph(Path());
    std::set<std::string> generations;
    bool whole = fields.has_value() && text.rfind(std::string(kProgram) + " |", 0) == 0 && text.back() == '|';
    for (int i = 0; whole && i < kAutographFieldCount; ++i) {
      const std::string& field = (*fields)[i];
      const std::string generation =
          i == kAutographNote && field.size() >= 2000 ? field.substr(0, field.size() - 2000) : field;
      whole = !generation.empty() && generation[0] == 'G';
      generations.insert(generation);
    }
    if (!whole)
      ++verdict.torn;
    else if (generations.size() != 1)
      ++verdict.mixed;
    return verdict;
  }
  static void Prepare() { std::ofstream(Path(), std::ios::binary) << kProgram; }

 private:
  static constexpr const char* kProgram = " PROG4 Forward 10 Turn 5 Forward 20 Turn -5";
  static std::string Path() { return SettingsDirectory() + "/SIGNED.SRC"; }
};

std::unique_ptr<Writer> MakeWriter(const std::string& name) {
  if (name == "settings") return std::make_unique<SettingsWriter>(SettingsWriter::Mode::kSettings);
  if (name == "exitsave") return std::make_unique<SettingsWriter>(SettingsWriter::Mode::kExitSave);
  if (name == "perrecord") return std::make_unique<SettingsWriter>(SettingsWriter::Mode::kPerRecord);
  if (name == "perkey") return std::make_unique<SettingsWriter>(SettingsWriter::Mode::kPerKey);
  if (name == "screen") return std::make_unique<ScreenWriter>(false);
  if (name == "naive") return std::make_unique<ScreenWriter>(true);
  if (name == "program") return std::make_unique<ProgramWriter>();
  if (name == "password") return std::make_unique<PasswordWriter>();
  if (name == "autograph") return std::make_unique<AutographWriter>();
  return nullptr;
}

// Files in the directory that are none of the targets: the temporaries writers left.
int StrayFiles(const std::string& directory, const std::vector<std::string>& targets) {
  int stray = 0;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    if (std::find(targets.begin(), targets.end(), name) == targets.end()) ++stray;
  }
  return stray;
}

// The writers there are; a writer is made only inside its own directory, since the settings
// records read their sections when made.
const std::vector<std::string> kWriterNames = {"settings",  "exitsave", "screen", "program",  "password",
                                               "autograph", "naive",    "perkey", "perrecord"};

struct Result {
  int targets = 0;
  int kills = 0, torn = 0, mixed = 0, moments = 0, mostStray = 0, strayAfterWrite = 0;
  double writeMs = 0;
};

Result Run(const std::string& name, int kills, std::mt19937& random) {
  Result result;
  const std::string directory = fs::temp_directory_path() / ("quillora-kill-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(directory);
  fs::create_directories(directory);
  SetSettingsDirectory(directory);
  if (name == "password") PasswordWriter::Prepare();
  if (name == "autograph") AutographWriter::Prepare();

  std::unique_ptr<Writer> writer = MakeWriter(name);
  const std::vector<std::string> targets = writer->Targets();
  result.targets = static_cast<int>(targets.size());
  // Generation 0 whole, and how long one write takes, to aim the kills at the writes.
  const auto start = std::chrono::steady_clock::now();
  constexpr int kTimed = 5;
  for (int g = 0; g < kTimed; ++g) writer->Write(g);
  result.writeMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kTimed;
  // Microseconds: up to three writes, but no more than half a second.
  const auto span = std::clamp<long>(static_cast<long>(result.writeMs * 3000), 200, 500000);

  int generation = kTimed;
  for (int k = 0; k < kills; ++k) {
    const int first = generation;
    generation += 1000;
    const pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      std::exit(2);
    }
    if (child == 0) {
      for (int g = first;; ++g) writer->Write(g);  // until killed
    }
    std::uniform_int_distribution<long> delay(0, span);
    usleep(static_cast<useconds_t>(delay(random)));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ++result.kills;
    const Verdict verdict = writer->Check();
    result.torn += verdict.torn;
    result.mixed += verdict.mixed;
    result.moments += verdict.moments;
    result.mostStray = std::max(result.mostStray, StrayFiles(directory, targets));
  }
  writer->Write(generation);  // a write that finishes takes over what the kills left
  result.strayAfterWrite = StrayFiles(directory, targets);
  // The writer goes while the directory is still the harness's own; its records write only when
  // told to, so the user's settings are never touched.
  writer.reset();
  SetSettingsDirectory({});
  fs::remove_all(directory);
  return result;
}

}  // namespace
}  // namespace quillora

int main(int argc, char** argv) {
  int kills = 1000;
  unsigned seed = 1;
  std::vector<std::string> writers;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--kills" && i + 1 < argc)
      kills = std::atoi(argv[++i]);
    else if (arg == "--seed" && i + 1 < argc)
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (std::count(quillora::kWriterNames.begin(), quillora::kWriterNames.end(), arg) == 1)
      writers.push_back(arg);
    else {
      std::fprintf(stderr,
                   "usage: kill_harness [--kills N] [--seed S] "
                   "[settings|exitsave|screen|program|password|autograph|naive|perkey|perrecord]...\n");
      return 64;
    }
  }
  if (writers.empty()) writers = {"settings", "exitsave", "screen", "program", "password", "autograph"};

  std::mt19937 random(seed);
  bool ok = true;
  std::printf("%-9s %6s %9s %6s %6s %8s %10s %12s\n", "writer", "kills", "write ms", "torn", "mixed", "moments",
              "most tmp", "tmp after");
  for (const std::string& name : writers) {
    const quillora::Result r = quillora::Run(name, kills, random);
    const int targets = r.targets;
    std::printf("%-9s %6d %9.2f %6d %6d %8d %10d %12d\n", name.c_str(), r.kills, r.writeMs, r.torn, r.mixed, r.moments,
                r.mostStray, r.strayAfterWrite);
    if (name == "naive")
      ok = ok && r.torn > 0;  // the harness must be able to see a tear
    else if (name == "perkey")
      ok = ok && r.mixed > 0;  // and a mixed record
    else if (name == "perrecord")
      ok = ok && r.moments > 0;  // and a save from two moments
    else
      ok = ok && r.torn == 0 && r.mixed == 0 && r.moments == 0 && r.mostStray <= targets && r.strayAfterWrite == 0;
  }
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
