// idle_service.h: IdleService, a desktop's own service that tells when the user has been idle for a while.
#pragma once

#include <QObject>
#include <chrono>
#include <string>

namespace quillora {

// One desktop service that knows how long the user has been idle: the X server's screen-saver
// extension, GNOME's idle monitor on the session bus, or the compositor's ext-idle-notify-v1. A
// watch is one-shot: Watch asks to be told once, by Idle, when the user has been idle for the
// timeout from now on (input meanwhile starts the count again); a new Watch replaces the old one.
// Nothing here polls: the service's own events drive it.
class IdleService : public QObject {
  Q_OBJECT

 public:
  ~IdleService() override = default;

  // Whether the service answers on this session; when not, why is in Problem().
  virtual bool Available() = 0;
  // Asks for Idle once the user has been idle for the timeout; false, with Problem() saying why,
  // when the service cannot watch.
  virtual bool Watch(std::chrono::milliseconds timeout) = 0;
  // Withdraws the watch, if any.
  virtual void StopWatching() = 0;
  // The service by the name the user knows it by, for messages ("the X server's screen saver
  // extension").
  virtual std::string Name() const = 0;
  // Why the service is not available or could not watch; empty when it could.
  const std::string& Problem() const { return problem_; }

 signals:
  // The user has been idle for the timeout of the last Watch.
  void Idle();
  // The service stopped answering while the event loop waited on it (Problem() says why): it is
  // no longer available and sends no Idle. A call that finds it so returns false instead.
  void Lost();

 protected:
  std::string problem_;
};

}  // namespace quillora
