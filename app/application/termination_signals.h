// termination_signals.h: SIGTERM, SIGINT and SIGHUP turned into a call on the event loop, and the end by that signal.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace quillora {

// While it lives, SIGTERM, SIGINT and SIGHUP (a saver host ends its saver with any of them) no
// longer end the process at once: the signal handler only stops the drawing in progress
// (RequestDrawingStop) and writes the signal's number to a pipe, and the event loop then calls
// onSignal with the first number it reads (which closes the garden through its usual close path,
// so the screen and the settings are saved). The previous handlers come back when it is destroyed.
// One instance at a time.
class TerminationSignals : public QObject {
 public:
  explicit TerminationSignals(std::function<void(int signal)> onSignal);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void Drain();

  std::function<void(int signal)> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// Ends the process by the signal, as the parent that sent it expects (a saver host takes an exit
// with a status for a hack that ended on its own): the standard streams are flushed, the signal's
// action goes back to the default, the signal is unblocked and raised. Returns at once for signal
// 0, and otherwise only if the signal did not end the process.
void EndBySignal(int signal);

}  // namespace quillora
