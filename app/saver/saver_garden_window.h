// saver_garden_window.h: the garden window as a screen saver runs it, full screen or in a host's window.
#pragma once

#include <string>
#include <vector>

#include "app/garden/tql_window.h"

namespace quillora {

// The delivered screen a saver shows when its base screen cannot be used.
inline constexpr const char* kFallbackScreen = "STARS";

// What a screen saver's window does differently from the interactive garden: it has no menus
// and no history, its animation settings are those of section "ScreenSaver", its panes are
// arranged for the animation from the start, and it animates its base screen at once. A base
// screen that cannot be used (it does not read whole, or has no parents) is told on standard
// error, and the delivered STARS is shown instead. It keeps no screen on close, shows black with
// white drawings as its Reverse Video says, starts from the background at its first paint, and
// in the overlapping displays shows each generation once it is complete.
class SaverGardenWindow : public TQLWindow {
  Q_OBJECT

 public:
  SaverGardenWindow(QWidget* parent, const QString& title);

 protected:
  void StartScreen() override;
  void KeepScreenOnClose() override {}
  bool ReverseVideoNow() const override;
  void AboutToPaintArea() override;
  bool HoldsPanesWhileOverlapBreeds() const override { return true; }

 private:
  // Tells why the base screen cannot be used, then shows the delivered one.
  void FallBackToStars(const std::string& fileName, const std::vector<std::string>& problems);

  bool firstPaint_ = true;
};

}  // namespace quillora
