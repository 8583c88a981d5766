// garden_dialog_commands.cpp: running the breeding, weights, display and animation dialogs over the garden.
#include "app/garden/garden_dialog_commands.h"

#include "app/garden/tql_window.h"
#include "settings/dialogs/breed_params_dlg.h"
#include "settings/dialogs/disp_params_dlg.h"
#include "settings/dialogs/function_weights_dlg.h"
#include "settings/dialogs/screen_saver_config_dlg.h"

namespace quillora {

void BreedingParametersCommand(TQLWindow& window) {
  window.Breeder().StopAnimation();
  RunBreedParamsDlg(window.Breed(), &window);
}

void FunctionsCommand(TQLWindow& window) {
  window.Breeder().StopAnimation();
  if (window.Breeder().Functions() == nullptr) return;
  FunctionWeightsDlg(window.Breeder().Functions(), &window).exec();
}

void DisplayParametersCommand(TQLWindow& window) {
  DispParams& display = window.Disp();
  const int16_t rows = display.Rows, columns = display.Columns, scale = display.Scale;
  const int16_t warp = display.WarpToWindow;
  const bool reverse = window.ReverseNow();
  window.Breeder().StopAnimation();
  RunDispParamsDlg(display, &window);
  window.UpdateReverseNow();
  if (display.Rows != rows || display.Columns != columns)
    window.Breeder().SetGrid(display.Rows, display.Columns);
  else if (display.Scale != scale || display.WarpToWindow != warp || window.ReverseNow() != reverse)
    window.Relayout(true);
}

void AnimateParametersCommand(TQLWindow& window) {
  window.Breeder().AbortGeneration();
  AnParams& animation = window.An();
  const int16_t hideParents = animation.HideParents, display = animation.Display;
  const bool reverse = window.ReverseNow();
  ScreenSaverConfigDlg(&animation, &window).exec();

  if (window.IsAnimating() && (animation.HideParents != hideParents || animation.Display != display)) {
    // The running animation hid its parents or set its panes out by the old settings, and only
    // those settings can bring them back: it is stopped under them and started again under the new.
    const int16_t newHideParents = animation.HideParents, newDisplay = animation.Display;
    animation.HideParents = hideParents;
    animation.Display = display;
    window.Breeder().StopAnimation();
    animation.HideParents = newHideParents;
    animation.Display = newDisplay;
    window.Breeder().Animate();
    return;
  }
  window.UpdateReverseNow();
  if (window.ReverseNow() != reverse) {
    window.ClearBackground();
    window.Relayout(true);
  }
}

}  // namespace quillora
