// screen_animation.cpp: the tick's clear and decision, the arrangement rule, and stopping.
#include "engine/screen_animation.h"

namespace quillora {

void ScreenAnimation::Start() {
  animating_ = true;
  schedule_.Restart();
}

// The saver's window stays Running after this, because Running also looks at alwaysAnimated_.
void ScreenAnimation::Stop(ScreenPopulation* screen) {
  animating_ = false;
  if (screen == nullptr) return;
  // Ends the generation before its targets go: a later step then gets slot -1. Otherwise Target
  // would fall through to the screen's own scrawlets and the step would overwrite one.
  screen->Stop();
  screen->DeleteSolo();
  // Nothing to give back when no parent was hidden; the settings may have changed meanwhile.
  screen->RestoreParents();
}

GenerationSchedule::Decision ScreenAnimation::Tick(const ScreenPopulation& screen, AnimationView& view) {
  // Comes before the parent check, so a tick that breeds nothing still clears.
  if (RunningRule().clearsEachTick) view.ClearBackground();
  if (screen.ParentCount() == 0) return {GenerationSchedule::Decision::Kind::kNone, -1};
  return schedule_.Next(screen, settings_.crossover);
}

bool ScreenAnimation::StartGeneration(ScreenPopulation& screen, const GenerationSchedule::Decision& decision) const {
  using Kind = GenerationSchedule::Decision::Kind;
  if (decision.kind == Kind::kCross) {
    screen.StartCrossGeneration(-1, State());
    return true;
  }
  // The slot is checked against this screen, as At does no range check: with 12 slots, 11 is bred
  // from and 12 gives false.
  if (decision.kind == Kind::kMutate && decision.slot >= 0 && decision.slot < screen.Count()) {
    screen.StartMutationGeneration(screen.At(decision.slot), State());
    return true;
  }
  return false;
}

AnimationState ScreenAnimation::State() const {
  AnimationState state;
  state.animating = animating_;
  state.hideParents = settings_.hideParents;
  state.display = settings_.display;
  state.randomOrder = settings_.randomOrder;
  return state;
}

DisplayRule ScreenAnimation::RunningRule() const {
  return settings_.hideParents ? RuleOf(settings_.display) : DisplayRule{};
}

PaneArrangement ScreenAnimation::Arrangement() const {
  return Running() ? RunningRule().arrangement : PaneArrangement::kNormal;
}

bool ScreenAnimation::DrawsOverWindow() const { return Running() && RunningRule().drawsOverWindow; }

}  // namespace quillora
