// tql_saver_app.h: the application object of scrlsave: the mode decision, the password gate and the saver's idle
// checks.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <string>

#include "app/saver/saver_target.h"
#include "app/saver/live_input.h"
#include "app/application/tql_app.h"
#include "app/saver/saver_input_gate.h"
#include "app/saver/tql_saver_window.h"
#include "settings/dialogs/screen_saver_config_dlg.h"

namespace quillora {

class AnParams;

// The command line's first two characters choose the mode when the main window is made: "/c" or
// "-c" make the configuration dialog the only window, on an AnParams record of section
// "ScreenSaver" that the application stores when the program ends (after OK or Cancel alike);
// anything else makes the full-screen saver window. In saver mode it holds the saver's state:
// StartPoint (the cursor position in screen coordinates from which a move counts as input),
// CheckInProgress (set while the password dialog runs, and kept after a right password while
// the window closes) and CheckCancelled (the last check ended without the password). Input
// seen by the saver window runs the password gate from the event loop; a periodic cursor test
// (every kCursorTestMs, never while a modal dialog runs) catches moves no window saw.
class TQLSaverApp : public TQLApp, public SaverInputGate {
  Q_OBJECT

 public:
  static constexpr int kCursorTestMs = 40;
  // After a message box over the saver has gone, input is still its for this long.
  static constexpr int kModalGraceMs = 150;

  TQLSaverApp(int& argc, char** argv);
  ~TQLSaverApp() override;

  // The running application object, or null when the application is not a TQLSaverApp.
  static TQLSaverApp* Instance();

  QPoint StartPoint() const override { return startPoint_; }
  void SetStartPoint(QPoint point) override { startPoint_ = point; }
  bool CheckInProgress() const { return checkInProgress_; }
  bool CheckCancelled() const { return checkCancelled_; }

  // Input that would end the saver, seen by its window's filter or by a pane. The password gate
  // then runs from the event loop (not from inside the filter), unless a check is in progress or
  // the saver already closes; when the gate lets it go, the saver closes.
  void SaverInput() override;
  // Whether the saver may close: at once without "PasswordProtected" (read afresh each time),
  // else only when the password dialog ends with OK. Runs the dialog modally.
  bool PasswordGate();
  // One pass of the idle checks: recovery after a cancelled check (the cursor's position becomes
  // the new StartPoint), then the cursor-moved test.
  void IdleChecks();
  // The evaluator's stop poll while the saver watches: whether the user came back during the
  // drawing in progress (the cursor away from StartPoint, or any input the X server saw since
  // the saver started watching). When so, the gate is queued and the drawing stops.
  bool UserCameBackDuringDrawing();
  // While a modal window (a message box) is up, and for kModalGraceMs after it has gone, nothing
  // counts as input; then the moves made to answer it are forgiven (StartPoint and the input
  // baseline start afresh).
  bool InputHeldByModal() override;

  void AttachSaverWindow(TQLSaverWindow* window) override;
  void DetachSaverWindow(TQLSaverWindow* window) override;

 protected:
  // The mode decision.
  std::unique_ptr<QWidget> MakeMainWindow() override;
  // The breeding-step pump, then the idle checks.
  void IdleAction() override;
  // Configuration mode: stores the configuration's record.
  void StoreAtExit() override;
  // The saver window, with no parent and no title.
  virtual std::unique_ptr<TQLSaverWindow> MakeSaverWindow();
  // The configuration dialog on the configuration record; no parent (it becomes the main window).
  virtual std::unique_ptr<ScreenSaverConfigDlg> MakeConfigDialog();

 private:
  // Closes the saver through the main window's close path, once, from the event loop.
  void PostClose();
  // StartPoint and the input baseline from now on.
  void RenewStartPoint();

  // Hosted mode: the garden inside the host's window; message boxes go to standard error.
  std::unique_ptr<QWidget> MakeHostedWindow();

  std::string commandLine_;  // what the main-window hook decides from, taken at construction
  // Where the saver draws: a window of its own, or a saver host's window (from the arguments and
  // XSCREENSAVER_WINDOW at construction).
  SaverTarget target_;
  bool showsFps_ = false;  // "-fps": the saver's windows show the overlay of generations and times
  bool configurationMode_ = false;
  QPointer<TQLSaverWindow> saverWindow_;
  std::unique_ptr<AnParams> configParams_;  // configuration mode: section "ScreenSaver"

  QPoint startPoint_;
  bool checkInProgress_ = false;
  bool checkCancelled_ = false;
  bool modalWasUp_ = false;
  QTimer modalGrace_;
  InputSince inputSince_;  // input the X server sees from when the saver started watching
  bool gateQueued_ = false;
  bool closePosted_ = false;
  QTimer cursorTest_;
};

}  // namespace quillora
