// screen_population.cpp: handing out slots and breeding one offspring per step.
#include "engine/screen_population.h"

#include <utility>

#include "engine/random.h"

namespace quillora {

ScreenPopulation::ScreenPopulation(FunctionSet& functions, BreedParams& params, int count, PaneFactory& panes)
    : Population(params, functions), panes_(&panes), used_(count, false), displayCopies_(count) {
  params.primitiveCount = static_cast<int16_t>(functions.Count());
  // Rebuilt once for all: nothing changes the weights while the scrawlets are made.
  functions.RebuildChooser();
  individuals_.reserve(count);
  for (int i = 0; i < count; ++i) {
    auto scrawlet = std::make_unique<Scrawlet>(params, functions);
    scrawlet->AdoptPane(panes.MakePane(*scrawlet));
    individuals_.push_back(std::move(scrawlet));
  }
  parentSelector_.Clear();
}

ScreenPopulation::~ScreenPopulation() {
  Stop();
  RestoreParents();
  solo_.reset();
}

Scrawlet& ScreenPopulation::Target(int slot) const {
  // Both are tested because DeleteSolo leaves soloGeneration_ set; the slot's own target then
  // applies.
  if (soloGeneration_ && solo_) return *solo_;
  if (displayCopies_[slot]) return *displayCopies_[slot];
  return At(slot);
}

int ScreenPopulation::SlotOf(const Scrawlet& scrawlet) const {
  for (int i = 0; i < Count(); ++i)
    if (individuals_[i].get() == &scrawlet) return i;
  return -1;
}

int ScreenPopulation::ParentCount() const {
  int parents = 0;
  for (int i = 0; i < Count(); ++i) parents += At(i).IsParent() ? 1 : 0;
  return parents;
}

// Cross generations pass through here too, so this is where the flags of the last generation are
// cleared for both kinds.
void ScreenPopulation::StartMutationGeneration(Scrawlet& parent, const AnimationState& animation) {
  soloGeneration_ = false;
  stopped_ = false;
  if (animation.animating && animation.hideParents) {
    if (RuleOf(animation.display).arrangement == PaneArrangement::kSolo) {
      // An existing solo scrawlet is reused, so its pane stays up from one generation to the next.
      if (!solo_) {
        solo_ = std::make_unique<Scrawlet>(parent);
        // The steps skip a target marked as parent, so a copied mark would keep offspring out.
        solo_->parentFlag = 0;
        solo_->AdoptPane(panes_->MakePane(*solo_));
        solo_->pane->CoverMainWindow();
      }
      soloGeneration_ = true;
    } else {
      for (int i = 0; i < Count(); ++i) {
        Scrawlet& scrawlet = At(i);
        if (displayCopies_[i] || !scrawlet.IsParent()) continue;
        // The parent's pane shows the stand-in from now on; the parent keeps the pane.
        auto copy = std::make_unique<Scrawlet>(scrawlet);
        copy->parentFlag = 0;
        copy->pane = scrawlet.pane;
        if (copy->pane) copy->pane->ShowScrawlet(*copy);
        displayCopies_[i] = std::move(copy);
      }
    }
  }
  ResetGeneration(animation);
  // Not owned: the parent must outlive the generation, since each mutation step copies from it.
  currentParent_ = &parent;
}

void ScreenPopulation::ResetGeneration(const AnimationState& animation) {
  used_.assign(Count(), false);
  handed_ = 0;
  randomOrder_ = animation.animating && animation.randomOrder;
}

void ScreenPopulation::StartCrossGeneration(int anchor, const AnimationState& animation) {
  parentSelector_.Clear();
  for (int i = 0; i < Count(); ++i)
    if (At(i).IsParent()) parentSelector_.Add(1.0f, static_cast<int16_t>(i));
  anchor_ = anchor >= 0 && anchor < Count() ? anchor : -1;
  // Prepares hidden parents and resets the generation; the current parent plays no part.
  if (parentSelector_.Count() > 0) StartMutationGeneration(At(anchor_ >= 0 ? anchor_ : 0), animation);
}

int ScreenPopulation::NextSlot() {
  if (!GenerationContinues()) return -1;
  int slot = handed_;
  if (randomOrder_) {
    // The b-th slot not yet handed out, in slot order.
    int b = Rand(Count() - handed_) + 1;
    for (slot = 0; slot < Count(); ++slot)
      if (!used_[slot] && --b == 0) break;
    used_[slot] = true;
  }
  ++handed_;
  return slot;
}

bool ScreenPopulation::GenerationContinues() const {
  // A solo generation ends after one offspring, whatever the number of slots.
  return handed_ < Count() && !(soloGeneration_ && handed_ > 0) && !stopped_;
}

bool ScreenPopulation::MutationStep() {
  const int slot = NextSlot();
  if (slot >= 0 && currentParent_ != nullptr) {
    Scrawlet& target = Target(slot);
    if (!target.IsParent()) {
      target.Assign(*currentParent_);
      target.Mutate();
      if (Traced(target, slot)) target.lineage = lineage_->Mutated(currentParent_->lineage, SlotOf(*currentParent_));
      if (target.pane) target.pane->Repaint();
    }
  }
  return GenerationContinues();
}

bool ScreenPopulation::CrossStep() {
  const int slot = NextSlot();
  // Without parents there is nobody to cross; the step only uses up its slot.
  if (slot >= 0 && parentSelector_.Count() > 0) {
    Scrawlet& target = Target(slot);
    if (!target.IsParent()) {
      const int r = Rand(101);
      int a = anchor_ >= 0 ? anchor_ : parentSelector_.Select();
      int b = parentSelector_.Select();
      if (parentSelector_.Count() > 1 && At(a).params->CrossWithSelf() == 0)
        while (b == a) b = parentSelector_.Select();
      if (Rand(2) != 0) std::swap(a, b);
      auto child = r < Params().SpliceCrossWeight() ? CrossSplice(At(a), At(b)) : CrossInsert(At(a), At(b));
      target.Assign(*child);
      // The child is copied from a, which b gives a part.
      if (Traced(target, slot)) target.lineage = lineage_->Crossed(At(a).lineage, a, At(b).lineage, b);
      if (target.pane) target.pane->Repaint();
    }
  }
  return GenerationContinues();
}

void ScreenPopulation::RestoreParents() {
  for (int i = 0; i < Count(); ++i) {
    Scrawlet& scrawlet = At(i);
    if (displayCopies_[i]) {
      if (scrawlet.pane) scrawlet.pane->ShowScrawlet(scrawlet);
      displayCopies_[i]->pane = nullptr;
      displayCopies_[i].reset();
    }
  }
}

}  // namespace quillora
