// tql_app.h: the application object: the message loop, the main window and the idle hook that pumps breeding steps.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace quillora {

// The application object of the garden. PendingStep means that another breeding step of the
// generation in progress is due at the next idle pass. While it is set a zero-interval timer
// stands in for the idle hook: each pass sends UM_BREEDSTEP to the main window, which performs
// one step and sets PendingStep again while more remain, so input is handled between steps and
// nothing runs once the generation is complete. While a modal dialog runs no step is sent; the
// steps resume once it has gone.
class TQLApp : public QApplication {
  Q_OBJECT

 public:
  // The application object's name.
  static constexpr const char* kName = "ScreenSaver.Quillora";

  // Makes the program's main window, set up and ready to show; null when it cannot be made.
  using MainWindowMaker = std::function<std::unique_ptr<QWidget>()>;

  TQLApp(int& argc, char** argv, MainWindowMaker makeMainWindow = {});
  ~TQLApp() override;

  // The running application object, or null when the application is not a TQLApp.
  static TQLApp* Instance();

  bool PendingStep() const { return pendingStep_; }
  void SetPendingStep(bool pending);

  // The window that receives UM_BREEDSTEP and owns the message boxes.
  QWidget* MainWindow() const { return mainWindow_; }
  void SetMainWindow(QWidget* window);

  // Makes the main window, sets it up, shows it and runs the message loop until it closes (its
  // close path stores the settings; a window still open when the loop ends is closed), then
  // StoreAtExit, then destroys the window. Returns the application's status; after a termination
  // signal, TerminationSignal says which.
  int Run();

  // Closes the main window through its usual close path, ending any modal dialog first.
  void CloseMainWindow();
  // Whether the application itself is closing its main window now (CloseMainWindow, or the close
  // of a window the message loop left open). Any other close of the main window comes from
  // outside: a window manager, or a compositor, whose closes Qt's Wayland plugin hands on as
  // plain, not spontaneous, closes.
  bool ClosesMainWindow() const { return closingMainWindow_; }
  // A termination signal: from now on no message box is shown (failures go to standard error)
  // and no drawing runs; the main window closes (or, while it is still being made, the message
  // loop never starts) and the program ends.
  void Terminate(int signal);
  bool Terminating() const { return terminating_; }
  // The first termination signal that came (SIGTERM, SIGINT or SIGHUP), 0 when none did. Once Run
  // has returned and the application is gone, the program ends by it (EndBySignal).
  int TerminationSignal() const { return terminationSignal_; }

 protected:
  // The main-window hook: the maker given at construction (the garden window in interactive
  // mode), or no window.
  virtual std::unique_ptr<QWidget> MakeMainWindow();
  // One idle pass.
  virtual void IdleAction();
  // The program ends, its main window closed: the settings the application itself holds are
  // stored (the garden's application holds none).
  virtual void StoreAtExit() {}

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ArmIdle();
  // Closes the main window as the application's own close; whether it closed.
  bool CloseOwnMainWindow();

  bool pendingStep_ = false;
  bool running_ = false;  // the message loop of Run is running
  bool terminating_ = false;
  bool closingMainWindow_ = false;
  int terminationSignal_ = 0;
  QTimer idle_;
  QPointer<QWidget> mainWindow_;
  QPointer<QWidget> heldBy_;  // the modal dialog that holds the steps
  std::unique_ptr<QWidget> ownedMainWindow_;
  MainWindowMaker makeMainWindow_;
};

}  // namespace quillora
