// screen_reader_target.cpp: any screen text leaves complete programs in every slot, and a screen that reads writes back
// to itself.
#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/load_result.h"
#include "engine/screen_file.h"
#include "engine/screen_population.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_vocabulary.h"

namespace quillora::fuzz {

namespace {

constexpr int kRows = 5, kColumns = 5;

class NoPanes : public PaneFactory {
 public:
  std::unique_ptr<ScrawletPane> MakePane(Scrawlet&) override { return nullptr; }
};

// A screen made once, and the programs it was made with: every run starts from the same
// screen without growing 25 random programs again.
struct ReusedScreen {
  NoPanes panes;
  ScreenPopulation screen{Vocabulary().functions, Vocabulary().params, kRows* kColumns, panes};
  std::vector<std::vector<Node>> start;
  ReusedScreen() {
    for (int i = 0; i < screen.Count(); ++i)
      start.emplace_back(screen.At(i).Nodes(), screen.At(i).Nodes() + screen.At(i).Capacity());
  }
  void Restore() {
    for (int i = 0; i < screen.Count(); ++i) {
      std::copy(start[i].begin(), start[i].end(), screen.At(i).Nodes());
      screen.At(i).parentFlag = 0;
    }
  }
};

std::string TextOf(ScreenPopulation& screen) {
  std::ostringstream text;
  WriteScreenText(screen, text, kRows, kColumns);
  return text.str();
}

void CheckComplete(ScreenPopulation& screen) {
  for (int i = 0; i < screen.Count(); ++i) {
    Scrawlet& scrawlet = screen.At(i);
    const int length = scrawlet.Length();
    FUZZ_CHECK(length >= 1 && length <= scrawlet.Capacity());
    for (int n = 0; n < length; ++n) FUZZ_CHECK(scrawlet.NodeAt(n).function < Vocabulary().functions.Count());
  }
}

}  // namespace

int FuzzScreenReader(const uint8_t* data, std::size_t size) {
  static ReusedScreen& first = *new ReusedScreen;
  static ReusedScreen& second = *new ReusedScreen;
  const std::string input(reinterpret_cast<const char*>(data), size);

  int rows = 0, columns = 0;
  std::istringstream header(input);
  ReadScreenHeader(header, rows, columns);

  first.Restore();
  std::istringstream in(input);
  const LoadResult read = ReadScreen(first.screen, in);
  CheckComplete(first.screen);
  if (!read.Ok()) {
    // A message is a failed program's, and reading the same text again fails the same way.
    FUZZ_CHECK(read.message.empty() || read.message == LoadErrorMessage(read.code, read.token));
    // The saver carries on from the same text with parents to breed from.
    first.Restore();
    std::istringstream again(input);
    FUZZ_CHECK(ReadScreen(first.screen, again).code == read.code);
    EnsureParents(first.screen);
    FUZZ_CHECK(first.screen.ParentCount() > 0);
    CheckComplete(first.screen);
    return 0;
  }
  // What a screen that read writes is read back to the same screen.
  const std::string written = TextOf(first.screen);
  second.Restore();
  std::istringstream back(written);
  FUZZ_CHECK(ReadScreen(second.screen, back).Ok());
  FUZZ_CHECK(TextOf(second.screen) == written);
  return 0;
}

}  // namespace quillora::fuzz
