// tql_app.cpp: the idle hook, the run sequence and the maths-error rule.
#include "app/application/tql_app.h"

#include <QDialog>
#include <cfenv>

#include "app/application/termination_signals.h"
#include "app/application/user_messages.h"
#include "drawing/evaluator.h"
#include "platform/caption_fit.h"
#include "platform/failure_report.h"
#include "platform/show_message.h"

namespace quillora {

namespace {

// Library maths errors are answered as handled: no floating-point error ever traps, and the
// function's default result (an infinity, a NaN, 0) stands.
void HandleMathErrorsQuietly() {
  std::feclearexcept(FE_ALL_EXCEPT);
#if defined(__GLIBC__)
  fedisableexcept(FE_ALL_EXCEPT);
#endif
}

}  // namespace

TQLApp::TQLApp(int& argc, char** argv, MainWindowMaker makeMainWindow)
    : QApplication(argc, argv), makeMainWindow_(std::move(makeMainWindow)) {
  setApplicationName(kName);
  HandleMathErrorsQuietly();
  FitDialogsToCaptions(*this);
  ReportFailuresInMessageBoxes();
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &TQLApp::IdleAction);
}

TQLApp::~TQLApp() {
  idle_.stop();
  SetMessageOwner(nullptr);
  SetFailureSink({});  // no box can be shown once the application has gone
}

TQLApp* TQLApp::Instance() { return qobject_cast<TQLApp*>(QCoreApplication::instance()); }

void TQLApp::SetPendingStep(bool pending) {
  pendingStep_ = pending;
  if (pending)
    ArmIdle();
  else
    idle_.stop();
}

void TQLApp::ArmIdle() {
  if (pendingStep_ && !idle_.isActive()) idle_.start();
}

void TQLApp::SetMainWindow(QWidget* window) {
  mainWindow_ = window;
  SetMessageOwner(window);
}

void TQLApp::IdleAction() {
  // A modal dialog holds the steps until it goes.
  if (QWidget* modal = activeModalWidget()) {
    idle_.stop();
    if (heldBy_ != modal) {
      if (heldBy_) heldBy_->removeEventFilter(this);
      heldBy_ = modal;
      modal->installEventFilter(this);
      connect(modal, &QObject::destroyed, this, [this] { ArmIdle(); });
    }
    return;
  }
  if (pendingStep_) {
    pendingStep_ = false;
    SendUserMessage(mainWindow_, UM_BREEDSTEP);
  }
  if (!pendingStep_) idle_.stop();
}

bool TQLApp::eventFilter(QObject* watched, QEvent* event) {
  if (watched == heldBy_ && event->type() == QEvent::Hide) {
    heldBy_->removeEventFilter(this);
    heldBy_ = nullptr;
    ArmIdle();  // the next pass looks again: another dialog may still be open
  }
  return QApplication::eventFilter(watched, event);
}

std::unique_ptr<QWidget> TQLApp::MakeMainWindow() { return makeMainWindow_ ? makeMainWindow_() : nullptr; }

int TQLApp::Run() {
  // Termination is caught before anything else: a signal that comes while the window is being
  // made (a dialog may be up) ends the program through its close path all the same.
  TerminationSignals terminationSignals([this](int signal) { Terminate(signal); });
  ownedMainWindow_ = MakeMainWindow();
  if (!ownedMainWindow_) return 1;
  SetMainWindow(ownedMainWindow_.get());
  int status = 0;
  if (!terminating_) {
    ownedMainWindow_->show();
    running_ = true;
    status = exec();
    running_ = false;
  }
  // The main window keeps the screen and the settings in its close path: a window the loop left
  // open goes through it now, while it still stands. Then what the application holds is stored.
  if (ownedMainWindow_->isVisible()) CloseOwnMainWindow();
  StoreAtExit();
  ownedMainWindow_.reset();
  return status;
}

void TQLApp::Terminate(int signal) {
  terminating_ = true;
  if (terminationSignal_ == 0) terminationSignal_ = signal;
  // Nobody may be there to answer a box now: what goes wrong on the way out goes to standard
  // error. The signal handler has already stopped the drawing in progress, and every later one.
  SendMessagesToStandardError(true);
  RequestDrawingStop();
  CloseMainWindow();
}

void TQLApp::CloseMainWindow() {
  // A modal dialog's loop ends first, as if it were cancelled.
  while (QWidget* modal = activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
    if (activeModalWidget() == modal) break;  // it refused to go
  }
  const bool closed = CloseOwnMainWindow();
  // The program ends with its main window, whatever other windows it has open.
  if (closed && running_) quit();
}

bool TQLApp::CloseOwnMainWindow() {
  if (!mainWindow_) return true;
  const bool outer = closingMainWindow_;
  closingMainWindow_ = true;
  const bool closed = mainWindow_->close();
  closingMainWindow_ = outer;
  return closed;
}

}  // namespace quillora
