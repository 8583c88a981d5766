// saver_garden_window.cpp: the saver's base screen, its fallback, and what its window shows first.
#include "app/saver/saver_garden_window.h"

#include <optional>

#include "app/application/user_messages.h"
#include "engine/screen_file.h"
#include "platform/delivered_screens.h"
#include "platform/failure_report.h"
#include "platform/screen_lookup.h"
#include "platform/settings_directory.h"

namespace quillora {

SaverGardenWindow::SaverGardenWindow(QWidget* parent, const QString& title)
    : TQLWindow(parent, title, std::make_unique<AnParams>(true)) {
  Breeder().ServeSaver();
  UpdateReverseNow();
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
  connect(this, &TQLWindow::GenerationStarted, this, [this] {
    meter_.Started();
    // The generation's first step runs once this returns, and may be its last (a solo display).
    QMetaObject::invokeMethod(this, &SaverGardenWindow::NoteGenerationEnd, Qt::QueuedConnection);
  });
}

void SaverGardenWindow::ShowFps(bool show) {
  showsFps_ = show;
  if (show && overlays_.empty()) AddFpsOverlay(*this);
  for (const QPointer<FpsOverlay>& overlay : overlays_)
    if (overlay) overlay->setVisible(show);
}

void SaverGardenWindow::AddFpsOverlay(QWidget& window) {
  if (!showsFps_) return;
  auto* overlay = new FpsOverlay(window);  // the window owns it
  overlay->SetText(QString::fromStdString(meter_.Text()));
  overlays_.emplace_back(overlay);
}

std::vector<FpsOverlay*> SaverGardenWindow::FpsOverlays() const {
  std::vector<FpsOverlay*> shown;
  for (const QPointer<FpsOverlay>& overlay : overlays_)
    if (overlay && showsFps_) shown.push_back(overlay.data());
  return shown;
}

bool SaverGardenWindow::event(QEvent* event) {
  const bool step =
      UserMessageEvent::Is(*event) && static_cast<const UserMessageEvent&>(*event).Message() == UM_BREEDSTEP;
  const bool handled = TQLWindow::event(event);
  if (step) NoteGenerationEnd();
  return handled;
}

void SaverGardenWindow::NoteGenerationEnd() {
  if (!meter_.Timing()) return;
  const GardenScreen* screen = Screen();
  if (screen != nullptr && screen->GenerationContinues()) return;
  meter_.Bred();
  const QString text = QString::fromStdString(meter_.Text());
  for (const QPointer<FpsOverlay>& overlay : overlays_)
    if (overlay) overlay->SetText(text);
}

void SaverGardenWindow::StartScreen() {
  // The base screen named by "Screen", in the settings directory, its name matched without
  // regard to letter case.
  std::string directory = SettingsDirectory();
  if (directory.empty()) directory.push_back('.');
  const std::string path = FindScreenFile(directory, UsableScreenStem(ReadSaverScreen()));
  const LoadResult result = Breeder().LoadScreen(path, PartialScreen::kShow);
  std::vector<std::string> problems;
  if (!result.message.empty()) problems.push_back(result.message);
  if (!result.Ok()) problems.push_back(ScreenLoadErrorMessage(path));
  if (Screen()->ParentCount() == 0) problems.emplace_back(kNoParentMessage);
  if (!problems.empty()) FallBackToStars(path, problems);
  Breeder().Animate();
}

void SaverGardenWindow::FallBackToStars(const std::string& fileName, const std::vector<std::string>& problems) {
  // A saver never stops at a box: its host would get a dialog instead of a saver.
  for (const std::string& problem : problems) ReportFailure(kScreenLoadErrorTitle, fileName + ": " + problem);
  ReportFailure(kScreenLoadErrorTitle, std::string("showing the delivered screen ") + kFallbackScreen + " instead");
  const std::optional<std::string> text = DeliveredScreen(kFallbackScreen);
  // Whatever it read, the saver carries on with parents to breed from.
  if (!Breeder().LoadScreenText(text.value_or(std::string()), PartialScreen::kShow).Ok()) EnsureParents(*Screen());
}

bool SaverGardenWindow::ReverseVideoNow() const { return An().ReverseVideo != 0; }

void SaverGardenWindow::AboutToPaintArea() {
  if (!firstPaint_) return;
  firstPaint_ = false;
  ClearBackground();
}

}  // namespace quillora
