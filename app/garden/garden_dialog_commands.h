// garden_dialog_commands.h: the garden's commands that open a settings dialog and apply what it changed.
#pragma once

namespace quillora {

class TQLWindow;

// "&Breeding Parameters..." (103): stops the animation and edits the breeding parameters.
void BreedingParametersCommand(TQLWindow& window);
// "&Functions..." (104): stops the animation and edits the primitives' weights.
void FunctionsCommand(TQLWindow& window);
// "&Display Parameters..." (115): stops the animation, edits the display settings, then sets the
// grid again when rows or columns changed, or else lays out and redraws the panes when the
// scale, the warp switch or the reverse video in use changed.
void DisplayParametersCommand(TQLWindow& window);
// "&Animate Parameters..." (146): ends the generation (the timer keeps running) and edits the
// animation settings; the reverse video in use follows them at once, also while animating.
void AnimateParametersCommand(TQLWindow& window);

}  // namespace quillora
