// ancestry.cpp: the records and programs the garden holds, and the chains they make.
#include "engine/ancestry.h"

#include <utility>

#include "engine/screen_history.h"
#include "engine/screen_population.h"

namespace quillora {

namespace {

// The record with the program the screen (first) or the history holds for it.
Ancestor Held(const Lineage& lineage, const ScreenHistory& history, const ScreenPopulation& screen, LineageId id) {
  Ancestor ancestor;
  ancestor.id = id;
  if (const Origin* origin = lineage.Find(id)) ancestor.origin = *origin;
  for (int slot = 0; slot < screen.Count(); ++slot) {
    const Scrawlet& scrawlet = screen.At(slot);
    if (scrawlet.lineage == id) {
      ancestor.program.assign(scrawlet.Nodes(), scrawlet.Nodes() + scrawlet.Length());
      return ancestor;
    }
  }
  if (const std::vector<Node>* program = history.HeldProgram(id)) ancestor.program = *program;
  return ancestor;
}

}  // namespace

std::vector<LineageId> HeldLineages(const ScreenHistory& history, const ScreenPopulation& screen) {
  std::vector<LineageId> held = history.HeldLineages();
  for (int slot = 0; slot < screen.Count(); ++slot) held.push_back(screen.At(slot).lineage);
  return held;
}

void KeepHeldLineage(Lineage& lineage, const ScreenHistory& history, const ScreenPopulation& screen) {
  lineage.KeepOnly(HeldLineages(history, screen));
}

std::vector<AncestryStep> TraceAncestry(const Lineage& lineage, const ScreenHistory& history,
                                        const ScreenPopulation& screen, LineageId id) {
  std::vector<AncestryStep> steps;
  for (const LineageId link : lineage.Chain(id)) {
    AncestryStep step;
    step.ancestor = Held(lineage, history, screen, link);
    const Origin& origin = step.ancestor.origin;
    if (origin.kind == OriginKind::kCrossed && lineage.Find(origin.secondParent) != nullptr)
      step.secondParent = Held(lineage, history, screen, origin.secondParent);
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace quillora
