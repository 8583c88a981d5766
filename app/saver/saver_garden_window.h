// saver_garden_window.h: the garden window as a screen saver runs it, full screen or in a host's window.
#pragma once

#include <QPointer>
#include <string>
#include <vector>

#include "app/garden/tql_window.h"
#include "app/saver/fps_overlay.h"
#include "app/saver/generation_meter.h"

namespace quillora {

// The delivered screen a saver shows when its base screen cannot be used.
inline constexpr const char* kFallbackScreen = "STARS";

// What a screen saver's window does differently from the interactive garden: it has no menus
// and no history, its animation settings are those of section "ScreenSaver", its panes are
// arranged for the animation from the start, and it animates its base screen at once. A base
// screen that cannot be used (it does not read whole, or has no parents) is told on standard
// error, and the delivered STARS is shown instead. It keeps no screen on close, shows black with
// white drawings as its Reverse Video says, starts from the background at its first paint, and
// in the overlapping displays shows each generation once it is complete. Its GenerationMeter
// counts and times the generations; with -fps an FpsOverlay over a corner shows them, updated as
// each generation is bred.
class SaverGardenWindow : public TQLWindow {
  Q_OBJECT

 public:
  SaverGardenWindow(QWidget* parent, const QString& title);

  // Shows the overlay of generations and drawing times (-fps) over this window, and over each
  // window of the saver made after this call (the mirrors made at set-up): called before set-up.
  void ShowFps(bool show);
  bool ShowsFps() const { return showsFps_; }
  // The overlays shown, this window's first; none without -fps.
  std::vector<FpsOverlay*> FpsOverlays() const;
  // The generations are timed on this clock from now on (tests; the steady clock otherwise).
  void SetMeterClock(GenerationMeter::Clock clock) { meter_.SetClock(std::move(clock)); }
  const GenerationMeter& Meter() const { return meter_; }

 protected:
  // With -fps, an overlay over another of the saver's windows too.
  void AddFpsOverlay(QWidget& window);
  // A breeding step, then a look whether it was the generation's last.
  bool event(QEvent* event) override;

  void StartScreen() override;
  void KeepScreenOnClose() override {}
  bool ReverseVideoNow() const override;
  void AboutToPaintArea() override;
  bool HoldsPanesWhileOverlapBreeds() const override { return true; }

 private:
  // Tells why the base screen cannot be used, then shows the delivered one.
  void FallBackToStars(const std::string& fileName, const std::vector<std::string>& problems);
  // When the generation being timed has ended, the meter counts it and the overlays say so.
  void NoteGenerationEnd();

  bool firstPaint_ = true;
  bool showsFps_ = false;
  GenerationMeter meter_;
  std::vector<QPointer<FpsOverlay>> overlays_;
};

}  // namespace quillora
