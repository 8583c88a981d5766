// screen_history.cpp: snapshots of a screen and the bounded undo and redo stacks.
#include "engine/screen_history.h"

#include <algorithm>
#include <utility>

#include "engine/screen_population.h"

namespace quillora {

ScreenSnapshot TakeSnapshot(const ScreenPopulation& screen, int16_t rows, int16_t columns) {
  ScreenSnapshot snapshot;
  snapshot.rows = rows;
  snapshot.columns = columns;
  snapshot.cells.reserve(screen.Count());
  for (int slot = 0; slot < screen.Count(); ++slot) {
    const Scrawlet& scrawlet = screen.At(slot);
    const Node* nodes = scrawlet.Nodes();
    snapshot.cells.push_back(
        {std::vector<Node>(nodes, nodes + scrawlet.EndOf(0)), scrawlet.parentFlag, scrawlet.lineage});
  }
  return snapshot;
}

bool RestoreSnapshot(const ScreenSnapshot& snapshot, ScreenPopulation& screen) {
  if (static_cast<int>(snapshot.cells.size()) != screen.Count()) return false;
  for (int slot = 0; slot < screen.Count(); ++slot)
    if (snapshot.cells[slot].program.empty() ||
        static_cast<int>(snapshot.cells[slot].program.size()) > screen.At(slot).Capacity())
      return false;
  for (int slot = 0; slot < screen.Count(); ++slot) {
    Scrawlet& scrawlet = screen.At(slot);
    const ScreenSnapshot::Cell& cell = snapshot.cells[slot];
    std::copy(cell.program.begin(), cell.program.end(), scrawlet.Nodes());
    scrawlet.parentFlag = cell.parentFlag;
    scrawlet.lineage = cell.lineage;
  }
  return true;
}

void ScreenHistory::Push(std::deque<ScreenSnapshot>& stack, ScreenSnapshot snapshot) {
  stack.push_back(std::move(snapshot));
  // One push adds one entry, so one pop is enough. The limit is at least 1, so the snapshot just
  // pushed survives.
  if (stack.size() > limit_) stack.pop_front();
}

void ScreenHistory::Record(ScreenSnapshot before) {
  Push(undo_, std::move(before));
  redo_.clear();
}

std::optional<ScreenSnapshot> ScreenHistory::Undo(ScreenSnapshot current) {
  if (undo_.empty()) return std::nullopt;
  // With A, B on the undo stack and C current, B is returned, A stays and C goes to redo.
  ScreenSnapshot previous = std::move(undo_.back());
  undo_.pop_back();
  Push(redo_, std::move(current));
  return previous;
}

std::optional<ScreenSnapshot> ScreenHistory::Redo(ScreenSnapshot current) {
  if (redo_.empty()) return std::nullopt;
  ScreenSnapshot next = std::move(redo_.back());
  redo_.pop_back();
  // Uses Push, not Record, which would clear the redo entries still waiting.
  Push(undo_, std::move(current));
  return next;
}

std::vector<LineageId> ScreenHistory::HeldLineages() const {
  std::vector<LineageId> held;
  for (const auto* stack : {&undo_, &redo_})
    for (const ScreenSnapshot& snapshot : *stack)
      for (const ScreenSnapshot::Cell& cell : snapshot.cells) held.push_back(cell.lineage);
  return held;
}

const std::vector<Node>* ScreenHistory::HeldProgram(LineageId id) const {
  if (id == kNoLineage) return nullptr;
  for (const auto* stack : {&undo_, &redo_})
    for (auto snapshot = stack->rbegin(); snapshot != stack->rend(); ++snapshot)
      for (const ScreenSnapshot::Cell& cell : snapshot->cells)
        if (cell.lineage == id) return &cell.program;
  return nullptr;
}

void ScreenHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace quillora
