// lineage.cpp: the records of a session's programs, their descriptions, chains and forgetting.
#include "engine/lineage.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace quillora {

std::string DescribeOrigin(const Origin& origin) {
  const std::string generation = ", generation " + std::to_string(origin.generation);
  switch (origin.kind) {
    case OriginKind::kRandom: return "Random";
    case OriginKind::kLoaded: return origin.source.empty() ? "Loaded" : "Loaded from " + origin.source;
    case OriginKind::kMutated: return "Mutated from pane " + std::to_string(origin.firstPane) + generation;
    case OriginKind::kCrossed:
      return "Crossed from panes " + std::to_string(origin.firstPane) + " and " + std::to_string(origin.secondPane) +
             generation;
    case OriginKind::kEdited: return "Edited by hand";
  }
  return "Random";
}

void Lineage::UseGrid(int rows, int columns) {
  rows_ = std::max(rows, 1);
  columns_ = std::max(columns, 1);
}

int Lineage::PaneOf(int slot) const {
  if (slot < 0) return 0;
  return (slot % rows_) * columns_ + slot / rows_ + 1;
}

int Lineage::GenerationOf(LineageId id) const {
  const Origin* origin = Find(id);
  return origin != nullptr ? origin->generation : 0;
}

LineageId Lineage::Add(Origin origin) {
  const LineageId id = next_++;
  records_.emplace(id, std::move(origin));
  return id;
}

LineageId Lineage::Random() { return Add({}); }

LineageId Lineage::Loaded(std::string name) {
  Origin origin;
  origin.kind = OriginKind::kLoaded;
  origin.source = std::move(name);
  return Add(std::move(origin));
}

LineageId Lineage::Mutated(LineageId parent, int parentSlot) {
  Origin origin;
  origin.kind = OriginKind::kMutated;
  origin.firstParent = parent;
  origin.firstPane = PaneOf(parentSlot);
  origin.generation = GenerationOf(parent) + 1;
  return Add(std::move(origin));
}

LineageId Lineage::Crossed(LineageId first, int firstSlot, LineageId second, int secondSlot) {
  Origin origin;
  origin.kind = OriginKind::kCrossed;
  origin.firstParent = first;
  origin.secondParent = second;
  origin.firstPane = PaneOf(firstSlot);
  origin.secondPane = PaneOf(secondSlot);
  origin.generation = std::max(GenerationOf(first), GenerationOf(second)) + 1;
  return Add(std::move(origin));
}

LineageId Lineage::Edited(LineageId from) {
  Origin origin;
  origin.kind = OriginKind::kEdited;
  origin.firstParent = from;
  origin.generation = GenerationOf(from);
  return Add(std::move(origin));
}

LineageId Lineage::Receive(const Arrival& arrival) {
  switch (arrival.kind) {
    case Arrival::Kind::kLoaded: return Loaded(arrival.name);
    case Arrival::Kind::kEdited: return Edited(arrival.record);
    case Arrival::Kind::kAncestor:
      // The ancestor is that program again; gone meanwhile, it comes back with its own origin.
      return Find(arrival.record) != nullptr ? arrival.record : Add(arrival.ancestorOrigin);
  }
  return Random();
}

const Origin* Lineage::Find(LineageId id) const {
  const auto found = records_.find(id);
  return found == records_.end() ? nullptr : &found->second;
}

std::vector<LineageId> Lineage::Chain(LineageId id) const {
  std::vector<LineageId> chain;
  // Parents are older than their children, so the walk ends.
  for (const Origin* origin = Find(id); origin != nullptr;) {
    chain.push_back(id);
    const LineageId parent = origin->firstParent;
    if (parent == kNoLineage || parent >= id) break;
    id = parent;
    origin = Find(id);
  }
  std::reverse(chain.begin(), chain.end());
  return chain;
}

void Lineage::KeepOnly(const std::vector<LineageId>& held) {
  const std::unordered_set<LineageId> keep(held.begin(), held.end());
  std::erase_if(records_, [&keep](const auto& record) { return !keep.contains(record.first); });
}

}  // namespace quillora
