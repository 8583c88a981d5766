// termination_signals.h: SIGTERM, SIGINT and SIGHUP turned into a call on the event loop.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace quillora {

// While it lives, SIGTERM, SIGINT and SIGHUP (a saver host ends its saver with any of them) no
// longer end the process at once: the signal handler only stops the drawing in progress
// (RequestDrawingStop) and writes a byte to a pipe, and the event loop then calls onSignal (which closes the garden
// through its usual close path, so the screen and the settings are saved). The previous
// handlers come back when it is destroyed. One instance at a time.
class TerminationSignals : public QObject {
 public:
  explicit TerminationSignals(std::function<void()> onSignal);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void Drain();

  std::function<void()> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace quillora
