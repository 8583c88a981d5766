// screen_population.h: the grid of scrawlets, stored column by column, and its generations.
#pragma once

#include <memory>
#include <vector>

#include "engine/display_mode.h"
#include "engine/lineage.h"
#include "engine/population.h"
#include "engine/scrawlet.h"
#include "engine/scrawlet_pane.h"
#include "engine/selector.h"

namespace quillora {

// What a new generation needs to know of the animation.
struct AnimationState {
  bool animating = false;
  bool hideParents = false;
  DisplayMode display = DisplayMode::kNormal;
  bool randomOrder = false;
};

// Slot i is in column i / rows and row i % rows. A mutation generation fills every slot but the
// parents' with a mutated copy of one parent, a crossover generation with children of parents
// drawn from the marked ones, one slot per step. With parents hidden, each parent's pane shows a
// stand-in (its display copy) that receives offspring while the parent itself stays intact.
class ScreenPopulation : public Population {
 public:
  // Makes count scrawlets with random programs, each with a pane from the factory.
  ScreenPopulation(FunctionSet& functions, BreedParams& params, int count, PaneFactory& panes);
  ~ScreenPopulation() override;

  Scrawlet& At(int slot) const { return static_cast<Scrawlet&>(*individuals_[slot]); }
  // The slot of a scrawlet of this screen; -1 for any other (a stand-in, the solo scrawlet).
  int SlotOf(const Scrawlet& scrawlet) const;
  Scrawlet* Solo() const { return solo_.get(); }
  Scrawlet* DisplayCopy(int slot) const { return displayCopies_[slot].get(); }
  // The scrawlet a step at this slot writes: the solo scrawlet, else the slot's display copy,
  // else the slot's own scrawlet.
  Scrawlet& Target(int slot) const;
  int ParentCount() const;

  void StartMutationGeneration(Scrawlet& parent, const AnimationState& animation);
  // anchor: the slot of every cross's first parent, or -1 to draw both from all parents.
  void StartCrossGeneration(int anchor, const AnimationState& animation);
  // The next slot of the generation, or -1 when it has ended.
  int NextSlot();
  // One offspring each; both return whether the generation continues.
  bool MutationStep();
  bool CrossStep();
  bool GenerationContinues() const;
  void Stop() { stopped_ = true; }
  // Gives every pane back to its own scrawlet and drops the display copies.
  void RestoreParents();
  // Drops the solo scrawlet and its pane.
  void DeleteSolo() { solo_.reset(); }
  // From now on every offspring bred into a slot of the screen gets its record in this lineage
  // (null: none is kept). Stand-ins and the solo scrawlet are not the screen and get none.
  void TraceLineage(Lineage* lineage) { lineage_ = lineage; }

 private:
  void ResetGeneration(const AnimationState& animation);
  // Whether the step's target is the slot's own scrawlet, whose lineage is kept.
  bool Traced(const Scrawlet& target, int slot) const { return lineage_ != nullptr && &target == &At(slot); }

  PaneFactory* panes_;
  bool randomOrder_ = false;
  int handed_ = 0;
  std::vector<bool> used_;
  bool soloGeneration_ = false;
  bool stopped_ = false;
  int anchor_ = -1;
  Selector parentSelector_;
  Scrawlet* currentParent_ = nullptr;
  std::vector<std::unique_ptr<Scrawlet>> displayCopies_;
  std::unique_ptr<Scrawlet> solo_;
  Lineage* lineage_ = nullptr;
};

}  // namespace quillora
