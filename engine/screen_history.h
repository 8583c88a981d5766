// screen_history.h: the garden's bounded undo and redo of whole screens, kept beside the screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/chrome.h"
#include "engine/lineage.h"

namespace quillora {

class ScreenPopulation;

// What a screen holds for the user: its grid size and, slot by slot, the program, the parent
// mark and the program's lineage record. Only the nodes of each program are kept (a few hundred bytes), not the stale
// tail behind it, which nothing ever reads.
struct ScreenSnapshot {
  struct Cell {
    std::vector<Node> program;
    int16_t parentFlag = 0;
    LineageId lineage = kNoLineage;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  int16_t rows = 0, columns = 0;
  std::vector<Cell> cells;
  friend bool operator==(const ScreenSnapshot&, const ScreenSnapshot&) = default;
};

// The screen as it stands, slot by slot (the scrawlets themselves, not hidden parents'
// stand-ins or the solo display).
ScreenSnapshot TakeSnapshot(const ScreenPopulation& screen, int16_t rows, int16_t columns);

// Puts the snapshot's programs, parent marks and lineage records back into a screen with as many slots. Checks
// first and changes nothing when the counts differ or a program does not fit its scrawlet's
// capacity (the capacity follows Maximum Expr Size, which may have shrunk since).
bool RestoreSnapshot(const ScreenSnapshot& snapshot, ScreenPopulation& screen);

// Two stacks of snapshots. Record is called before every change with the screen as it was; a
// new change cuts the redo chain. Undo and Redo take the screen as it is now and hand back the
// one to show, moving the current screen onto the other stack. The oldest entries are dropped
// beyond the limit.
class ScreenHistory {
 public:
  static constexpr std::size_t kDefaultLimit = 100;
  explicit ScreenHistory(std::size_t limit = kDefaultLimit) : limit_(limit == 0 ? 1 : limit) {}

  void Record(ScreenSnapshot before);
  std::optional<ScreenSnapshot> Undo(ScreenSnapshot current);
  std::optional<ScreenSnapshot> Redo(ScreenSnapshot current);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  std::size_t UndoDepth() const { return undo_.size(); }
  std::size_t RedoDepth() const { return redo_.size(); }
  void Clear();

  // The lineage records the snapshots of both stacks name, each once per cell that names it.
  std::vector<LineageId> HeldLineages() const;
  // The program of a record as a snapshot holds it, newest first; null when none holds it.
  const std::vector<Node>* HeldProgram(LineageId id) const;

 private:
  void Push(std::deque<ScreenSnapshot>& stack, ScreenSnapshot snapshot);

  std::size_t limit_;
  std::deque<ScreenSnapshot> undo_, redo_;
};

}  // namespace quillora
