// ancestry.h: a scrawlet's ancestors as the garden still holds them: their records and programs, and the forgetting
// that keeps the lineage as bounded as the history.
#pragma once

#include <optional>
#include <vector>

#include "engine/lineage.h"
#include "engine/node.h"

namespace quillora {

class ScreenHistory;
class ScreenPopulation;

// One program of a chain: its record, how it came to be, and its nodes as the screen or the
// history holds them (empty when neither does any more: it is known only by its description).
struct Ancestor {
  LineageId id = kNoLineage;
  Origin origin;
  std::vector<Node> program;
};

// One link of the chain: the ancestor, and for a cross the parent that gave it a part.
struct AncestryStep {
  Ancestor ancestor;
  std::optional<Ancestor> secondParent;
};

// The lineage records the screen shown and its history name.
std::vector<LineageId> HeldLineages(const ScreenHistory& history, const ScreenPopulation& screen);

// Forgets every record that neither the screen nor its history names: with them go the
// ancestors older than the history reaches back.
void KeepHeldLineage(Lineage& lineage, const ScreenHistory& history, const ScreenPopulation& screen);

// The chain that ends at the record, oldest first, following first parents as far as the
// lineage knows them; empty when it knows not the record.
std::vector<AncestryStep> TraceAncestry(const Lineage& lineage, const ScreenHistory& history,
                                        const ScreenPopulation& screen, LineageId id);

}  // namespace quillora
