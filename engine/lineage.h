// lineage.h: how each scrawlet of a session came to be (random, loaded, mutated, crossed, edited), one record each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quillora {

// A record of the lineage. Records are numbered in the order they are made, so a parent's number
// is always below its child's; kNoLineage names no record.
using LineageId = std::uint32_t;
inline constexpr LineageId kNoLineage = 0;

enum class OriginKind : std::uint8_t { kRandom, kLoaded, kMutated, kCrossed, kEdited };

// How one program came to be. Parents are records (kNoLineage when not known) with the panes they
// stood in, numbered from 1 reading the grid row by row. The generation counts breedings since the
// program came in from outside: random and loaded programs are of generation 0, a mutant is one
// more than its parent, a cross one more than the younger of its parents, and a hand edit keeps
// the generation of the program it edited.
struct Origin {
  OriginKind kind = OriginKind::kRandom;
  std::string source;                   // kLoaded: the name of the file or screen it came from
  LineageId firstParent = kNoLineage;   // kMutated, kCrossed; kEdited: the program edited
  LineageId secondParent = kNoLineage;  // kCrossed
  int firstPane = 0, secondPane = 0;
  int generation = 0;
  friend bool operator==(const Origin&, const Origin&) = default;
};

// "Mutated from pane 3, generation 12", "Crossed from panes 2 and 5, generation 8", "Loaded from
// NAME", "Edited by hand", "Random".
std::string DescribeOrigin(const Origin& origin);

// How a program handed to a pane from outside the breeding came: read from a file or dropped
// (named), drawn in the source editor from a program the lineage knows, or an ancestor taken back,
// which is that ancestor again (its origin kept in case the record has gone meanwhile).
struct Arrival {
  enum class Kind : std::uint8_t { kLoaded, kEdited, kAncestor };
  Kind kind = Kind::kLoaded;
  std::string name;               // kLoaded
  LineageId record = kNoLineage;  // kEdited: the program edited; kAncestor: the ancestor
  Origin ancestorOrigin;          // kAncestor

  static Arrival Loaded(std::string fileName) { return {Kind::kLoaded, std::move(fileName), kNoLineage, {}}; }
  static Arrival Edited(LineageId from) { return {Kind::kEdited, {}, from, {}}; }
  static Arrival Ancestor(LineageId ancestor, Origin origin) {
    return {Kind::kAncestor, {}, ancestor, std::move(origin)};
  }
};

// The records of one garden's session. It knows nothing of the programs: the screen and its
// history hold those, each cell naming its record, and the owner forgets the records they no
// longer name (KeepOnly), which keeps the lineage as bounded as the history.
class Lineage {
 public:
  // The grid the screen's slots stand in (slot k in column k / rows, row k % rows), so that
  // parents are named by their pane numbers.
  void UseGrid(int rows, int columns);

  LineageId Random();
  LineageId Loaded(std::string name);
  LineageId Mutated(LineageId parent, int parentSlot);
  // first: the parent the child was copied from, second: the one that gave it a part.
  LineageId Crossed(LineageId first, int firstSlot, LineageId second, int secondSlot);
  LineageId Edited(LineageId from);
  // The record of a program put into a pane from outside the breeding.
  LineageId Receive(const Arrival& arrival);

  // Null when there is no such record (any more).
  const Origin* Find(LineageId id) const;
  // The records from the oldest one still known to id, following first parents; empty when id
  // is not known.
  std::vector<LineageId> Chain(LineageId id) const;

  // Forgets every record not listed.
  void KeepOnly(const std::vector<LineageId>& held);
  std::size_t Count() const { return records_.size(); }

 private:
  LineageId Add(Origin origin);
  int PaneOf(int slot) const;
  int GenerationOf(LineageId id) const;

  std::unordered_map<LineageId, Origin> records_;
  LineageId next_ = 1;
  int rows_ = 1, columns_ = 1;
};

}  // namespace quillora
