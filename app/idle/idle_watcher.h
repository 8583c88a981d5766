// idle_watcher.h: IdleWatcher, which starts the saver once the user has been idle for a while, and waits again once it
// ends.
#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>

namespace quillora {

class IdleService;

// The full-screen saver run as a program of its own, once at a time.
class SaverProcess : public QObject {
  Q_OBJECT

 public:
  SaverProcess(QString program, QStringList arguments);

  // Starts the saver unless it runs; false when it cannot be started.
  bool Start();
  bool Running() const { return process_.state() != QProcess::NotRunning; }
  // Ends a saver that runs, as a host ends its saver (SIGTERM).
  void Stop();

 signals:
  // The saver has ended, whatever ended it.
  void Ended();

 private:
  QString program_;
  QStringList arguments_;
  QProcess process_;
};

// Waits until the desktop's idle service says the user has been idle for the delay, then starts
// the saver; once the saver ends (the user came back), it waits again. While the saver runs it
// asks the service nothing. It never touches the desktop's own blanking or locking.
class IdleWatcher : public QObject {
  Q_OBJECT

 public:
  IdleWatcher(IdleService& service, SaverProcess& saver, std::chrono::milliseconds delay);

  // Starts waiting; false when the service cannot watch (its Problem() says why).
  bool Start();
  // A new delay: the wait starts again with it now, or once a saver that runs has ended.
  void SetDelay(std::chrono::milliseconds delay);
  // How many times the saver was started.
  int SaversStarted() const { return started_; }

 signals:
  // The service stopped answering: the watcher cannot go on.
  void Failed();

 private:
  void OnIdle();
  void OnSaverEnded();

  IdleService& service_;
  SaverProcess& saver_;
  std::chrono::milliseconds delay_;
  int started_ = 0;
};

}  // namespace quillora
