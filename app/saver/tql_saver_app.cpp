// tql_saver_app.cpp: scrlsave's main-window hook, password gate, idle checks and closing.
#include "app/saver/tql_saver_app.h"

#include <QCursor>
#include <QDialog>
#include <cstdio>
#include <cstdlib>

#include "app/saver/hack_options.h"
#include "app/saver/hosted_saver_window.h"
#include "app/saver/start_mode.h"
#include "app/saver/tql_saver_window.h"
#include "drawing/evaluator.h"
#include "platform/failure_report.h"
#include "platform/show_message.h"
#include "settings/records/store_settings.h"
#include "settings/passwords/password_check.h"
#include "settings/dialogs/screen_saver_config_dlg.h"

namespace quillora {

TQLSaverApp::TQLSaverApp(int& argc, char** argv) : TQLApp(argc, argv), commandLine_(CommandLineOf(arguments())) {
  // The saver tells its failures on standard error: nobody may be there to answer a box. Its
  // configuration dialog shows them in boxes (MakeMainWindow).
  SetFailureSink({});
  SetReportingProgram("scrlsave");
  std::vector<std::string> words;
  for (const QString& argument : arguments().mid(1)) words.push_back(argument.toStdString());
  target_ = SaverTargetOf(words, std::getenv("XSCREENSAVER_WINDOW"));
  showsFps_ = ReadHackOptions(words).fps;
  modalGrace_.setSingleShot(true);
  modalGrace_.setInterval(kModalGraceMs);
  connect(&modalGrace_, &QTimer::timeout, this, [this] {
    if (activeModalWidget() != nullptr) return;  // another box came up meanwhile
    modalWasUp_ = false;
    RenewStartPoint();
  });
  cursorTest_.setInterval(kCursorTestMs);
  connect(&cursorTest_, &QTimer::timeout, this, &TQLSaverApp::IdleChecks);
}

TQLSaverApp::~TQLSaverApp() { cursorTest_.stop(); }

void TQLSaverApp::StoreAtExit() {
  // Configuration mode: all eight keys of "ScreenSaver", after OK or Cancel alike.
  if (configParams_) StoreSettings(*configParams_);
}

TQLSaverApp* TQLSaverApp::Instance() { return qobject_cast<TQLSaverApp*>(QCoreApplication::instance()); }

std::unique_ptr<QWidget> TQLSaverApp::MakeMainWindow() {
  if (DecideMode(commandLine_) == StartMode::kConfiguration) {
    configurationMode_ = true;
    ReportFailuresInMessageBoxes();
    configParams_ = std::make_unique<AnParams>(true);
    std::unique_ptr<ScreenSaverConfigDlg> dialog = MakeConfigDialog();
    // Closing the dialog, with OK or Cancel, ends the program.
    connect(dialog.get(), &QDialog::finished, this, [] { QCoreApplication::quit(); });
    return dialog;
  }
  configurationMode_ = false;
  if (!target_.error.empty()) ReportFailure("Screen Saver", target_.error);
  if (target_.hosted) return MakeHostedWindow();
  std::unique_ptr<TQLSaverWindow> window = MakeSaverWindow();
  window->ShowFps(showsFps_);
  window->SetUp();
  return window;
}

std::unique_ptr<QWidget> TQLSaverApp::MakeHostedWindow() {
  // Nobody may be asked anything inside a host's window: the host owns the screen and the input.
  SetMessageHook([](const MessageRequest& request) {
    std::fprintf(stderr, "scrlsave: %s: %s\n", request.title.c_str(), request.text.c_str());
    return (request.style & 0x0f) == MB_YESNO ? IDNO : IDOK;
  });
  auto window = std::make_unique<HostedSaverWindow>(target_.window, target_.delay);
  window->ShowFps(showsFps_);
  std::string error;
  if (!window->SetUpInHost(error)) {
    std::fprintf(stderr, "scrlsave: %s\n", error.c_str());
    return nullptr;
  }
  return window;
}

std::unique_ptr<TQLSaverWindow> TQLSaverApp::MakeSaverWindow() {
  auto window = std::make_unique<TQLSaverWindow>(nullptr, QString());
  saverWindow_ = window.get();
  return window;
}

std::unique_ptr<ScreenSaverConfigDlg> TQLSaverApp::MakeConfigDialog() {
  return std::make_unique<ScreenSaverConfigDlg>(configParams_.get(), MainWindow());
}

namespace {

// The evaluator's stop poll, while a saver window watches.
bool SaverStopPoll() {
  TQLSaverApp* app = TQLSaverApp::Instance();
  return app != nullptr && app->UserCameBackDuringDrawing();
}

}  // namespace

void TQLSaverApp::AttachSaverWindow(TQLSaverWindow* window) {
  saverWindow_ = window;
  checkInProgress_ = checkCancelled_ = false;
  gateQueued_ = closePosted_ = false;
  modalWasUp_ = false;
  inputSince_.Restart();
  if (!Terminating()) WithdrawDrawingStop();  // a saver starts drawing afresh
  cursorTest_.start();
  // A drawing does not wait for its end to let the user back in.
  SetDrawingStopPoll(&SaverStopPoll);
}

void TQLSaverApp::DetachSaverWindow(TQLSaverWindow* window) {
  if (saverWindow_ != window) return;
  saverWindow_ = nullptr;
  cursorTest_.stop();
  SetDrawingStopPoll(nullptr);
}

void TQLSaverApp::RenewStartPoint() {
  startPoint_ = QCursor::pos();
  inputSince_.Restart();
}

bool TQLSaverApp::InputHeldByModal() {
  if (activeModalWidget() != nullptr) {
    modalWasUp_ = true;
    return true;
  }
  if (!modalWasUp_) return false;
  // The box has gone, but what answering it did (the activation coming back, the moves, the
  // release of its key) may still be on its way: a short grace, then a fresh start point.
  if (!modalGrace_.isActive()) modalGrace_.start();
  return true;
}

bool TQLSaverApp::UserCameBackDuringDrawing() {
  if (configurationMode_ || checkInProgress_ || closePosted_ || !saverWindow_ || InputHeldByModal()) return false;
  if (QCursor::pos() == startPoint_ && !inputSince_.InputCame()) return false;
  SaverInput();  // the gate, once the drawing has stopped and the event loop runs again
  return true;
}

void TQLSaverApp::IdleAction() {
  TQLApp::IdleAction();
  IdleChecks();
}

void TQLSaverApp::SaverInput() {
  if (configurationMode_ || checkInProgress_ || gateQueued_ || closePosted_ || InputHeldByModal()) return;
  gateQueued_ = true;
  // The gate may run a modal dialog: it runs from the event loop, not inside an event's delivery.
  QMetaObject::invokeMethod(
      this,
      [this] {
        gateQueued_ = false;
        if (saverWindow_ && !closePosted_ && PasswordGate()) PostClose();
      },
      Qt::QueuedConnection);
}

bool TQLSaverApp::PasswordGate() {
  if (checkInProgress_) return false;
  if (ReadSaverPasswordProtected() == 0) {
    checkInProgress_ = false;
    return true;
  }
  PasswordCheck dialog(MainWindow());
  checkInProgress_ = true;
  checkCancelled_ = false;
  // The animation goes on behind the dialog: the drawings that input stopped may run again.
  if (!Terminating()) WithdrawDrawingStop();
  if (dialog.exec() == QDialog::Accepted) return true;  // CheckInProgress stays set while the saver closes
  checkCancelled_ = true;
  return false;
}

void TQLSaverApp::IdleChecks() {
  // The idle hook does not run while a modal dialog does.
  if (InputHeldByModal()) return;
  if (checkInProgress_ && checkCancelled_) {
    // Whatever the mouse did while the dialog was open is forgiven.
    checkInProgress_ = checkCancelled_ = false;
    RenewStartPoint();
  }
  if (configurationMode_ || checkInProgress_ || !saverWindow_ || closePosted_) return;
  if (QCursor::pos() == startPoint_) return;
  if (PasswordGate()) PostClose();
}

void TQLSaverApp::PostClose() {
  if (closePosted_) return;
  closePosted_ = true;
  RequestDrawingStop();  // no drawing holds the close up
  QMetaObject::invokeMethod(
      this, [this] { CloseMainWindow(); }, Qt::QueuedConnection);
}

}  // namespace quillora
