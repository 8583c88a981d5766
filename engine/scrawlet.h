// scrawlet.h: the program of one drawing, with the pane that shows it and its parent mark.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/chrome.h"
#include "engine/lineage.h"
#include "engine/scrawlet_pane.h"

namespace quillora {

class Scrawlet : public Chrome {
 public:
  Scrawlet(BreedParams& breedParams, FunctionSet& functionSet) : Chrome(breedParams, functionSet) {}
  // Copies the program, the parent mark and the lineage record; the copy starts without a pane.
  Scrawlet(const Scrawlet& source) : Chrome(source), parentFlag(source.parentFlag), lineage(source.lineage) {}
  // The owned pane is a member, so it is destroyed before the program.
  ~Scrawlet() override = default;

  // Gives the scrawlet a pane of its own, which then shows it.
  void AdoptPane(std::unique_ptr<ScrawletPane> newPane) {
    ownPane = std::move(newPane);
    pane = ownPane.get();
  }
  bool IsParent() const { return parentFlag != 0; }

  // The pane that shows this scrawlet: its own, or, for a parent's stand-in while parents are
  // hidden, the parent's pane, lent and not owned. Null when nothing shows it.
  ScrawletPane* pane = nullptr;
  std::unique_ptr<ScrawletPane> ownPane;
  int16_t parentFlag = 0;
  // Set when the source editor drew an edited program into it; a copy starts clear.
  int16_t editedFlag = 0;
  // The garden's record of how the program came to be (kNoLineage where nobody keeps one). Whoever
  // gives the scrawlet a new program names its record too.
  LineageId lineage = kNoLineage;
};

}  // namespace quillora
