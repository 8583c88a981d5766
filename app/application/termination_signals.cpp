// termination_signals.cpp: the self-pipe behind TerminationSignals, and the end by a signal.
#include "app/application/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>

#include "drawing/evaluator.h"

namespace quillora {

namespace {

int signalPipe[2] = {-1, -1};  // [0] read by the event loop, [1] written by the handler
struct sigaction previousTerm, previousInt, previousHup;

void OnTerminationSignal(int signal) {
  const int savedErrno = errno;
  // The event loop may be held up by a drawing: it halts at its next check (an atomic store).
  RequestDrawingStop();
  const char byte = static_cast<char>(signal);  // SIGTERM, SIGINT and SIGHUP all fit
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal) : onSignal_(std::move(onSignal)) {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
    signalPipe[0] = signalPipe[1] = -1;
    return;  // the signals keep their usual effect
  }
  notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::Drain);

  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &previousTerm);
  sigaction(SIGINT, &action, &previousInt);
  sigaction(SIGHUP, &action, &previousHup);
}

TerminationSignals::~TerminationSignals() {
  if (signalPipe[0] < 0) return;
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGINT, &previousInt, nullptr);
  sigaction(SIGHUP, &previousHup, nullptr);
  notifier_.reset();  // before the descriptor it watches
  close(signalPipe[0]);
  close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::Drain() {
  char bytes[16];
  int first = 0;
  for (ssize_t count; (count = read(signalPipe[0], bytes, sizeof bytes)) > 0;)
    if (first == 0) first = static_cast<unsigned char>(bytes[0]);
  if (first != 0 && onSignal_) onSignal_(first);
}

void EndBySignal(int signal) {
  if (signal == 0) return;
  // Nothing of the process runs after the signal: what it has written must be out first.
  std::fflush(nullptr);
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, signal);
  pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
  raise(signal);
}

}  // namespace quillora
