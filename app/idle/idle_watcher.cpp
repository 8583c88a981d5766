// idle_watcher.cpp: the watcher's turn from waiting to the saver and back, and the saver's process.
#include "app/idle/idle_watcher.h"

#include <csignal>

#include "app/idle/idle_service.h"

namespace quillora {

SaverProcess::SaverProcess(QString program, QStringList arguments)
    : program_(std::move(program)), arguments_(std::move(arguments)) {
  // The saver's messages reach the watcher's own standard error. That may be a pipe whose reader
  // has gone (whoever ran Set Desktop): a message to it must fail, not end the saver, and QProcess
  // gives its children SIGPIPE's default back.
  process_.setProcessChannelMode(QProcess::ForwardedChannels);
  process_.setChildProcessModifier([] { ::signal(SIGPIPE, SIG_IGN); });
  connect(&process_, &QProcess::finished, this, [this] { emit Ended(); });
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) emit Ended();
  });
}

bool SaverProcess::Start() {
  if (Running()) return true;
  process_.start(program_, arguments_);
  return process_.waitForStarted();
}

void SaverProcess::Stop() {
  if (!Running()) return;
  process_.terminate();
  if (!process_.waitForFinished(3000)) process_.kill();
}

IdleWatcher::IdleWatcher(IdleService& service, SaverProcess& saver, std::chrono::milliseconds delay)
    : service_(service), saver_(saver), delay_(delay) {
  connect(&service_, &IdleService::Idle, this, &IdleWatcher::OnIdle);
  connect(&saver_, &SaverProcess::Ended, this, &IdleWatcher::OnSaverEnded);
  connect(&service_, &IdleService::Lost, this, &IdleWatcher::Failed);
}

bool IdleWatcher::Start() { return service_.Available() && service_.Watch(delay_); }

void IdleWatcher::SetDelay(std::chrono::milliseconds delay) {
  delay_ = delay;
  if (!saver_.Running() && !service_.Watch(delay_)) emit Failed();
}

void IdleWatcher::OnIdle() {
  if (saver_.Running()) return;
  // A saver that cannot start ends at once (Ended), and the watch begins again.
  if (saver_.Start()) ++started_;
}

void IdleWatcher::OnSaverEnded() {
  if (!service_.Watch(delay_)) emit Failed();
}

}  // namespace quillora
